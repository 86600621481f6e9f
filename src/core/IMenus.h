#pragma once
// The match-3 menus as the economy sees them. The default works on the panels under
// "CanvasGlobal" by name (shown = active) and leaves the shared reward popup alone; the menus
// subsystem replaces it to add its animations and popups.
#include <memory>
#include <string_view>

#include "core/ServiceSlot.h"
#include "platform/engine/Handle.h"

namespace engine {
class GameObject;
}

namespace Glintfield::Scripts::Core {

class IMenus {
public:
    virtual ~IMenus() = default;
    // Panels under "CanvasGlobal" ("MenuPlay", "GemsShop", "LiveShop", ...).
    virtual bool IsPanelShown(std::string_view name) const;
    virtual void ShowPanel(std::string_view name);
    // Closes as any menu does.
    virtual void ClosePanel(std::string_view name);
    // The booster-shop menu switched to its coin-shop page.
    virtual void OpenCoinShop() { ShowPanel("GemsShop"); }
    // The shared reward popup with a picture ("life", "coin", or an inventory picture).
    virtual void ShowRewardPopup(std::string_view picture) {}
    // Show and hide the reward popup at once so that it has set itself up before first use.
    virtual void WarmUpRewardPopup() {}
    // The rate dialog built from "Prefabs/Rate", hidden, under the menu root; none when absent.
    virtual engine::Handle<engine::GameObject> BuildRateDialog();
    virtual void ShowRate(engine::Handle<engine::GameObject> rate);
    // Continue the failed level from the pre-fail menu.
    virtual void ContinueFromPreFailed() {}
    virtual bool IsPointerOverUI() const;

    static IMenus& Instance() { return ServiceSlot<IMenus>::Get(); }
    static void SetInstance(std::shared_ptr<IMenus> service) { ServiceSlot<IMenus>::Set(std::move(service)); }
};

}  // namespace Glintfield::Scripts::Core
