/*
 * Drives a booster button from three sources: the owned count and last passed level in
 * PlayerPrefs, the level manager's booster fields, and the icon's own checkOn_. Update redraws the
 * icon through Refresh, so the stored values decide what is shown and no copy of them is kept. A
 * tap enters ActivateBoost, which releases a selected booster, opens the shop when none is owned,
 * or selects one through Check or the level manager's ActivatedBoost.
 */
#include "match3/gui/BoostIcon.h"

#include <stdexcept>
#include <string>

#include "core/ISoundEffects.h"
#include "core/InitScript.h"
#include "core/Keys.h"
#include "match3/core/LevelManager.h"
#include "match3/gui/BoostShop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace Glintfield::Scripts::GUI {

using Core::BoostType;
using Core::GameState;
using Core::LevelManager;
using Core::LM;

namespace {
// Empty handles are ignored, so an icon may lack some of its parts.
void Show(const engine::Handle<engine::GameObject>& h, bool shown) {
    if (engine::GameObject* go = h.get()) go->SetActive(shown);
}
bool Shown(const engine::Handle<engine::GameObject>& h) {
    const engine::GameObject* go = h.get();
    return go && go->activeSelf();
}
GameState State() { return LevelManager::GetGameStatus(); }
}  // namespace

int BoostIcon::UnlockValue(BoostType boost) {
    switch (boost) {
        case BoostType::ExtraMoves: return 16;
        case BoostType::Packages: return -1;
        case BoostType::Stripes: return 10;
        case BoostType::ExtraTime: return 16;
        case BoostType::Bomb: return 6;
        case BoostType::MulticolorCandy: return 8;
        case BoostType::FreeMove: return 19;
        case BoostType::ExplodeArea: return 5;
        case BoostType::Marmalade: return 14;
        default: break;
    }
    // A kind without a case throws, and Refresh gets here through isBoostEnable, so a new kind
    // needs a value before an icon uses it.
    throw std::invalid_argument("BoostIcon: no unlock level for booster kind " + std::to_string(static_cast<int>(boost)));
}

void BoostIcon::Awake() {
    if (engine::Transform* t = transform()->Find("Lock")) Lock = t->gameObject().handle();
    if (engine::Transform* t = transform()->Find("Indicator")) Indicator = t->gameObject().handle();
}

void BoostIcon::OnEnable() {
    if (gameObject()->name() == "Main Camera" || !LM()) return;
    if (State() == GameState::Map) Show(check, false);
    FindBoostProduct();
    Refresh();
}

// haveProduct_ is taken when the icon is enabled; a shop registered later starts the redraw only
// after another FindBoostProduct call.
void BoostIcon::Update() {
    if (haveProduct_ && LM()) Refresh();
}

void BoostIcon::Refresh() {
    if (isBoostEnable()) {
        ShowPlus(BoostCount() < 1);
        ShowLabel();
    } else {
        LockBoost();
    }
}

void BoostIcon::ShowLabel() {
    if (engine::Text* label = boostCount.get()) label->set_text(std::to_string(BoostCount()));
}

void BoostIcon::FindBoostProduct() { haveProduct_ = boostShop.get() != nullptr; }

int BoostIcon::BoostCount() const { return engine::PlayerPrefs::GetInt(Core::Keys::Booster(type)); }

// The comparison is strict: Bomb with 6 opens once the stored level is 7, and Packages with -1 is
// open even at 0.
bool BoostIcon::isBoostEnable() const { return UnlockValue(type) < engine::PlayerPrefs::GetInt(Core::Keys::LastPassedLevelNumber); }

void BoostIcon::ShowPlus(bool show) {
    Show(plus, show);
    // During play the indicator marks the armed (or chosen) booster only, or every bar button would glow.
    if (State() == GameState::Playing) {
        const LevelManager* lm = LM();
        const bool armed = checkOn_ || (lm && lm->activatedBoost == type);
        Show(Indicator, BoostCount() >= 0 && isBoostEnable() && armed);
    }
    // The plus and the counter share one place, so exactly one of them is switched on here.
    Show(counter, !show);
}

void BoostIcon::LockBoost() {
    Show(Lock, true);
    // A locked booster offers nothing to buy either.
    Show(plus, false);
    Show(counter, false);
    Show(Indicator, false);
}

// Refresh does not hide the lock, so this call is what takes it away.
void BoostIcon::UnLockBoost() {
    Show(Lock, false);
    Show(plus, BoostCount() < 1);
    Show(counter, true);
    ShowLabel();
    // With none owned this hides the counter again, although it was shown just above.
    ShowPlus(BoostCount() < 1);
}

// The active flag of the Lock object is the locked state itself; an icon without that child counts
// as unlocked.
bool BoostIcon::IsLocked() const { return Shown(Lock); }

void BoostIcon::InitBoost() {
    if (State() == GameState::Map) Show(check, false);
    Show(plus, true);
    Show(Indicator, false);
    // The choices of all four placed kinds are dropped, whatever this icon's type, so every icon
    // must be initialised before the player starts choosing.
    if (LevelManager* lm = LM()) {
        lm->BoostColorfullBomb = 0;
        lm->BoostPackage = 0;
        lm->BoostStriped = 0;
        // A marmalade chosen on an earlier popup must not be placed (and spent) on this level.
        lm->BoostMarmalade = 0;
    }
    ShowLabel();
    checkOn_ = false;
}

void BoostIcon::ActivateBoost() {
    LevelManager* lm = LM();
    if (!lm || lm->tutorialTime) return;
    Core::ISoundEffects::Instance().PlayOneShot("click");
    // Release comes before the lock and count checks, so a selected booster can be put back even
    // when the count has reached zero.
    if (checkOn_ || (State() == GameState::Playing && lm->activatedBoost == type)) {
        UnCheckBoost();
        return;
    }
    if (IsLocked()) return;
    if (State() != GameState::Playing && State() != GameState::Map) return;
    if (BoostCount() < 1) {
        // The icon may be gone when the purchase ends, so the callback holds a handle instead of a
        // bare pointer. The repeated tap runs all checks again.
        engine::Handle<BoostIcon> self(this);
        OpenBoostShop(type, [self] {
            if (BoostIcon* icon = self.get()) icon->ActivateBoost();
        });
        return;
    }
    switch (type) {
        case BoostType::Packages:
        case BoostType::Stripes:
        case BoostType::MulticolorCandy:
        case BoostType::Marmalade: Check(true); break;
        default:
            // On the map, or while dragging is blocked, the booster is only marked on the icon;
            // otherwise the level manager arms it at once.
            if (lm->dragBlocked || State() == GameState::Map) Check(true);
            else {
                checkOn_ = false;
                lm->ActivatedBoost(type);
                // The level manager may not have taken the booster, so the indicator follows its
                // field and not the request.
                if (lm->activatedBoost == type) Show(Indicator, true);
            }
            break;
    }
    ShowLabel();
    ShowPlus(BoostCount() < 1);
}

// Writes how many pieces the level should get, for example 2 for Stripes when selected and 0 when
// not. ExtraMoves always ends unselected, and an unknown kind throws before the icon's state
// changes.
void BoostIcon::Check(bool checkIt) {
    LevelManager* lm = LM();
    switch (type) {
        case BoostType::ExtraMoves: checkIt = false; break;
        case BoostType::Packages: if (lm) lm->BoostPackage = checkIt ? 2 : 0; break;
        case BoostType::Stripes: if (lm) lm->BoostStriped = checkIt ? 2 : 0; break;
        case BoostType::MulticolorCandy: if (lm) lm->BoostColorfullBomb = checkIt ? 1 : 0; break;
        case BoostType::Marmalade: if (lm) lm->BoostMarmalade = checkIt ? 1 : 0; break;
        case BoostType::ExtraTime:
        case BoostType::Bomb:
        case BoostType::FreeMove:
        case BoostType::ExplodeArea:
        case BoostType::None: break;
        default: throw std::invalid_argument("BoostIcon::Check: unknown booster kind " + std::to_string(static_cast<int>(type)));
    }
    checkOn_ = checkIt;
    Show(Indicator, checkIt);
    if (State() == GameState::Map) Show(check, checkIt);
    // This holds only until the next Refresh, which sets the plus by the owned count again.
    Show(plus, !checkIt);
}

void BoostIcon::UnCheckBoost() {
    checkOn_ = false;
    LevelManager* lm = LM();
    if (State() != GameState::Map) {
        if (lm) {
            // Released by hand: not spent.
            lm->activatedBoost = BoostType::None;
            lm->UnLockBoosts();
        }
        Show(Indicator, false);
    } else {
        Check(false);
        Show(Indicator, false);
    }
}

// Arms the booster without the tutorial, lock and count checks of ActivateBoost, so the caller
// must have settled those.
void BoostIcon::EnableBoost_WatchVideo() {
    if (LevelManager* lm = LM()) lm->ActivatedBoost(type);
}

// Without a registered shop nothing opens and the callback is dropped without being run.
void BoostIcon::OpenBoostShop(BoostType boost, std::function<void()> callback) {
    if (BoostShop* shop = boostShop.get()) shop->SetBoost(boost, std::move(callback));
}

}  // namespace Glintfield::Scripts::GUI
