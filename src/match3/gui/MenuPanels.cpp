/*
 * Routes panel requests to the menu registry and ties the level controller to the pre-fail menu. A
 * name the registry knows is handled by MenuReference; other names fall through to the IMenus
 * base. Install registers the service and runs ConnectController, which hands the controller its
 * callbacks. Those look up the registry and the menu at call time instead of holding pointers, so
 * a replaced menu does not leave them with a stale one.
 */
#include "match3/gui/MenuPanels.h"

#include <memory>
#include <string>

#include "core/IAds.h"
#include "core/InitScript.h"
#include "core/LocalizationManager.h"
#include "core/TextIds.h"
#include "match3/core/LevelManager.h"
#include "match3/gui/AnimationEventManager.h"
#include "match3/gui/ContinuePlayOffers.h"
#include "match3/gui/MenuReference.h"
#include "match3/gui/PreFailed.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteCache.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

namespace Glintfield::Scripts::GUI {

using Core::GameState;
using Localization::LocalizationManager;
namespace TextIds = Localization::TextIds;

namespace {
MenuReference* Menus() { return MenuReference::THIS.get(); }
}  // namespace

bool MenuPanels::IsPanelShown(std::string_view name) const {
    // The menu must exist, not merely the registry: IsShown would answer false for an unknown name
    // and hide the base's answer.
    if (MenuReference* m = Menus(); m && m->Menu(name)) return m->IsShown(name);
    return IMenus::IsPanelShown(name);
}

void MenuPanels::ShowPanel(std::string_view name) {
    if (MenuReference* m = Menus(); m && m->Menu(name)) m->Show(name);
    else IMenus::ShowPanel(name);
}

void MenuPanels::ClosePanel(std::string_view name) {
    if (MenuReference* m = Menus(); m && m->Menu(name)) m->Hide(name);
    else IMenus::ClosePanel(name);
}

void MenuPanels::OpenCoinShop() {
    if (MenuReference* m = Menus()) m->OpenGemsShop();
}

void MenuPanels::ShowRewardPopup(std::string_view picture) {
    MenuReference* m = Menus();
    engine::GameObject* popup = m ? m->Menu("Reward") : nullptr;
    if (!popup) return;
    // Two pictures have their own sprite and text; any other value is taken as a sprite name, so
    // "bomb" would ask for "Boosters/bomb".
    const bool life = picture == "life";
    const bool coin = picture == "coin";
    if (engine::Transform* t = popup->transform()->Find("Image/Picture")) {
        if (auto* image = t->gameObject().GetComponent<engine::UIImage>())
            image->sprite = engine::SpriteCache::Get(life ? "UI/heart" : coin ? "UI/coin" : "Boosters/" + std::string(picture));
    }
    if (engine::Transform* t = popup->transform()->Find("Image/Text")) {
        if (auto* text = t->gameObject().GetComponent<engine::Text>()) {
            text->set_text(life   ? LocalizationManager::GetText(TextIds::YouGotLife, "You got life")
                           : coin ? LocalizationManager::GetText(TextIds::YouGotCoins, "You got coins")
                                  : LocalizationManager::GetText(TextIds::YouGotTheBoost, "You got the boost"));
        }
    }
    m->Show("Reward");
}

void MenuPanels::ContinueFromPreFailed() {
    MenuReference* m = Menus();
    engine::GameObject* menu = m ? m->Menu("PreFailed") : nullptr;
    if (!menu) return;
    if (auto* events = menu->GetComponent<AnimationEventManager>()) events->GoOnFailed();
}

void MenuPanels::Install() {
    Core::IMenus::SetInstance(std::make_shared<MenuPanels>());
    ConnectController();
}

void MenuPanels::ConnectController() {
    Core::LevelManager* lm = Core::LM();
    // Without a running controller nothing is connected, so this has to be called again once a
    // scene has one.
    if (!lm) return;
    // The failure counter stops at the number of continue offers the menu has.
    if (MenuReference* m = Menus()) {
        engine::GameObject* menu = m->Menu("PreFailed");
        if (auto* offers = menu ? menu->GetComponent<ContinuePlayOffers>() : nullptr) {
            // maxBoosterOffers is 0 until SetMax has counted the list, so the copy must come after
            // it.
            offers->SetMax();
            lm->maxBoosterOffers = offers->maxBoosterOffers;
        }
    }
    lm->showPreFailed = [](bool bombFailed) {
        MenuReference* m = Menus();
        engine::GameObject* menu = m ? m->Menu("PreFailed") : nullptr;
        auto* pre = menu ? menu->GetComponent<PreFailed>() : nullptr;
        // With no menu to offer a continue, the level goes straight to game over instead of
        // waiting for an answer.
        if (!pre) {
            if (Core::LevelManager* c = Core::LM()) c->gameStatus(GameState::GameOver);
            return;
        }
        // The offers are refilled only for an ordinary failure; a bomb failure leaves them as they
        // were.
        if (bombFailed) {
            pre->SetBombFailed();
        } else {
            pre->SetFailed();
            if (auto* offers = menu->GetComponent<ContinuePlayOffers>()) offers->OnSetData();
        }
        m->Show("PreFailed");
    };
    lm->requestInterstitial = [] { Core::IAds::Instance().ShowInterstitial("LevelComplete"); };
}

void MenuPanels::WatchVideoForCoins() {
    // The reward kind is set before the video because ShowReward takes no argument and runs only
    // in the callback.
    if (Core::InitScript* init = Core::InitScript::Instance.get()) init->currentReward = Core::RewardsType::GetGems;
    Core::IAds::Instance().ShowRewardedVideo("WinScreenCoins", [](bool completed) {
        if (!completed) return;
        if (Core::InitScript* init = Core::InitScript::Instance.get()) init->ShowReward();
    });
}

void MenuPanels::WatchVideoForStar(AnimationEventManager& winMenu) {
    // A handle rather than a reference, because the win menu may be gone by the time the video
    // ends; get() then gives null and no star is earned.
    engine::Handle<AnimationEventManager> menu(&winMenu);
    Core::IAds::Instance().ShowRewardedVideo("WinScreenExtraStar", [menu](bool completed) {
        if (AnimationEventManager* m = menu.get(); m && completed) m->EarnStarAfterWatchVideo();
    });
}

}  // namespace Glintfield::Scripts::GUI
