#pragma once
// The menus as the economy and the level controller see them (IMenus), over the menu registry:
// panels open with their appear animation and come to the front. Also the video buttons of the
// win menu, which go through the ads service.
#include "core/IMenus.h"

namespace Glintfield::Scripts::GUI {

class AnimationEventManager;

class MenuPanels : public Core::IMenus {
public:
    bool IsPanelShown(std::string_view name) const override;
    void ShowPanel(std::string_view name) override;
    void ClosePanel(std::string_view name) override;
    void OpenCoinShop() override;
    void ShowRewardPopup(std::string_view picture) override;
    void ContinueFromPreFailed() override;

    // Makes this the menus service and connects the level controller's menu seams.
    static void Install();
    // Connects the controller of the running scene (pre-play banner, pre-fail menu).
    static void ConnectController();

    static void WatchVideoForCoins();
    static void WatchVideoForStar(AnimationEventManager& winMenu);
};

}  // namespace Glintfield::Scripts::GUI
