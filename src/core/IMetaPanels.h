#pragma once
// The panels of the meta layer that the match-3 menus open: the bonus wheel, the daily reward,
// the piggy bank and the offer wall. The default shows the menus' own placeholder panel by name;
// the subsystems that own these panels replace it.
#include <functional>
#include <memory>
#include <string_view>

#include "core/ServiceSlot.h"
#include "platform/engine/Services.h"

namespace Glintfield::Scripts::Core {

class IMetaPanels {
public:
    virtual ~IMetaPanels() = default;
    virtual void OpenBonusSpin() { Show("BonusSpin"); }
    // Until the daily gifts decide when one is due, the panel opens once per run.
    virtual void ShowDailyReward() {
        if (dailyShown_) return;
        dailyShown_ = true;
        Show("Daily");
    }
    virtual void OpenPiggyBank() { Show("PiggyBankPurchase"); }
    virtual void OpenOfferWall() { Show("OfferwallAdsLoader"); }

    // How the default shows a panel (set by the menus).
    static inline engine::GameValue<std::function<void(std::string_view)>> showPanel;

    static IMetaPanels& Instance() { return ServiceSlot<IMetaPanels>::Get(); }
    static void SetInstance(std::shared_ptr<IMetaPanels> service) { ServiceSlot<IMetaPanels>::Set(std::move(service)); }

private:
    static inline engine::GameValue<bool> dailyShown_{false};
    static void Show(std::string_view name) {
        if (showPanel) showPanel(name);
    }
};

}  // namespace Glintfield::Scripts::Core
