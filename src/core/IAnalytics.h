#pragma once
// What the economy reports to the analytics sender and to the per-level play record.
#include <memory>
#include <string_view>

#include "core/ServiceSlot.h"

namespace Glintfield::Scripts::Core {

enum class AccrualType { earned = 0, purchased = 1 };

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    // A custom event named by its enumerator ("LevelStart", "MenuPlay_Popup"), with a level number.
    virtual void DevToDevAnalyticsEvent(std::string_view eventsType, int levelNumber) {}
    virtual void Event_CurrencyAccrual(int amount, std::string_view currencyName, AccrualType accrualType) {}
    // The play record of the level being played.
    virtual void SetPlayedLevelNumber(int levelNumber) {}
    virtual void AddBoosterUsed(std::string_view boosterName, int count) {}
    // Creates the social-login object of the match-3 scene.
    virtual void CreateSocialLogin() {}

    static IAnalytics& Instance() { return ServiceSlot<IAnalytics>::Get(); }
    static void SetInstance(std::shared_ptr<IAnalytics> service) { ServiceSlot<IAnalytics>::Set(std::move(service)); }
};

}  // namespace Glintfield::Scripts::Core
