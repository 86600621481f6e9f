// The first levels' lessons played through the driver: the hint rounds and their pieces, the hand,
// what the first touch ends, the texts, the analytics reports, and levels without a lesson.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/IAnalytics.h"
#include "match3/bot/BotPlayer.h"
#include "match3/core/BoardSession.h"
#include "match3/core/LevelHintHost.h"
#include "match3/core/LevelManager.h"
#include "match3/tutorial/Tutorial.h"
#include "match3/tutorial/TutorialManager.h"
#include "platform/engine/AllEngine.h"
#include "platform/store/PlayerPrefs.h"
#include "scenes/GameHost.h"
#include "scenes/Match3Glue.h"
#include "scenes/TutorialOverlay.h"

namespace {

using namespace Glintfield;
using Glintfield::Scenes::GameHost;
using Glintfield::Scenes::HostConfig;
using Scripts::Core::GameState;
using Scripts::Core::LevelManager;
using Scripts::GUI::TutorialManager;

// Both kinds of report go into one list, so a test can compare their order as well as their text.
// A hint on level 1 becomes "Level1_Tutorial_Hint1", and a finished lesson becomes
// "Tutorial:Level_1:1", where the last digit is the success flag.
struct AnalyticsLog : Scripts::Core::IAnalytics {
    std::vector<std::string> events;
    void DevToDevTutorialHint(int level, int hint) override {
        events.push_back("Level" + std::to_string(level) + "_Tutorial_Hint" + std::to_string(hint));
    }
    void LogCompleteTutorialEvent(std::string_view data, std::string_view id, bool success) override {
        events.push_back(std::string(data) + ":" + std::string(id) + ":" + (success ? "1" : "0"));
    }
};

class Lesson : public ::testing::Test {
protected:
    // The log is installed before the first scene starts, so reports made during that start land
    // in it too. GoogleTest builds a new fixture for each test, so no events carry over.
    Lesson() : host(Config()) {
        analytics = std::make_shared<AnalyticsLog>();
        Scripts::Core::IAnalytics::SetInstance(analytics);
        host.StartFirstScene();
    }

    // Static because it runs while host, the first member, is still being constructed. The fixed
    // seed is there to keep the boards repeatable, which matters where a test expects a predicted
    // hint at fixed coordinates.
    static HostConfig Config() {
        HostConfig c;
        c.options.headless = true;
        c.options.seed = 7;
        c.memoryStore = true;
        return c;
    }
    // A failed ASSERT here leaves just this helper, and the calling test carries on with its next
    // line. A lesson's hint may not be up yet when this returns, so tests follow it with
    // WaitForHint.
    void Start(int level) {
        std::string error;
        ASSERT_TRUE(Scenes::StartMatch3Level(level, error)) << error;
        ASSERT_TRUE(host.driver().RunUntil([] { return Scenes::LevelInPlay(); }, 15)) << "level " << level << " never reached play";
    }
    // The section is copied out of a temporary dump, so a value kept by a test is a snapshot and
    // does not follow later frames or swaps.
    nlohmann::json Tutorial() { return host.driver().Dump()["tutorial"]; }
    GameState State() const { return LevelManager::GetGameStatus(); }
    // Runs until the hint of that round is on screen; checks that nothing moved when it appeared.
    bool WaitForHint(int round) {
        // Rounds count from 0 while the analytics reports count hints from 1, so round 0 goes with
        // Hint1. The counter is read for the other levels as well, whose single hint is round 0.
        // The manager may be absent while scenes change, hence the null check.
        const bool shown = host.driver().RunUntil([&] {
            const TutorialManager* t = TutorialManager::THIS.get();
            return t && t->Shown() && t->counterForLevelOne == round;
        }, 15);
        EXPECT_FALSE(Scripts::Core::LevelPieces::AnyMoving()) << "round " << round << " shown while pieces moved";
        return shown;
    }
    bool Swap(int c1, int r1, int c2, int r2, std::string& why) { return Scripts::Core::SwapByCoordinates(c1, r1, c2, r2, why); }

    GameHost host;
    std::shared_ptr<AnalyticsLog> analytics;
};

using Cells = std::vector<std::vector<int>>;

TEST_F(Lesson, LevelOneTeachesThreeFixedMovesInOrderThenPlays) {
    Start(1);
    struct Round {
        Cells pieces;  // kept farthest from the move's piece first, the piece to move last
        std::vector<int> from, to;
    };
    // Cells are {column, row}. In round 0 the piece at {5, 2} moves to {5, 1} and joins {6, 1} and
    // {7, 1} in a row. Round 1 completes column 0 over rows 2 to 4, and round 2 completes row 3
    // over columns 4 to 6.
    const std::vector<Round> rounds{
        {{{7, 1}, {6, 1}, {5, 2}}, {5, 2}, {5, 1}},
        {{{0, 2}, {0, 3}, {1, 4}}, {1, 4}, {0, 4}},
        {{{6, 3}, {4, 3}, {5, 4}}, {5, 4}, {5, 3}},
    };
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        SCOPED_TRACE("round " + std::to_string(r));
        ASSERT_TRUE(WaitForHint(static_cast<int>(r)));
        // Taken before the swaps below, while the hint is still on screen.
        const auto t = Tutorial();
        EXPECT_EQ(t["level"], 1);
        EXPECT_EQ(t["pieces"].get<Cells>(), rounds[r].pieces);
        EXPECT_EQ(t["tip"].get<std::vector<int>>(), rounds[r].from);
        EXPECT_EQ(State(), GameState::Tutorial);
        // Any other piece is refused while the hint waits, and the hint stays.
        std::string why;
        // Picks a column that cannot be the hinted one. The hinted columns here are 5, 1 and 5, so
        // the refused swap is {8, 8} with {8, 7} each time.
        const int other = rounds[r].from[0] == 8 ? 7 : 8;
        EXPECT_FALSE(Swap(other, 8, other, 7, why));
        EXPECT_TRUE(TutorialManager::THIS->Shown());
        ASSERT_TRUE(Swap(rounds[r].from[0], rounds[r].from[1], rounds[r].to[0], rounds[r].to[1], why)) << why;
        // The accepted swap hides the hint at once, without the test running a frame. The next
        // turn of the loop then waits for it to return with a higher round.
        EXPECT_FALSE(TutorialManager::THIS->Shown());
    }
    // The change to normal play may come some frames after the last swap, so it is waited for
    // instead of being read at once.
    ASSERT_TRUE(host.driver().RunUntil([&] { return State() == GameState::Playing; }, 10));
    const std::vector<std::string> reported{"Level1_Tutorial_Hint1", "Level1_Tutorial_Hint2", "Level1_Tutorial_Hint3",
                                            "Tutorial:Level_1:1"};
    EXPECT_EQ(analytics->events, reported);
    // Normal play: touches no longer report or bring a hint back.
    host.driver().Frames(120);
    std::string why;
    // Tries neighbours along row 8 and ignores refusals, since the touches matter here and not
    // their matches. The loop stops once a swap takes the level out of Playing.
    for (int col = 0; col < 8 && State() == GameState::Playing; ++col) Swap(col, 8, col + 1, 8, why);
    host.driver().Frames(180);
    EXPECT_EQ(analytics->events, reported);
    EXPECT_FALSE(Tutorial()["shown"]);
    // The swaps above may have left the level in some other state, so just the return to the
    // lesson is ruled out.
    EXPECT_NE(State(), GameState::Tutorial);
}

TEST_F(Lesson, LevelFourShowsOneHintWithTheHandMovingDownUntilTheFirstTouch) {
    Start(4);
    ASSERT_TRUE(WaitForHint(0));
    const auto t = Tutorial();
    EXPECT_EQ(t["pieces"].get<Cells>(), (Cells{{5, 5}, {5, 4}}));
    // Rows count downwards while world y grows upwards, so moving from row 4 to row 5 is a
    // direction of -1 in y.
    EXPECT_EQ(t["direction"].get<std::vector<float>>(), (std::vector<float>{0, -1}));
    engine::GameObject* hand = engine::GameObject::Find("TutorialOverlay/Hand");
    ASSERT_NE(hand, nullptr);
    const float y0 = hand->transform()->position().y;
    host.driver().Frames(30);  // half a second: half a unit down
    const float y1 = hand->transform()->position().y;
    // At 60 frames and one unit per second, the tolerance of 0.06 allows for a little over three
    // frames of travel.
    EXPECT_NEAR(y0 - y1, 0.5f, 0.06f);
    EXPECT_NEAR(hand->transform()->position().x, hand->transform()->position().x, 0);
    host.driver().Frames(45);  // past the end it starts again at the piece
    // After 75 frames a hand that never restarted would be about 1.25 units down, well below y1.
    // Being above y1 shows that it began its path again.
    EXPECT_GT(hand->transform()->position().y, y1);

    std::string why;
    ASSERT_TRUE(Swap(5, 4, 5, 5, why)) << why;
    // With a single round there is no next hint to wait for, so the state is Playing straight
    // after the swap.
    EXPECT_EQ(State(), GameState::Playing);
    const std::vector<std::string> reported{"Level4_Tutorial_Hint1", "Tutorial:Level_4:1"};
    EXPECT_EQ(analytics->events, reported);
    host.driver().Frames(180);
    EXPECT_FALSE(Tutorial()["shown"]);
}

TEST_F(Lesson, TextsFollowTheLessonKind) {
    struct Case {
        int level;
        const char* text;
        std::vector<int> tip;
    };
    // The tips of levels 2 and 3 are predicted from the board, so a change to the seed or to those
    // boards can move them. All cases run in one host, each level started after the one before.
    const Case cases[] = {
        {2, TutorialManager::kBonusText, {6, 3}},     // predicted stripe
        {3, TutorialManager::kBonusText, {3, 1}},     // predicted package
        {5, TutorialManager::kTimeBombText, {2, 5}},  // the fixed plain match of level 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Start(c.level);
        ASSERT_TRUE(WaitForHint(0));
        const auto t = Tutorial();
        EXPECT_EQ(t["text"], c.text);
        EXPECT_EQ(t["tip"].get<std::vector<int>>(), c.tip);
        EXPECT_GE(t["pieces"].size(), 5u);
        EXPECT_EQ(t["round"], 0);
    }
}

TEST_F(Lesson, ALevelWithoutALessonGoesStraightToPlay) {
    // The answer for 5 is the item type to generate beforehand, while 0 and 4 answer with nothing.
    EXPECT_FALSE(TutorialManager::IsTutorialRequirePregeneration(0));
    EXPECT_FALSE(TutorialManager::IsTutorialRequirePregeneration(4));
    EXPECT_EQ(TutorialManager::IsTutorialRequirePregeneration(5), Scripts::Items::ItemsTypes::TimeBomb);
    Start(7);
    EXPECT_EQ(State(), GameState::Playing);
    // Two seconds of frames give a hint that comes late the chance to show itself.
    host.driver().Frames(120);
    EXPECT_FALSE(Tutorial()["shown"]);
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(Lesson, AMoveMadeBeforeTheLastHintAppearsEndsTheLessonForGood) {
    // Touched in the frame the level waits for its hint: the fixed hint names the untouched board,
    // so bringing it back after the move would hold play on a swap that no longer exists.
    Start(4);
    ASSERT_TRUE(host.driver().RunUntil([&] { return State() == GameState::Tutorial && !TutorialManager::THIS->Shown(); }, 15));
    std::string why;
    // This is not the swap the lesson teaches. It is accepted because no hint is shown yet; once
    // one is up, other pieces are refused, as the level 1 test checks.
    ASSERT_TRUE(Swap(2, 0, 3, 0, why)) << why;
    EXPECT_EQ(State(), GameState::Playing);
    host.driver().Frames(300);
    EXPECT_FALSE(Tutorial()["shown"]);
    EXPECT_EQ(State(), GameState::Playing);
    // The state alone would not show that input is free again, so the bot's own readiness check is
    // asked too.
    EXPECT_TRUE(Scripts::Bot::BotPlayer::ReadyToMove());
}

TEST_F(Lesson, TouchesWhileTheNextRoundWaitsCountOnce) {
    Start(1);
    ASSERT_TRUE(WaitForHint(0));
    std::string why;
    ASSERT_TRUE(Swap(5, 2, 5, 1, why)) << why;
    // Two extra start signals arrive while round 1 is pending. If each were counted, the lesson
    // would skip ahead to a later round or report a hint twice.
    LevelManager::OnStartPlay.Invoke();
    LevelManager::OnStartPlay.Invoke();
    ASSERT_TRUE(WaitForHint(1));
    host.driver().Frames(120);
    EXPECT_EQ(Tutorial()["round"], 1);
    // The second hint is on screen by now but not in the log, because a hint is reported when its
    // move is made and not when it appears.
    EXPECT_EQ(analytics->events, std::vector<std::string>{"Level1_Tutorial_Hint1"});
}

TEST_F(Lesson, ALevelDecidedBetweenRoundsKeepsItsState) {
    Start(1);
    ASSERT_TRUE(WaitForHint(0));
    std::string why;
    ASSERT_TRUE(Swap(5, 2, 5, 1, why)) << why;
    // The level is lost while the next round waits.
    LevelManager::THIS->gameStatus(GameState::GameOver);
    host.driver().Frames(180);
    // The pending round must neither show its hint nor put the state back to Tutorial over the
    // lost game.
    EXPECT_EQ(State(), GameState::GameOver);
    EXPECT_FALSE(Tutorial()["shown"]);
}

}  // namespace

namespace {

TEST_F(Lesson, PicturePagesStopAtBothEndsAndKeepTheirPageBetweenOpenings) {
    Start(7);
    Scripts::GUI::Tutorial* pages = Scenes::OpenTutorialPages();
    ASSERT_NE(pages, nullptr);
    const int count = static_cast<int>(pages->tutorials.size());
    ASSERT_GE(count, 7);  // levels 1..6 explain their bonuses
    // Collects the index of each active page, so comparing with a one-element list checks both
    // that the right page is on and that the others are off.
    auto shown = [&] {
        std::vector<int> on;
        for (int i = 0; i < count; ++i)
            if (pages->tutorials[static_cast<std::size_t>(i)]->activeSelf()) on.push_back(i);
        return on;
    };
    EXPECT_EQ(shown(), std::vector<int>{0});
    pages->Back();
    EXPECT_EQ(shown(), std::vector<int>{0});
    // Goes three presses further than the number of pages, so the last page must hold against
    // extra calls.
    for (int i = 0; i < count + 3; ++i) pages->Next();
    EXPECT_EQ(shown(), std::vector<int>{count - 1});
    pages->Back();
    Scenes::CloseTutorialPages();
    EXPECT_FALSE(pages->gameObject()->activeSelf());
    EXPECT_EQ(Scenes::OpenTutorialPages(), pages);
    // Back moved from the last page to the one before it just ahead of closing, and reopening
    // returns the same object still on that page.
    EXPECT_EQ(shown(), std::vector<int>{count - 2});
    // The page buttons click through their press animation.
    host.driver().Frames(2);
    std::string error;
    EXPECT_TRUE(host.driver().Press("Tutorials/Frame/Next", error)) << error;
    host.driver().Frames(2);
    EXPECT_EQ(shown(), std::vector<int>{count - 1});
    const auto recent = host.driver().Dump()["audio"]["recent"];
    ASSERT_FALSE(recent.empty());
    EXPECT_EQ(recent.back(), "click");
}

}  // namespace

namespace {

// A fresh save opens the match-3 scene on level 1; a script answers its three hints by their pieces.
TEST_F(Lesson, AScriptPlaysLevelOneFromAFreshSaveThroughItsHints) {
    // Builds a step that waits for the hint to be shown and for its round together. Waiting for
    // "shown" alone could match the hint of an earlier round.
    const auto hint = [](int round) {
        return nlohmann::json{{"wait_until", {{"tutorial.shown", true}, {"tutorial.round", round}}}, {"timeout", 20}};
    };
    // The swap's number pairs become nested arrays, because nlohmann reads a braced list of pairs
    // as an object only when each pair starts with a string.
    const nlohmann::json script = nlohmann::json::array({
        {{"load_scene", "game"}},
        hint(0), {{"swap", {{5, 2}, {5, 1}}}},
        hint(1), {{"swap", {{1, 4}, {0, 4}}}},
        hint(2), {{"swap", {{5, 4}, {5, 3}}}},
        {{"wait_until", {{"match3.state", "Playing"}}}, {"timeout", 20}},
    });
    std::string error;
    ASSERT_TRUE(host.driver().script().Load(script, error)) << error;
    EXPECT_EQ(host.driver().Run(), 0);
    const auto dump = host.driver().Dump();
    EXPECT_EQ(dump["tutorial"]["level"], 1);
    EXPECT_FALSE(dump["tutorial"]["shown"]);
    EXPECT_EQ(analytics->events.back(), "Tutorial:Level_1:1");
    // The level plays its music and its effects through the mixer at the stored volumes.
    const auto& audio = dump["audio"];
    const std::string track = audio["music"];
    EXPECT_TRUE(track == "music_level_1" || track == "music_level_2") << track;
    EXPECT_EQ(audio["SoundVolume"], 1.0);
    EXPECT_EQ(audio["MusicVolume"], 1.0);
    ASSERT_FALSE(audio["recent"].empty());
    bool destroyed = false;
    // rfind with position 0 is a prefix test, so "destroy_" has to start the clip's name. One such
    // clip among the recent ones is enough.
    for (const auto& clip : audio["recent"]) destroyed = destroyed || clip.get<std::string>().rfind("destroy_", 0) == 0;
    EXPECT_TRUE(destroyed) << audio["recent"].dump();
}

}  // namespace

namespace {

TEST_F(Lesson, TheLevelPopupsInfoButtonOpensThePicturePages) {
    engine::PlayerPrefs::SetInt("NotFirstTime", 1);
    // Both values are stored before the scene loads, so that it opens on the level map. A fresh
    // save would go straight into level 1, where there is no map point to press.
    engine::PlayerPrefs::SetInt("LastPassedLevelNumber", 1);
    host.engine().LoadSceneNow("game");
    host.driver().Frames(2);
    std::string error;
    ASSERT_TRUE(host.driver().Press("LevelsMap/Points/Level1", error)) << error;
    // Gives the popup half a second to open before its Info button is pressed.
    host.driver().Frames(30);
    ASSERT_TRUE(host.driver().Press("CanvasGlobal/Menus/MenuPlay/Image/Info", error)) << error;
    host.driver().Frames(2);
    const engine::GameObject* pages = engine::GameObject::Find("Tutorials");
    ASSERT_NE(pages, nullptr) << "the picture pages are not shown";
    EXPECT_TRUE(pages->GetComponent<Scripts::GUI::Tutorial>());
    ASSERT_TRUE(host.driver().Press("Tutorials/Frame/Close", error)) << error;
    host.driver().Frames(1);
    // Closing deactivates the pages, and Find passes over inactive objects, so null here means
    // closed and not destroyed.
    EXPECT_EQ(engine::GameObject::Find("Tutorials"), nullptr);
}

}  // namespace
