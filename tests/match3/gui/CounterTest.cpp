// The board screen's number labels: what each name shows, the limit's looks, the time-out warning
// and the clock of a time level.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ISoundEffects.h"
#include "core/InitScript.h"
#include "core/Keys.h"
#include "core/LocalizationManager.h"
#include "match3/core/LevelManager.h"
#include "match3/gui/Counter_.h"
#include "match3/level/LevelData.h"
#include "match3/level/TargetCounter.h"
#include "platform/engine/AllEngine.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "support/SoundLog.h"

namespace {

using namespace Glintfield::Scripts;
using Core::GameState;
using Core::LevelManager;
using Core::LIMIT;
using GUI::Counter_;
using engine::PlayerPrefs;

using gftest::SoundLog;

// Drives the number labels of the board screen without a map or a board, by writing limits,
// scores, keys and states by hand and reading back the text, colours, sounds and win or loss
// tests. A test first fills the level and then creates a label, since adding the counter already
// writes the text and, for a limit label on a time level in play, takes a second off. After that a
// test either calls UpdateText for an immediate refresh or runs frames, 60 to the second, to let
// the refresh and the clock work by themselves.
class CounterTest : public ::testing::Test {
protected:
    CounterTest() : engine(engine::EngineConfig{.headless = true, .seed = 3}) {
        PlayerPrefs::UseMemory();
        PlayerPrefs::DeleteAll();
        sounds = std::make_shared<SoundLog>();
        Core::ISoundEffects::SetInstance(sounds);
        lm = engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
        // Has to be set before the first frame runs, which is why it directly follows the creation
        // of the component.
        lm->enterMapOnStart = false;  // no map and no board here: the labels and keys alone
        lm->levelData = std::make_shared<Level::LevelData>();
        // Counting the calls lets the clock tests tell a tick that also tests for win or loss from
        // one that only takes a second.
        lm->onCheckWinLose = [this] { ++winLoseTests; };
        canvas = engine::UIBuilder::CreateCanvas("Hud");
    }

    Level::LevelData& level() { return *lm->levelData; }

    // A label of that name with a counter, shown at once.
    engine::Text* Label(const std::string& name) {
        // The text starts empty, so whatever a test reads from the label was put there by the
        // counter.
        engine::Text* text = engine::UIBuilder::CreateText(canvas->transform(), name, "", 48, {200, 80});
        text->gameObject()->AddComponent<Counter_>();
        return text;
    }

    // Targets are appended, so the order of the calls is the order in which they are searched and
    // the index tests use later. The text id and the fallback text swap places in the braces: the
    // fallback comes first there.
    std::shared_ptr<TargetScripts::TargetCounter> AddTarget(int left, int failedText, const std::string& failedDefault) {
        auto counter = std::make_shared<TargetScripts::TargetCounter>();
        counter->count = left;
        counter->targetLevel.localization.failed = {failedDefault, failedText};
        level().TargetCounters.push_back(counter);
        return counter;
    }

    int Sounded(const std::string& clip) const {
        return sounds->Count(clip);
    }

    // Declared first, so it is built before the other members and destroyed after them. The raw
    // pointers below refer to objects made while it runs, and the fixture doesn't delete them.
    engine::Engine engine;
    std::shared_ptr<SoundLog> sounds;
    LevelManager* lm = nullptr;
    engine::Canvas* canvas = nullptr;
    int winLoseTests = 0;
};

TEST_F(CounterTest, EachNameShowsItsValue) {
    LevelManager::Score = 1234;
    // The open level feeds two labels: it is the number in "Level 7" and it picks the key of the
    // best score, here 900.
    PlayerPrefs::SetInt(Core::Keys::OpenLevel, 7);
    PlayerPrefs::SetInt(Core::Keys::Score(7), 900);
    PlayerPrefs::SetInt(Core::Keys::Score(70), 5);  // another level's best must not show
    PlayerPrefs::SetInt(Core::Keys::Gems, 55);
    Core::InitScript::lifes = 3;
    lm->FailedCost = 12;
    level().star1 = 150;

    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"Score", "1234"},      {"BestScore", "Best score:900"}, {"Lifes", "3"},
        {"FailedPrice", "12"},  {"Gems", "55"},                  {"TargetScore", "150"},
        {"Level", "Level 7"},
    };
    // No frame runs between creation and check, so the value must be there as soon as the counter
    // is added.
    for (const auto& c : cases) EXPECT_EQ(Label(c.name)->text(), c.text) << c.name;

    // Without a stored open level the label falls back to level 1.
    PlayerPrefs::DeleteKey(Core::Keys::OpenLevel);
    EXPECT_EQ(Label("Level")->text(), "Level 1");

    EXPECT_FALSE(Counter_::TextFor("Unknown").has_value());
    engine::Text* other = Label("Unknown");
    EXPECT_EQ(other->text(), "");
}

TEST_F(CounterTest, FailedCountOffersMovesOrSeconds) {
    lm->ExtraFailedMoves = 5;
    lm->ExtraFailedSecs = 30;
    level().limitType = LIMIT::MOVES;
    EXPECT_EQ(Label("FailedCount")->text(), "+5");
    level().limitType = LIMIT::TIME;
    // A second label of the same name reads the new limit type at once, with no wait for a
    // refresh.
    EXPECT_EQ(Label("FailedCount")->text(), "+30");
}

TEST_F(CounterTest, FailedDescriptionOfTheFirstUnmetTarget) {
    // Id 400 is left out and 402 is empty. The first target is already met, so its missing entry
    // doesn't matter; 402 is there for the fallback to the target's own text.
    Localization::LocalizationManager::_dic = std::map<int, std::string>{{401, "Collect the jellies"}, {402, ""}};
    AddTarget(0, 400, "met already");
    AddTarget(3, 401, "jellies");
    AddTarget(2, 402, "ingredients");
    engine::Text* text = Label("FailedDescription");
    EXPECT_EQ(text->text(), "Collect the jellies");

    // An empty table entry falls back to the target's own text.
    level().TargetCounters[1]->count = 0;
    text->GetComponent<Counter_>()->UpdateText();
    EXPECT_EQ(text->text(), "ingredients");

    level().TargetCounters[2]->count = 0;
    text->GetComponent<Counter_>()->UpdateText();
    // With all three counts at zero no target is unmet, and the label goes blank instead of
    // keeping the last text.
    EXPECT_EQ(text->text(), "");
}

TEST_F(CounterTest, MovesLimitNeverBelowZeroAndRedWhenLow) {
    level().limitType = LIMIT::MOVES;
    lm->GameStatus = GameState::Pause;  // keeps the clock out of it
    engine::Text* text = Label("Limit");
    const Counter_& counter = *text->GetComponent<Counter_>();
    const struct {
        int limit;
        const char* text;
        // The change lies between 6 and 5: six moves are still in the normal colour, five are red.
        // A limit of -2 is shown as 0.
        bool red;
    } cases[] = {{25, "25", false}, {6, "6", false}, {5, "5", true}, {0, "0", true}, {-2, "0", true}};
    for (const auto& c : cases) {
        level().limit = c.limit;
        text->GetComponent<Counter_>()->UpdateText();
        EXPECT_EQ(text->text(), c.text) << c.limit;
        EXPECT_EQ(text->color, c.red ? counter.highlightedColor : counter.normalColor) << c.limit;
        // A moves limit keeps full size, unlike the time limit, which is scaled to 0.68.
        EXPECT_EQ(text->transform()->localScale().x, 1.0f);
    }
    // The loop compares only with the counter's own fields, so their actual values are pinned
    // here.
    EXPECT_EQ(counter.normalColor, engine::Color(192.0f / 255, 16.0f / 255, 97.0f / 255, 1));
    EXPECT_EQ(counter.highlightedColor, engine::Color(1, 0, 0, 1));
    EXPECT_TRUE(sounds->played.empty());
}

TEST_F(CounterTest, TimeLimitAsMinutesAndSeconds) {
    level().limitType = LIMIT::TIME;
    lm->GameStatus = GameState::Pause;
    engine::Text* text = Label("Limit");
    const Counter_& counter = *text->GetComponent<Counter_>();
    const struct {
        int limit;
        // 125 seconds are 2 * 60 + 5, shown as "02:05". Both parts are padded to two digits, and a
        // negative limit shows as zero.
        const char* text;
    } cases[] = {{125, "02:05"}, {600, "10:00"}, {59, "00:59"}, {6, "00:06"}, {0, "00:00"}, {-3, "00:00"}};
    for (const auto& c : cases) {
        level().limit = c.limit;
        text->GetComponent<Counter_>()->UpdateText();
        EXPECT_EQ(text->text(), c.text) << c.limit;
    }
    // The cases end at -3, where the colours are not written, so the limit goes well above six
    // before the looks are checked.
    level().limit = 90;
    text->GetComponent<Counter_>()->UpdateText();
    EXPECT_EQ(text->fontSize, 80);
    EXPECT_FLOAT_EQ(text->transform()->localScale().x, 0.68f);
    EXPECT_EQ(text->color, counter.normalColor);
    EXPECT_EQ(text->outlineColor, engine::Color(148.0f / 255, 61.0f / 255, 95.0f / 255, 1));

    // Under six seconds the colours are left to whatever set them last.
    text->color = engine::Color::FromBytes(10, 200, 30);
    text->outlineColor = engine::Color::FromBytes(1, 2, 3);
    level().limit = 5;
    text->GetComponent<Counter_>()->UpdateText();
    EXPECT_EQ(text->color, engine::Color::FromBytes(10, 200, 30));
    EXPECT_EQ(text->outlineColor, engine::Color::FromBytes(1, 2, 3));
}

TEST_F(CounterTest, RefreshesTwiceASecond) {
    engine::Text* text = Label("Score");
    LevelManager::Score = 40;
    engine.RunFrames(20);  // a third of a second
    // The score changed after the label was made, so the old text stays until the refresh at half
    // a second: 20 frames are too few, 35 are enough.
    EXPECT_EQ(text->text(), "0");
    engine.RunFrames(15);
    EXPECT_EQ(text->text(), "40");
}

TEST_F(CounterTest, TimeOutSoundAtMostEveryFiveSecondsWhilePlaying) {
    level().limitType = LIMIT::TIME;
    level().limit = 100;  // well above the warning; the clock runs it down below
    lm->GameStatus = GameState::Playing;
    Label("Limit");
    level().limit = 5;
    engine.RunFrames(60);  // two refreshes and a tick under six seconds
    EXPECT_EQ(Sounded("timeOut"), 1);
    // Puts the clock back to 5, so that it stays under the warning yet doesn't run out during the
    // next four seconds.
    level().limit = 5;
    engine.RunFrames(4 * 60);
    // The first sound came somewhere in the first 60 frames, so after 300 frames five seconds have
    // not yet passed since it. After 360 they have, and the second one is due.
    EXPECT_EQ(Sounded("timeOut"), 1);
    engine.RunFrames(60);
    EXPECT_EQ(Sounded("timeOut"), 2);

    // Paused: silent, however low the clock.
    lm->GameStatus = GameState::Pause;
    // Eleven seconds hold two full five-second gaps, so a sound that ignored the pause would show
    // up.
    engine.RunFrames(11 * 60);
    EXPECT_EQ(Sounded("timeOut"), 2);
}

TEST_F(CounterTest, ClockRunsOnlyWhilePlayingATimeLevel) {
    level().limitType = LIMIT::TIME;
    level().limit = 60;
    lm->GameStatus = GameState::Playing;
    Label("Limit");
    EXPECT_EQ(level().limit, 59);  // the first tick comes with the label
    EXPECT_EQ(winLoseTests, 1);
    // The extra frame makes sure the third tick has happened: 59 - 3 = 56, with one win or loss
    // test per tick, 1 + 3 = 4.
    engine.RunFrames(3 * 60 + 1);
    EXPECT_EQ(level().limit, 56);
    EXPECT_EQ(winLoseTests, 4);

    for (GameState still : {GameState::Pause, GameState::Tutorial, GameState::RegenLevel, GameState::PreWinAnimations,
                            GameState::PreFailed}) {
        lm->GameStatus = still;
        // Three seconds per state would cost three ticks if the clock ran in it.
        engine.RunFrames(3 * 60);
        EXPECT_EQ(level().limit, 56) << Core::GameStateName(still);
    }
    EXPECT_EQ(winLoseTests, 4);

    // Blocked input: the seconds still go, the win and loss test waits for the turn.
    lm->GameStatus = GameState::Playing;
    lm->dragBlocked = true;
    // The same label resumes counting after those states, 56 to 54, with no need to be enabled
    // again.
    engine.RunFrames(2 * 60);
    EXPECT_EQ(level().limit, 54);
    EXPECT_EQ(winLoseTests, 4);
}

TEST_F(CounterTest, MovesLevelKeepsItsLimitOverTime) {
    level().limitType = LIMIT::MOVES;
    level().limit = 20;
    lm->GameStatus = GameState::Playing;
    // The clock comes with this label, so it must exist for the test to prove anything about a
    // moves level.
    Label("Limit");
    engine.RunFrames(5 * 60);
    EXPECT_EQ(level().limit, 20);
    EXPECT_EQ(winLoseTests, 0);
}

TEST_F(CounterTest, ClockStopsAtTheMapAndNeverDoublesOnReenable) {
    level().limitType = LIMIT::TIME;
    level().limit = 60;
    lm->GameStatus = GameState::Playing;
    engine::Text* text = Label("Limit");
    EXPECT_EQ(level().limit, 59);

    // Switched off and on within a second: one clock, not two.
    text->gameObject()->SetActive(false);
    text->gameObject()->SetActive(true);
    // Enabling ticks at once, just as creation does. From 58, two seconds of one clock give 56; a
    // leftover second clock would give 54.
    EXPECT_EQ(level().limit, 58);
    engine.RunFrames(2 * 60 + 1);
    EXPECT_EQ(level().limit, 56);

    // Scores (and any other name) keep no clock.
    Label("Score");
    engine.RunFrames(60);
    // One second costs one tick, so the score label added none of its own.
    EXPECT_EQ(level().limit, 55);

    lm->GameStatus = GameState::Map;
    // Long enough for a tick to fall due on the map. That ends the clock, where a pause only holds
    // it: back in play, three more seconds leave the limit at 55.
    engine.RunFrames(61);
    lm->GameStatus = GameState::Playing;
    engine.RunFrames(3 * 60);
    EXPECT_EQ(level().limit, 55);
}

}  // namespace
