#pragma once
// What the economy reports to the analytics sender and to the per-level play record.
#include <memory>
#include <string_view>

#include "core/PlayTrackRecord.h"
#include "core/ServiceSlot.h"

namespace Glintfield::Scripts::Core {

enum class AccrualType { earned = 0, purchased = 1 };

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    // A custom event named by its enumerator ("LevelStart", "MenuPlay_Popup"), with a level number.
    virtual void DevToDevAnalyticsEvent(std::string_view eventsType, int levelNumber) {}
    // A tutorial hint of a level closed by the player's touch; `hintNumber` counts from 1.
    virtual void DevToDevTutorialHint(int levelNumber, int hintNumber) {}
    // A level's tutorial finished ("Tutorial", "Level_<n>", true).
    virtual void LogCompleteTutorialEvent(std::string_view contentData, std::string_view contentId, bool success) {}
    virtual void Event_CurrencyAccrual(int amount, std::string_view currencyName, AccrualType accrualType) {}
    // The play record of the level being played.
    virtual void SetPlayedLevelNumber(int levelNumber) { SetPlayRecord(PlayRecordField::levelNumber, levelNumber); }
    virtual void SetPlayRecord(PlayRecordField field, int value) {}
    virtual void AddBoosterUsed(std::string_view boosterName, int count) {}
    virtual void AddBoosterBought(std::string_view boosterName, int count) {}
    virtual void AddBoosterEarned(std::string_view boosterName, int count) {}
    // The level was continued after running out (retryCounter += 1).
    virtual void AddRetry() {}
    virtual void ResetProgress() {}
    // The record kept, or null when nothing keeps one.
    virtual const PlayTrackRecord* playTrackRecord() const { return nullptr; }
    // Creates the social-login object of the match-3 scene.
    virtual void CreateSocialLogin() {}

    static IAnalytics& Instance() { return ServiceSlot<IAnalytics>::Get(); }
    static void SetInstance(std::shared_ptr<IAnalytics> service) { ServiceSlot<IAnalytics>::Set(std::move(service)); }
};

}  // namespace Glintfield::Scripts::Core
