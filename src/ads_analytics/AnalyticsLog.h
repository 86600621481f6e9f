#pragma once
// The analytics stand-in of this build: every event is written to the log under the name the
// analytics service would receive ("Level5Lost_Popup"), the last ones are kept for the dump, and
// the play record of the level being played is kept in the store, with the records of the last
// levels played, so a restarted game carries on where it stopped.
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/IAnalytics.h"
#include "core/PlayTrackRecord.h"

namespace Glintfield::Scripts::Integrations {

class AnalyticsLog : public Core::IAnalytics {
public:
    // Store key of the kept records.
    static constexpr std::string_view kStoreKey = "AnalyticsPlayRecords";
    // Finished records kept, and events kept in memory.
    static constexpr std::size_t kKeptRecords = 20;
    static constexpr std::size_t kKeptEvents = 50;

    // Reads the records kept in the store (a damaged entry is logged and started afresh).
    AnalyticsLog();

    // Installs a fresh stand-in unless another analytics service is already set.
    static std::shared_ptr<AnalyticsLog> Install();
    // Removes `log` if it is still the service in use.
    static void Uninstall(const std::shared_ptr<AnalyticsLog>& log);

    // The event name a custom event is sent under; empty for one that sends nothing. Throws
    // std::out_of_range naming "eventsType" for a type the catalogue does not have.
    static std::string CustomEventName(std::string_view eventsType, int levelNumber, int hintNumber = 0);

    void DevToDevAnalyticsEvent(std::string_view eventsType, int levelNumber) override;
    void DevToDevTutorialHint(int levelNumber, int hintNumber) override;
    void LogCompleteTutorialEvent(std::string_view contentData, std::string_view contentId, bool success) override;
    void Event_CurrencyAccrual(int amount, std::string_view currencyName, Core::AccrualType accrualType) override;
    void SetPlayRecord(Core::PlayRecordField field, int value) override;
    void AddBoosterUsed(std::string_view boosterName, int count) override;
    void AddBoosterBought(std::string_view boosterName, int count) override;
    void AddBoosterEarned(std::string_view boosterName, int count) override;
    void AddRetry() override;
    void ResetProgress() override;
    const Core::PlayTrackRecord* playTrackRecord() const override { return &current_; }

    // Records of the levels played before the current one, oldest first.
    const std::vector<Core::PlayTrackRecord>& records() const { return records_; }
    const std::deque<std::string>& events() const { return events_; }
    // {"playRecord": {...}, "records": n, "events": [the last twenty, oldest first]}
    nlohmann::json Snapshot() const;

private:
    void Send(std::string line);
    void Store();

    Core::PlayTrackRecord current_;
    std::vector<Core::PlayTrackRecord> records_;
    std::deque<std::string> events_;
};

}  // namespace Glintfield::Scripts::Integrations
