/*
 * Handles the moment between running out and losing the level. SetFailed or SetBombFailed picks
 * the banner first, and the banner left active is what Continue later reads to decide whether the
 * level limit grows too. Continue and Close both finish through AnimAction, which hands their last
 * step to the level controller, so the game status changes only after the rest of the banner clip.
 * Bomb timers and the limit, by contrast, are raised at once, before that wait.
 */
#include "match3/gui/PreFailed.h"

#include <string>
#include <vector>

#include "core/IAnalytics.h"
#include "match3/blocks/FieldBoard.h"
#include "match3/core/LevelManager.h"
#include "match3/gui/BombFailedAnimation.h"
#include "match3/gui/ContinuePlayOffers.h"
#include "match3/items/Item.h"
#include "match3/items/itemTimeBomb.h"
#include "match3/level/LevelData.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

namespace Glintfield::Scripts::GUI {

using Core::GameState;
using Core::LM;

namespace {
// Gathered afresh from the board on each call, and empty when there is no level controller or
// board. The raw pointers are for use right away; Close turns them into handles before it waits.
std::vector<Items::itemTimeBomb*> Bombs() {
    std::vector<Items::itemTimeBomb*> out;
    const Core::LevelManager* lm = LM();
    const Blocks::FieldBoard* board = lm ? lm->field() : nullptr;
    if (!board) return out;
    for (Items::Item* it : board->GetItems(false, {}, false)) {
        if (auto* bomb = it->GetComponent<Items::itemTimeBomb>()) out.push_back(bomb);
    }
    return out;
}
}  // namespace

void PreFailed::SetFailed() {
    if (engine::GameObject* banner = objects[0].get()) {
        banner->SetActive(true);
        const Core::LevelManager* lm = LM();
        // Without a level controller or level data this counts as a move limit. Only a time level
        // swaps the picture; otherwise the banner keeps the one it has.
        const bool time = lm && lm->levelData && lm->levelData->limitType == Core::LIMIT::TIME;
        if (time && spriteTime) {
            if (auto* image = banner->GetComponent<engine::UIImage>()) image->sprite = spriteTime;
        }
        if (engine::Transform* t = banner->transform()->Find("Text"); t && lm) {
            if (auto* text = t->gameObject().GetComponent<engine::Text>()) {
                text->set_text(time ? "Out of time! Continue with +" + std::to_string(lm->ExtraFailedSecs) + " seconds?"
                                    : "Out of moves! Continue with +" + std::to_string(lm->ExtraFailedMoves) + " moves?");
            }
        }
    }
    if (engine::GameObject* bomb = objects[1].get()) bomb->SetActive(false);
}

void PreFailed::SetBombFailed() {
    if (engine::GameObject* bomb = objects[1].get()) bomb->SetActive(true);
    if (engine::GameObject* banner = objects[0].get()) banner->SetActive(false);
}

bool PreFailed::IsFail() const {
    const engine::GameObject* banner = objects[0].get();
    return banner && banner->activeSelf();
}

// Bombs get their extra moves on both routes, but the limit grows only when the moves-or-time
// banner is up.
void PreFailed::Continue() {
    if (IsFail()) ContinueFailed();
    ContinueBomb();
    AnimAction([] {
        if (Core::LevelManager* lm = LM()) lm->gameStatus(GameState::Playing);
        Core::IAnalytics::Instance().AddRetry();
    });
}

void PreFailed::ContinueFailed() {
    Core::LevelManager* lm = LM();
    if (!lm || !lm->levelData) return;
    Level::LevelData& level = *lm->levelData;
    // Any limit type other than MOVES gets the seconds. With 0 moves left and ExtraFailedMoves at
    // 5, the limit becomes 5.
    level.limit += level.limitType == Core::LIMIT::MOVES ? lm->ExtraFailedMoves : lm->ExtraFailedSecs;
    if (auto* offers = GetComponent<ContinuePlayOffers>()) offers->SetBoosterOnLevelField();
    // The continue's own gifts are free: nothing is taken from the inventory.
    else lm->SetPreBoosts(false);
}

void PreFailed::ContinueBomb() {
    for (Items::itemTimeBomb* bomb : Bombs()) {
        // A bomb at 0 goes to 5 and one at 3 goes to 8, which lifts both over the below-1 test
        // that Close uses for expired bombs.
        bomb->timer += kBombExtraMoves;
        bomb->UpdateLabel();
    }
}

// With no expired bomb the level is lost as soon as the clip ends; otherwise the loss waits for an
// explosion to finish.
void PreFailed::Close() {
    // Handles, because the explosions start after a wait and a bomb may be gone by then.
    std::vector<engine::Handle<Items::itemTimeBomb>> expired;
    for (Items::itemTimeBomb* bomb : Bombs()) {
        if (bomb->timer < 1) expired.emplace_back(bomb);
    }
    auto lose = [] {
        if (Core::LevelManager* lm = LM()) lm->gameStatus(GameState::GameOver);
    };
    if (expired.empty()) {
        AnimAction(lose);
        return;
    }
    // One bomb alone carries the loss, so several explosions don't each set GameOver. With three
    // expired bombs the draw must be 0, 1 or 2, so the upper bound has to be exclusive.
    const int drawn = engine::Random::Range(0, static_cast<int>(expired.size()));
    // Set before AnimAction, which may run its call immediately.
    expired[drawn]->OnExlodeAnimationFinished = lose;
    AnimAction([expired] {
        for (const auto& h : expired) {
            if (Items::itemTimeBomb* bomb = h.get()) BombFailedAnimation::ExlodeAnimation(*bomb);
        }
    });
}

void PreFailed::AnimAction(std::function<void()> call) {
    engine::Animator* anim = GetComponent<engine::Animator>();
    float rest = 0;
    if (anim) {
        anim->speed = 1;
        const engine::AnimatorStateInfo info = anim->GetCurrentStateInfo();
        if (info.IsName(kBanner)) {
            // For a 2 second clip at normalizedTime 0.4, done is 0.8 and rest is 1.2. A clip past
            // its end is clamped to 1, giving a rest of 0; so does any other state or a missing
            // animator.
            const float done = std::min(1.0f, info.normalizedTime) * info.length;
            rest = std::max(0.0f, info.length - done);
        }
    }
    // The call is owned by the level controller: the menu hides itself at the end of its clip.
    if (Core::LevelManager* lm = LM()) {
        lm->Invoke("PreFailedAction", [call = std::move(call)] { call(); }, rest);
    } else {
        // No controller to keep the delayed call, so it runs now without waiting.
        call();
    }
}

}  // namespace Glintfield::Scripts::GUI
