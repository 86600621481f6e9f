/*
 * Runs the countdown shown on a bomb piece. Awake builds the label, Arm loads the timer from the
 * board and subscribes to its turn-end event, and each event takes one off. Arm runs on enabling
 * and again on placement, because the piece may have no board yet when it is enabled. OnDisable
 * ends the subscription, so a bomb that is switched off stops counting.
 */
#include "match3/items/itemTimeBomb.h"

#include <algorithm>

#include "core/ISoundEffects.h"
#include "match3/blocks/FieldBoard.h"
#include "match3/blocks/Square.h"
#include "match3/items/BonusRules.h"
#include "match3/items/Item.h"
#include "platform/engine/GameObject.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/Tweens.h"

namespace Glintfield::Scripts::Items {

void itemTimeBomb::Awake() {
    // Keeps a repeated call from adding a second label.
    if (timerLabel.get()) return;
    auto* go = engine::GameObject::Create("timerLabel", transform());
    go->transform()->SetLocalPosition({0, 0, -0.1f});
    auto* label = go->AddComponent<engine::TextMesh>();
    label->characterSize = 1.2f;
    label->bold = true;
    label->outlineWidth = 0.08f;
    label->sortingOrder = 3;
    timerLabel = engine::Handle<engine::TextMesh>(label);
}

void itemTimeBomb::OnEnable() { Arm(); }

void itemTimeBomb::Placed(Item&) { Arm(); }

// The countdown starts from the timer of the board the bomb stands on.
void itemTimeBomb::Arm() {
    const Item* piece = GetComponent<Item>();
    Blocks::FieldBoard* board = piece ? piece->field.get() : nullptr;
    // Without a board the timer shows 0 and no turn is counted, until Placed arms the bomb again.
    timer = startTimer = board ? board->fieldData.bombTimer : 0;
    // Undoes the red that PlayWarning leaves behind, for a bomb that is armed again.
    if (engine::TextMesh* label = timerLabel.get()) label->color = engine::Color::white();
    UpdateLabel();
    if (board) turnEnds_ = board->turn().turnEnded.Subscribe([this] { OnTurnEnd(); });
    else turnEnds_.Reset();
}

void itemTimeBomb::OnDisable() { turnEnds_.Reset(); }

void itemTimeBomb::OnTurnEnd() {
    timer = std::max(0, timer - 1);
    UpdateLabel();
    // With a start of 15 the warning plays after turns 12, 13 and 14, at 3, 2 and 1; at 0 it stays
    // silent.
    if (timer > 0 && timer <= kWarnAt) PlayWarning();
}

void itemTimeBomb::UpdateLabel() {
    if (engine::TextMesh* label = timerLabel.get()) label->text = std::to_string(timer);
}

void itemTimeBomb::PlayWarning() {
    Core::ISoundEffects::Instance().PlayOneShot("timeOut");
    engine::TextMesh* label = timerLabel.get();
    if (!label) return;
    label->color = engine::Color{1, 0.15f, 0.15f, 1};
    engine::Tweens::PunchScale(*label->transform(), {0.3f, 0.3f, 0}, 0.3f, 4, 0.5f);
}

void itemTimeBomb::Destroy(Item* item1, Item* item2, std::function<void()> done) {
    Item* self = Self();
    if (!self) return;
    if (Blocks::Square* sq = self->square.get()) sq->DestroyBlock();
    Core::ISoundEffects::Instance().PlayOneShot("explosion");
    BonusRules::ShowEffect(explosion, self->transform()->position(), 1.0f);
    if (OnExlodeAnimationFinished) OnExlodeAnimationFinished();
    // The callback is handed on to Remove, not called here.
    self->Remove(std::move(done));
}

}  // namespace Glintfield::Scripts::Items
