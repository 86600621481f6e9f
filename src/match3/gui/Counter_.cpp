/*
 * Chooses the text of a label by its object's name and keeps it current. OnEnable writes it at
 * once and starts Refresh, which goes on calling UpdateText; that asks TextFor for the value and,
 * for "Limit", continues with StyleLimit. A "Limit" label also runs TimeTick, which lowers
 * levelData->limit itself, the same number TextFor reads, so this countdown stops with the label.
 * OnDisable stops both routines.
 */
#include "match3/gui/Counter_.h"

#include <algorithm>
#include <cstdio>

#include "core/ISoundEffects.h"
#include "core/InitScript.h"
#include "core/Keys.h"
#include "core/LocalizationManager.h"
#include "match3/core/LevelManager.h"
#include "match3/level/LevelData.h"
#include "match3/level/TargetCounter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace Glintfield::Scripts::GUI {

using Core::GameState;
using Core::LevelManager;
using Core::LIMIT;
using engine::PlayerPrefs;

namespace {

// Null both without a level controller and before it has a level, so callers need a single check.
const Level::LevelData* PlayedLevel() {
    const LevelManager* lm = Core::LM();
    return lm ? lm->levelData.get() : nullptr;
}

bool TimeLevel() {
    const Level::LevelData* level = PlayedLevel();
    return level && level->limitType == LIMIT::TIME;
}

int Lives() {
    if (Core::InitScript* init = Core::InitScript::Instance.get()) return init->GetLife();
    return Core::InitScript::lifes;
}

// Takes the first target not yet reached, in list order; with all reached the text is empty.
std::string FailedDescription(const Level::LevelData& level) {
    for (const auto& counter : level.TargetCounters) {
        if (!counter || counter->IsTotalTargetReached()) continue;
        const auto& failed = counter->targetLevel.localization.failed;
        return Localization::LocalizationManager::GetText(failed.index, failed.text);
    }
    return {};
}

}  // namespace

std::string Counter_::FormatTime(int seconds) {
    seconds = std::max(seconds, 0);
    const int minutes = seconds / 60;
    char buffer[32];
    // %02d pads but does not cut: 75 gives 01:15, and 6000 gives 100:00, as there is no hour
    // field.
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, seconds - 60 * minutes);
    return buffer;
}

// An empty string and nullopt differ: UpdateText writes the first, which blanks the label while no
// level is there, but leaves the text alone on the second.
std::optional<std::string> Counter_::TextFor(std::string_view name) {
    const LevelManager* lm = Core::LM();
    const Level::LevelData* level = PlayedLevel();
    if (name == "Score") return std::to_string(LevelManager::Score);
    if (name == "BestScore") {
        // Two lookups: the stored open level picks the key under which that level's best score is
        // kept.
        return "Best score:" + std::to_string(PlayerPrefs::GetInt(Core::Keys::Score(PlayerPrefs::GetInt(Core::Keys::OpenLevel))));
    }
    if (name == "Limit") {
        if (!level) return std::string();
        return level->limitType == LIMIT::TIME ? FormatTime(level->limit) : std::to_string(std::max(level->limit, 0));
    }
    if (name == "Lifes") return std::to_string(Lives());
    if (name == "FailedCount") {
        if (!lm) return std::string();
        return "+" + std::to_string(TimeLevel() ? lm->ExtraFailedSecs : lm->ExtraFailedMoves);
    }
    if (name == "FailedPrice") return lm ? std::to_string(lm->FailedCost) : std::string();
    if (name == "FailedDescription") return level ? FailedDescription(*level) : std::string();
    if (name == "Gems") return std::to_string(PlayerPrefs::GetInt(Core::Keys::Gems));
    if (name == "TargetScore") return level ? std::to_string(level->star1) : std::string();
    // A level never played from the map has no number stored yet; it is the first.
    if (name == "Level") return "Level " + std::to_string(std::max(PlayerPrefs::GetInt(Core::Keys::OpenLevel), 1));
    return std::nullopt;
}

engine::Text* Counter_::label() const { return GetComponent<engine::Text>(); }

void Counter_::UpdateText() {
    engine::Text* text = label();
    if (!text) return;
    const std::string& name = gameObject()->name();
    std::optional<std::string> value = TextFor(name);
    if (!value) return;
    if (*value != text->text()) text->set_text(std::move(*value));
    // Runs even when the text is unchanged, since the repeat of the time-out sound is driven from
    // here.
    if (name == "Limit") StyleLimit(*text);
}

void Counter_::StyleLimit(engine::Text& text) {
    const Level::LevelData* level = PlayedLevel();
    if (!level) return;
    if (level->limitType == LIMIT::MOVES) {
        transform()->SetLocalScale({1, 1, 1});
        // Strictly below: 5 is highlighted, 6 is not.
        text.color = level->limit < kLowLimit ? highlightedColor : normalColor;
        return;
    }
    transform()->SetLocalScale({kTimeScale, kTimeScale, 1});
    text.fontSize = kTimeFontSize;
    if (level->limit >= kLowLimit) {
        text.color = normalColor;
        text.outlineColor = timeOutlineColor;
        return;
    }
    if (LevelManager::GetGameStatus() != GameState::Playing) return;
    const float now = engine::Time::time();
    // Unset until the first warning, so that one sounds at once; later refreshes stay silent until
    // 5 seconds have passed.
    if (!lastTimeOutSound_ || now - *lastTimeOutSound_ >= kTimeOutSoundSeconds) {
        lastTimeOutSound_ = now;
        Core::ISoundEffects::Instance().PlayOneShot("timeOut");
    }
}

void Counter_::OnEnable() {
    UpdateText();
    refresh_ = StartCoroutine(Refresh());
    if (gameObject()->name() == "Limit") tick_ = StartCoroutine(TimeTick());
}

void Counter_::OnDisable() {
    // A label switched off and on again must not count the seconds twice.
    StopCoroutine(refresh_);
    StopCoroutine(tick_);
}

engine::Routine Counter_::Refresh() {
    while (true) {
        // Waits first because OnEnable has just updated the text.
        co_await engine::WaitForSeconds(kRefreshSeconds);
        UpdateText();
    }
}

engine::Routine Counter_::TimeTick() {
    while (true) {
        LevelManager* lm = Core::LM();
        // The routine ends here for good; another countdown needs the label to be enabled again.
        if (!lm || lm->gameStatus() == GameState::Map) co_return;
        // Paused, in the tutorial or while the board regenerates the clock stands still.
        if (lm->gameStatus() == GameState::Playing && lm->levelData && lm->levelData->limitType == LIMIT::TIME) {
            lm->levelData->limit -= 1;
            // While drags are blocked the seconds go on but the result is not checked. The limit
            // can so drop from 1 to 0 to -1, which the label shows as 00:00, and the next
            // unblocked tick makes the check.
            if (!lm->DragBlocked()) lm->CheckWinLose();
        }
        co_await engine::WaitForSeconds(kTickSeconds);
    }
}

}  // namespace Glintfield::Scripts::GUI
