/*
 * Turns analytics calls into text events and a running play record. Event calls build one line and
 * hand it to Send, which logs it and keeps a bounded list in memory. Play record calls change
 * current_ and then call Store, which writes current_ and records_ together as one KeptRecords;
 * the constructor reads that same shape back. Events are not part of it, so a restarted game
 * begins with an empty event list.
 */
#include "ads_analytics/AnalyticsLog.h"

#include <algorithm>
#include <stdexcept>

#include "core/ServiceSlot.h"
#include "platform/engine/Debug.h"
#include "platform/json/JsonUtility.h"
#include "platform/store/PlayerPrefs.h"

namespace Glintfield::Scripts::Integrations {

using Core::PlayRecordField;
using Core::PlayTrackRecord;

namespace {

struct KeptRecords {
    PlayTrackRecord current;
    std::vector<PlayTrackRecord> records;
};
GF_JSON_RECORD(KeptRecords, current, records)

}  // namespace

AnalyticsLog::AnalyticsLog() {
    const std::string text = engine::PlayerPrefs::GetString(kStoreKey);
    if (text.empty()) return;
    std::string error;
    KeptRecords kept;
    // Parsing fills the local object first, so a failure partway leaves current_ and records_ at
    // their defaults.
    if (!engine::JsonUtility::FromJsonOverwrite(text, kept, &error)) {
        engine::Debug::LogWarning("analytics: the stored play records ('" + std::string(kStoreKey) + "') are unreadable (" + error +
                                  "); starting afresh");
        return;
    }
    current_ = std::move(kept.current);
    records_ = std::move(kept.records);
    // The oldest records sit at the front, so the surplus is cut there: with 23 stored and a limit
    // of 20, the first 3 go.
    if (records_.size() > kKeptRecords) records_.erase(records_.begin(), records_.end() - static_cast<std::ptrdiff_t>(kKeptRecords));
}

std::shared_ptr<AnalyticsLog> AnalyticsLog::Install() {
    // An occupied slot gives null, which tells the caller that nothing was installed; Uninstall
    // accepts that null and does nothing.
    if (Core::ServiceSlot<Core::IAnalytics>::Peek()) return nullptr;
    auto log = std::make_shared<AnalyticsLog>();
    Core::IAnalytics::SetInstance(log);
    return log;
}

void AnalyticsLog::Uninstall(const std::shared_ptr<AnalyticsLog>& log) {
    // Comparing the pointers leaves a service that was set after this log in place.
    if (log && Core::ServiceSlot<Core::IAnalytics>::Peek() == log.get()) Core::IAnalytics::SetInstance(nullptr);
}

// Puts the level, and for a hint its number, into the text of the type: Tutorial_Hint with level 5
// and hint 2 gives Level5_Tutorial_Hint2. The plain types at the end ignore both numbers.
std::string AnalyticsLog::CustomEventName(std::string_view type, int level, int hint) {
    const std::string n = std::to_string(level);
    if (type == "PlayButton_GamePlay") return "PlayButtonClicked";
    if (type == "LevelStart") return "LevelStart_" + n;
    if (type == "Tutorial_Hint") return "Level" + n + "_Tutorial_Hint" + std::to_string(hint);
    if (type == "Complete_Text") return "Level" + n + "_CompleteText";
    if (type == "Win_Popup") return "Level" + n + "_WinPopup";
    if (type == "Lost_Popup") return "Level" + n + "Lost_Popup";
    if (type == "MenuPlay_Popup") return "Level" + n + "_MenuPlayPopup";
    if (type == "Level_MenuPlay_PlayButton") return "Level" + n + "_MenuPlay_PlayButton";
    // A known type that sends nothing: its empty name makes DevToDevAnalyticsEvent skip Send,
    // while an unknown type runs on to the throw.
    if (type == "InstallPinOn_RightPlace") return {};
    for (std::string_view plain : {"YouFindPuzzle_Popup", "ContinueButton_YouFindPuzzle", "CloseButton_YouFindPuzzle",
                                   "HeroPuzzle_HomeButton", "HeroPuzzle_RestartButton", "HeroPuzzle_LevelList_CloseButton"}) {
        if (type == plain) return std::string(plain);
    }
    throw std::out_of_range("eventsType: '" + std::string(type) + "' is not a custom event");
}

void AnalyticsLog::Send(std::string line) {
    // Logged before the move below, which leaves line without its text.
    engine::Debug::Log("analytics: " + line);
    events_.push_back(std::move(line));
    while (events_.size() > kKeptEvents) events_.pop_front();
}

// Rewrites the current record and the whole history on each call, so every method that changes
// either must end with it.
void AnalyticsLog::Store() {
    engine::PlayerPrefs::SetString(kStoreKey, engine::JsonUtility::ToJson(KeptRecords{current_, records_}));
    engine::PlayerPrefs::Save();
}

void AnalyticsLog::DevToDevAnalyticsEvent(std::string_view eventsType, int levelNumber) {
    std::string name = CustomEventName(eventsType, levelNumber);
    if (!name.empty()) Send(std::move(name));
}

void AnalyticsLog::DevToDevTutorialHint(int levelNumber, int hintNumber) {
    Send(CustomEventName("Tutorial_Hint", levelNumber, hintNumber));
}

void AnalyticsLog::LogCompleteTutorialEvent(std::string_view contentData, std::string_view contentId, bool success) {
    Send("fb_mobile_tutorial_completion " + std::string(contentData) + " " + std::string(contentId) + " " + (success ? "1" : "0"));
}

void AnalyticsLog::Event_CurrencyAccrual(int amount, std::string_view currencyName, Core::AccrualType accrualType) {
    Send("CurrencyAccrual " + std::to_string(amount) + " " + std::string(currencyName) + " " +
         (accrualType == Core::AccrualType::earned ? "earned" : "purchased"));
}

void AnalyticsLog::SetPlayRecord(PlayRecordField field, int value) {
    // Replaces the field's value, unlike AddRetry, which counts up.
    current_.Field(field) = value;
    Store();
}

void AnalyticsLog::AddBoosterUsed(std::string_view boosterName, int count) {
    // Each call appends its own entry, so the same booster used twice stays as two entries, not
    // one sum.
    current_.boosterUsed.push_back({std::string(boosterName), count});
    Store();
}

void AnalyticsLog::AddBoosterBought(std::string_view boosterName, int count) {
    current_.boosterBought.push_back({std::string(boosterName), count});
    Store();
}

void AnalyticsLog::AddBoosterEarned(std::string_view boosterName, int count) {
    current_.boosterEarned.push_back({std::string(boosterName), count});
    Store();
}

void AnalyticsLog::AddRetry() {
    ++current_.retryCounter;
    Store();
}

// An empty record is not kept, so several resets in a row do not push played levels out of the
// history.
void AnalyticsLog::ResetProgress() {
    // The record of the level just played is kept before it is cleared.
    if (!current_.Empty()) {
        records_.push_back(current_);
        // One erase is enough: the constructor trims the list to the limit and this is the only
        // place that adds to it.
        if (records_.size() > kKeptRecords) records_.erase(records_.begin());
    }
    current_.ResetProgress();
    Store();
}

nlohmann::json AnalyticsLog::Snapshot() const {
    nlohmann::json events = nlohmann::json::array();
    // The size test keeps the unsigned subtraction from wrapping: 50 events start at index 30, 12
    // events at 0.
    const std::size_t from = events_.size() > 20 ? events_.size() - 20 : 0;
    for (std::size_t i = from; i < events_.size(); ++i) events.push_back(events_[i]);
    // The record goes through JsonUtility and is parsed again, so the dump has the same form as
    // the stored record.
    return {{"playRecord", nlohmann::json::parse(engine::JsonUtility::ToJson(current_))},
            {"records", records_.size()},
            {"events", std::move(events)}};
}

}  // namespace Glintfield::Scripts::Integrations
