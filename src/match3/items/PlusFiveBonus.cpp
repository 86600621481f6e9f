/*
 * Gives a piece a badge that adds time when the piece is destroyed. Attach makes the badge as a
 * child of the piece and remembers the piece's board. Destroy pays out the seconds, cuts the badge
 * loose and schedules its deletion, and only from then on does Update move, grow and fade it.
 */
#include "match3/items/PlusFiveBonus.h"

#include <algorithm>

#include "match3/blocks/FieldBoard.h"
#include "match3/items/Item.h"
#include "match3/level/LevelData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/SpriteRenderer.h"

namespace Glintfield::Scripts::Items {

PlusFiveBonus* PlusFiveBonus::Attach(Item& piece) {
    engine::GameObject* badge = engine::GameObject::Create("PlusTime", piece.transform());
    // On the piece's top-right corner, in front of its picture, about 40% of its width (the
    // piece's own units are the board's, 2.46 to a piece).
    badge->transform()->SetLocalPosition({0.8f, 0.8f, -0.1f});
    badge->transform()->SetLocalScale({2, 2, 1});
    auto* sr = badge->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::SpriteCache::Get("Items/plus_five");
    sr->sortingOrder = 4;
    piece.plusTimeObj = badge->handle();
    auto* bonus = badge->AddComponent<PlusFiveBonus>();
    // Copied once, so the piece must already have its board; without one, Destroy adds no time.
    bonus->board_ = piece.field;
    return bonus;
}

int PlusFiveBonus::CountOnBoard(const Item& piece) {
    const Blocks::FieldBoard* board = piece.field.get();
    if (!board) return 0;
    int n = 0;
    for (const Item* it : board->GetItems()) n += it->plusTimeObj.alive() ? 1 : 0;
    return n;
}

void PlusFiveBonus::Destroy() {
    // A second call must not add the seconds again or schedule another deletion.
    if (released_) return;
    released_ = true;
    if (Blocks::FieldBoard* board = board_.get()) {
        Blocks::Turn& turn = board->turn();
        if (turn.levelData && turn.StateIs(Core::GameState::Playing)) turn.levelData->limit += kSeconds;
    }
    // Leaves the piece where it is, so it is not pooled with it.
    transform()->SetParent(nullptr, true);
    // Read after the parent is gone, since the local scale is now relative to nothing else.
    baseScale_ = transform()->localScale();
    engine::Destroy(gameObject(), kGoneAfter);
}

void PlusFiveBonus::Update() {
    if (!released_) return;
    age_ += engine::Time::deltaTime();
    const engine::Vector3 p = transform()->position();
    transform()->SetPosition({p.x, p.y + 1.2f * engine::Time::deltaTime(), p.z});
    // Growth is taken from baseScale_ and the total age, so it does not compound per frame: at 0.5
    // s the badge is 1.3 times its size and half transparent.
    const float grow = 1 + 0.6f * age_;
    transform()->SetLocalScale({baseScale_.x * grow, baseScale_.y * grow, 1});
    if (auto* sr = GetComponent<engine::SpriteRenderer>()) sr->color.a = std::max(0.0f, 1 - age_ / kGoneAfter);
}

}  // namespace Glintfield::Scripts::Items
