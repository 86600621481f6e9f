// The analytics stand-in: event names as the service receives them, and the play records it keeps
// in the store across runs.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "ads_analytics/AnalyticsLog.h"
#include "platform/store/PlayerPrefs.h"

using Glintfield::Scripts::Core::PlayRecordField;
using Glintfield::Scripts::Integrations::AnalyticsLog;

namespace {

// Compares names letter by letter, because the patterns differ from type to type: level 7 lost
// gives "Level7Lost_Popup" without an underscore after the number, while level 5 won gives
// "Level5_WinPopup". Types such as "YouFindPuzzle_Popup" ignore the level.
TEST(AnalyticsLog, CustomEventsAreNamedAsTheServiceReceivesThem) {
    struct Case {
        const char* type;
        int level, hint;
        const char* sent;
    };
    const Case cases[] = {{"PlayButton_GamePlay", 0, 0, "PlayButtonClicked"},
                          {"LevelStart", 1, 0, "LevelStart_1"},
                          {"Tutorial_Hint", 12, 2, "Level12_Tutorial_Hint2"},
                          {"Lost_Popup", 7, 0, "Level7Lost_Popup"},
                          {"Win_Popup", 5, 0, "Level5_WinPopup"},
                          {"MenuPlay_Popup", 30, 0, "Level30_MenuPlayPopup"},
                          {"YouFindPuzzle_Popup", 14, 0, "YouFindPuzzle_Popup"},
                          {"InstallPinOn_RightPlace", 3, 0, ""}};
    for (const Case& c : cases) EXPECT_EQ(AnalyticsLog::CustomEventName(c.type, c.level, c.hint), c.sent) << c.type;
    // A try block instead of EXPECT_THROW, so that the message can be checked too; FAIL is reached
    // only if nothing was thrown.
    try {
        AnalyticsLog::CustomEventName("LevelStarted", 1);
        FAIL() << "an unknown event type is a programming error";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("eventsType"), std::string::npos);
    }
    engine::PlayerPrefs::UseMemory();
    AnalyticsLog log;
    log.DevToDevAnalyticsEvent("Lost_Popup", 5);
    log.DevToDevAnalyticsEvent("InstallPinOn_RightPlace", 5);
    ASSERT_EQ(log.events().size(), 1u) << "a pin installed sends nothing";
    EXPECT_EQ(log.events().back(), "Level5Lost_Popup");
}

// The inner block destroys the first log before the second is made, so what the second one knows
// must have come from the store.
TEST(AnalyticsLog, ThePlayRecordSurvivesARestartAndEachResetKeepsTheFinishedOne) {
    engine::PlayerPrefs::UseMemory();
    {
        AnalyticsLog log;
        log.SetPlayedLevelNumber(4);
        log.SetPlayRecord(PlayRecordField::totalMove, 20);
        log.AddBoosterUsed("Bomb", 1);
        log.AddRetry();
        log.AddRetry();
    }
    AnalyticsLog again;
    const auto* record = again.playTrackRecord();
    EXPECT_EQ(record->levelNumber, 4);
    EXPECT_EQ(record->totalMove, 20);
    ASSERT_EQ(record->boosterUsed.size(), 1u);
    EXPECT_EQ(record->boosterUsed[0].name, "Bomb");
    EXPECT_EQ(record->retryCounter, 2);
    // A reset files the current record under records() and starts a blank one, so the retry count
    // drops from 2 to 0 while level 4 is kept.
    again.ResetProgress();
    EXPECT_EQ(again.playTrackRecord()->retryCounter, 0);
    ASSERT_EQ(again.records().size(), 1u);
    EXPECT_EQ(again.records()[0].levelNumber, 4);
    again.ResetProgress();
    EXPECT_EQ(again.records().size(), 1u) << "an empty record is not kept";
    // Only the last records are kept.
    for (int level = 1; level <= 25; ++level) {
        again.SetPlayedLevelNumber(level);
        again.ResetProgress();
    }
    // A new log is made for each check, so the trimming is tested on what was stored, not on what
    // one object remembers.
    EXPECT_EQ(AnalyticsLog().records().size(), AnalyticsLog::kKeptRecords);
    EXPECT_EQ(AnalyticsLog().records().back().levelNumber, 25);
}

// The stored text is valid JSON, but its level is a string where a number belongs. Loading must
// fall back to level 0 without throwing, and the last line reads through a new log to show that
// the next write replaced the entry.
TEST(AnalyticsLog, AnUnreadableStoredRecordStartsAfresh) {
    engine::PlayerPrefs::UseMemory();
    engine::PlayerPrefs::SetString(AnalyticsLog::kStoreKey, R"({"current": {"levelNumber": "four"}})");
    AnalyticsLog log;
    EXPECT_EQ(log.playTrackRecord()->levelNumber, 0);
    log.SetPlayedLevelNumber(2);
    EXPECT_EQ(AnalyticsLog().playTrackRecord()->levelNumber, 2) << "the next write replaces the damaged entry";
}

}  // namespace
