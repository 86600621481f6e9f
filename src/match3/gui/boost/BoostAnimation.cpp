/*
 * Carries out a fired booster on the board after a short show. Start launches Play, which waits,
 * calls ShowEffect, waits again and passes the kind to OnFinished, where pieces are destroyed and
 * the object removes itself. The templates leave square and kind at their defaults, so whoever
 * creates the object has to fill them in before the second wait ends.
 */
#include "match3/gui/boost/BoostAnimation.h"

#include <string>

#include "core/ISoundEffects.h"
#include "match3/blocks/FieldBoard.h"
#include "match3/blocks/Square.h"
#include "match3/core/LevelManager.h"
#include "match3/items/Item.h"
#include "match3/level/LevelData.h"
#include "match3/targets/Target.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefabs.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/SpriteRenderer.h"

namespace Glintfield::Scripts::GUI::Boost {

using Core::BoostType;
using Items::Item;
using Items::ItemsTypes;

namespace {
void Build(engine::GameObject& root, const char* picture) {
    auto* sr = root.AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::SpriteCache::Get(picture);
    sr->sortingOrder = 4;
    root.AddComponent<BoostAnimation>();
}

void Effect(const char* path, engine::Vector3 at, float seconds) {
    if (!engine::Prefabs::Has(path)) return;
    if (auto* fx = engine::Prefabs::Instantiate(path, at)) engine::Destroy(fx, seconds);
}

// True only when the level has a target collected by spreading; false when no level is loaded.
bool SpreadLevel() {
    const auto* lm = Core::LM();
    const Level::LevelData* level = lm ? lm->levelData.get() : nullptr;
    return level && level->IsTargetByActionExist(TargetScripts::CollectingTypes::Spread);
}
}  // namespace

void BoostAnimation::Register() {
    // Both templates are registered together, so testing for one covers the pair.
    if (engine::Prefabs::Has(kAreaPrefab)) return;
    engine::Prefabs::Register(kAreaPrefab, [](engine::GameObject& r) { Build(r, "Boosters/ExplodeArea"); });
    engine::Prefabs::Register(kSimplePrefab, [](engine::GameObject& r) { Build(r, "Boosters/Bomb"); });
}

void BoostAnimation::Start() { StartCoroutine(Play()); }

// With 0.5 seconds in total, the effect shows at 0.25 and the board changes at 0.5.
engine::Routine BoostAnimation::Play() {
    co_await engine::WaitForSeconds(kAnimationSeconds * 0.5f);
    ShowEffect();
    co_await engine::WaitForSeconds(kAnimationSeconds * 0.5f);
    OnFinished(kind);
}

void BoostAnimation::ShowEffect() {
    const engine::Vector3 at = transform()->position();
    // Goes by the object's name, not by kind. Searching for a part of the name still works if
    // instantiation adds to it.
    const bool area = gameObject()->name().find("area_explosion") != std::string::npos;
    Effect(area ? "Prefabs/Effects/FireworkWhite" : "Prefabs/Effects/Firework", at, 1.0f);
    // Stands in for the white firework when that isn't registered; the call above showed nothing
    // in that case, so only one of them appears.
    if (area && !engine::Prefabs::Has("Prefabs/Effects/FireworkWhite")) Effect("Prefabs/Effects/Firework", at, 1.0f);
    if (area) Effect("Prefabs/Effects/CircleExpl", at, 0.4f);
}

// A vanished square or another kind destroys nothing, but the settle cycle is still requested and
// the object still goes.
void BoostAnimation::OnFinished(BoostType boostKind) {
    Core::ISoundEffects::Instance().PlayOneShot("destroyPackage");
    Blocks::Square* sq = square.get();
    if (sq && boostKind == BoostType::Bomb) {
        if (SpreadLevel()) sq->SetType(Blocks::SquareTypes::JellyBlock, 1, Blocks::SquareTypes::NONE, 1);
        if (Item* it = sq->item()) it->DestroyItem(true, true, nullptr, false);
    } else if (sq && boostKind == BoostType::ExplodeArea) {
        // The block is collected first and destroyed afterwards, because destroying one piece may
        // remove others in the list. The handles let the second loop skip those.
        std::vector<engine::Handle<Item>> hit;
        std::vector<Blocks::Square*> squares;
        if (Blocks::FieldBoard* board = sq->GetField()) {
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    // For a booster at column 4, row 2 this covers columns 3 to 5 and rows 1 to 3.
                    // Squares that are null or empty are passed over.
                    Blocks::Square* s = board->GetSquare(sq->col + dc, sq->row + dr);
                    Item* it = s ? s->item() : nullptr;
                    // A MULTICOLOR piece enters neither list, so its square isn't handed to the
                    // target check either.
                    if (!it || it->currentType == ItemsTypes::MULTICOLOR) continue;
                    hit.emplace_back(it);
                    squares.push_back(s);
                }
            }
        }
        // Runs while the pieces are still in place, before the loop below destroys them.
        if (SpreadLevel() && !squares.empty()) TargetScripts::Target::CheckSquares(squares);
        for (const auto& h : hit) {
            // Explodable is asked only now, so a piece that can't explode survives although its
            // square was part of the check.
            if (Item* it = h.get(); it && it->Explodable()) it->DestroyItem(true, true, nullptr, false);
        }
    }
    if (Core::LevelManager* lm = Core::LM()) lm->FindMatchDelay();
    engine::Destroy(gameObject());
}

}  // namespace Glintfield::Scripts::GUI::Boost
