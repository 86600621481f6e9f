#pragma once
// The registry of the match-3 scene's menus and panels. Each is a child object of the registry,
// carrying one AnimationEventManager; drawing order is child order, and a menu that opens comes
// to the front.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Services.h"

namespace engine {
class Text;
}

namespace Glintfield::Scripts::GUI {

class MenuReference : public engine::Component {
public:
    static inline engine::Service<MenuReference> THIS;
    static inline engine::GameValue<bool> isPiggyPopupOpened{false};

    using Ref = engine::Handle<engine::GameObject>;
    Ref PrePlay, PreCompleteBanner, MenuPlay, MenuComplete, MenuFailed, PreFailed, BonusSpin, BoostShop, LiveShop,
        GemsShop, Reward, Daily, Tutorials, Settings, Inventory, InventoryShop, Level_Reward_detail, Event,
        PiggyBankPurchase, PiggyBankGift, OpenGift, OfferwallAdsLoader, PuzzleScreen, PuzzlePinGift, PuzzleMemory;
    engine::Handle<engine::Text> piggybankTotalCoins;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    // Hides every menu but the buttons and panels that stay (settings button, tutorials, rate...).
    void HideAll();
    static void ShowDailyReward();
    void OpenInventory();
    void OpenLevelReward();
    void OpenEvent();
    void OpenPiggyBankShop();
    void OpenGemsShop();

    // The menu of that name (a child of the registry), shown or not; null when there is none.
    engine::GameObject* Menu(std::string_view name) const;
    // Shows a menu with its appear animation and brings it to the front.
    void Show(std::string_view name);
    void Hide(std::string_view name);
    bool IsShown(std::string_view name) const;
    // Names of the menus now shown, in drawing order.
    std::vector<std::string> ShownMenus() const;
    // Every field of the registry with its name (tests and the dump check the table is whole).
    std::vector<std::pair<std::string, Ref>> Fields() const;

private:
    engine::EventSubscription mapState_;
};

}  // namespace Glintfield::Scripts::GUI
