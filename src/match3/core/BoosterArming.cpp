/*
 * Keeps the armed booster in step with the buttons and with what has been spent. Arming stores the
 * kind on the controller and locks; arming None clears it and, during play, spends it and unlocks.
 * Boosters with an immediate effect and bombs that have just fired both finish through that same
 * None path, so spending happens in one place.
 */
#include "match3/core/BoosterArming.h"

#include "core/ISoundEffects.h"
#include "core/InitScript.h"
#include "match3/blocks/Square.h"
#include "match3/core/LevelManager.h"
#include "match3/gui/boost/BoostAnimation.h"
#include "match3/items/Item.h"
#include "match3/level/LevelData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefabs.h"
#include "platform/render/SpriteRenderer.h"

namespace Glintfield::Scripts::Core {

void BoosterArming::Arm(BoostType type) {
    if (type == BoostType::None) {
        // Remembered before the field is cleared, since the spending below needs to know which
        // kind it was.
        const BoostType armed = lm_.activatedBoost;
        lm_.activatedBoost = BoostType::None;
        // A booster cleared before play (PrepareGame) is handed back unspent.
        if (armed != BoostType::None && lm_.GameStatus == GameState::Playing) {
            // A spendBoost hook replaces InitScript entirely; the two are never both charged.
            if (lm_.spendBoost) lm_.spendBoost(armed);
            else if (InitScript* init = InitScript::Instance.get()) init->SpendBoost(armed);
            Unlock();
        }
        return;
    }
    lm_.activatedBoost = type;
    // Must follow the assignment, because Lock passes the stored kind to its listener.
    Lock();
    if (type == BoostType::ExtraMoves || type == BoostType::ExtraTime) {
        // Either booster gives what the level counts in: five moves or thirty seconds.
        if (Level::LevelData* level = lm_.levelData.get()) level->limit += level->limitType == LIMIT::MOVES ? 5 : 30;
        // Clears itself at once through the branch above. During play, a limit of 20 moves becomes
        // 25 and the booster is spent in the same call.
        Arm(BoostType::None);
    }
}

void BoosterArming::Lock() {
    if (lm_.onLockBoosts) lm_.onLockBoosts(lm_.activatedBoost);
}

void BoosterArming::Unlock() {
    if (lm_.onUnLockBoosts) lm_.onUnLockBoosts();
}

bool BoosterArming::FireOn(Items::Item& item) {
    const BoostType armed = lm_.ActivatedBoost();
    if (armed != BoostType::ExplodeArea && armed != BoostType::Bomb) return false;
    // These pieces refuse the bomb, and the booster stays armed for another press.
    if (item.currentType == Items::ItemsTypes::MULTICOLOR || item.currentType == Items::ItemsTypes::INGREDIENT) return false;
    const bool area = armed == BoostType::ExplodeArea;
    ISoundEffects::Instance().PlayOneShot(area ? "boostBomb" : "boostColorReplace");
    // Dragging is blocked from here on, and nothing in this method lifts the block.
    lm_.DragBlocked(true);
    GUI::Boost::BoostAnimation::Register();
    const engine::Vector3 pos = item.transform()->position();
    engine::GameObject* go = engine::Prefabs::Instantiate(area ? GUI::Boost::BoostAnimation::kAreaPrefab
                                                               : GUI::Boost::BoostAnimation::kSimplePrefab,
                                                          pos, item.transform()->eulerZ());
    if (go) {
        for (auto* sr : go->GetComponentsInChildren<engine::SpriteRenderer>(true)) sr->sortingOrder = 4;
        if (auto* anim = go->GetComponent<GUI::Boost::BoostAnimation>()) {
            // The animation gets the square and the kind now, as the controller's armed kind is
            // cleared a few lines below.
            anim->square = item.square;
            anim->kind = armed;
        }
    }
    Arm(BoostType::None);
    return true;
}

}  // namespace Glintfield::Scripts::Core
