// The idle hint component: its timing, one search at a time, the display count, and reshuffle
// requests for boards without moves.
#include <gtest/gtest.h>

#include <memory>

#include "match3/combiner/GridBoardView.h"
#include "match3/targets/AI.h"
#include "platform/engine/AllEngine.h"

namespace gftest {
namespace {

using namespace Glintfield::Scripts;
using Core::GameState;
using System::AI;
using System::Combiner::GridBoardView;

// Answers the component's questions from plain fields that a test may change between frames, and
// records the calls it gets back.
struct FakeHost : AI::Host {
    GridBoardView board;
    GameState state = GameState::Playing;
    bool blocked = false;
    int move = 0;
    bool debugAI = false;
    bool pieceGone = false;
    int noMatches = 0;
    int held = 0;
    std::vector<float> shownAt;

    const System::Combiner::IBoardView* Board() const override { return &board; }
    GameState GetGameStatus() const override { return state; }
    bool DragBlocked() const override { return blocked; }
    int moveID() const override { return move; }
    int ColorCount() const override { return 5; }
    bool PiecesMoving() const override { return false; }
    bool DebugAI() const override { return debugAI; }
    void NoMatches() override { ++noMatches; }
    void HoldTip(const System::Hint&) override { ++held; }
    // A refusal returns before the time is recorded, so shownAt holds just the hints that were
    // really displayed.
    bool PlayTip(const System::Hint&) override {
        if (pieceGone) return false;
        shownAt.push_back(engine::Time::time());
        return true;
    }
};

class AITest : public ::testing::Test {
protected:
    AITest() : engine(engine::EngineConfig{.headless = true, .seed = 1}) {
        // The only useful piece is the 0 at column 2, row 1: moved up, it joins the two zeros of
        // the top row.
        host->board = *GridBoardView::FromPicture({"0 0 1 3", "2 3 0 2"});
        ai = engine::GameObject::Create("AI")->AddComponent<AI>();
        ai->SetHost(host);
    }
    // Takes 60 frames as one second; the cast drops a part of a frame.
    void RunFor(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60.0f)); }

    // Members are destroyed in reverse order, so the engine outlives the fixture's hold on the
    // host; ai is a plain pointer that owns nothing.
    engine::Engine engine;
    std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();
    AI* ai = nullptr;
};

// By 1.9 s the search has its tip but must not have shown it. The run ends at 6.2 s, just after
// the hints due at about 2, 4 and 6 s.
TEST_F(AITest, HintShowsAfterTheIdleWaitAndRepeats) {
    ai->CheckPossibleCombines();
    RunFor(1.9f);
    EXPECT_TRUE(host->shownAt.empty());
    EXPECT_TRUE(ai->gotTip);
    EXPECT_EQ(ai->tipItem, (System::Combiner::Vector2Int{2, 1}));
    RunFor(0.3f);
    ASSERT_EQ(host->shownAt.size(), 1u);
    EXPECT_NEAR(host->shownAt[0], 2.0f, 0.05f);
    RunFor(4.0f);
    EXPECT_EQ(host->shownAt.size(), 3u);  // again every 2 s while idle
    EXPECT_EQ(ai->corCount, 0);
    EXPECT_EQ(AI::THIS.get(), ai);
}

// Ten starts 0.1 s apart put the last one at 0.9 s, so its first hint is due at about 2.9 s and
// the run ends at 7.05 s.
TEST_F(AITest, ANewSearchStopsTheOld) {
    for (int i = 0; i < 10; ++i) {
        ai->CheckPossibleCombines();
        RunFor(0.1f);
    }
    RunFor(6.05f);
    // One search alive: hints at about 2.9, 4.9 and 6.9 s, never two at once.
    EXPECT_EQ(host->shownAt.size(), 3u);
    // A surviving older search would put its hints between these, with gaps far below 2 s.
    for (std::size_t i = 1; i < host->shownAt.size(); ++i) EXPECT_GT(host->shownAt[i] - host->shownAt[i - 1], 1.9f);
    EXPECT_LE(ai->corCount, 1);
}

// corCount has to return to zero on both ways out tested here: PlayTip refusing the hint, and
// StopSearch cutting the display short.
TEST_F(AITest, AGonePieceGivesTheDisplayCountBack) {
    host->pieceGone = true;
    ai->CheckPossibleCombines();
    RunFor(2.5f);
    EXPECT_TRUE(host->shownAt.empty());
    EXPECT_EQ(ai->corCount, 0);
    // The next turn's search shows its hint again.
    host->pieceGone = false;
    ai->CheckPossibleCombines();
    RunFor(2.1f);
    EXPECT_EQ(host->shownAt.size(), 1u);
    // A display stopped from outside gives its count back too.
    ai->CheckPossibleCombines();
    // 1.5 s lies between finding the hint, at about 1 s, and showing it at 2 s, so one display is
    // waiting.
    RunFor(1.5f);
    EXPECT_EQ(ai->corCount, 1);
    ai->StopSearch();
    EXPECT_EQ(ai->corCount, 0);
    EXPECT_FALSE(ai->Searching());
}

TEST_F(AITest, BoardWithoutMovesAsksForAReshuffle) {
    host->board = *GridBoardView::FromPicture({"0 1 2 3", "2 3 0 1", "0 1 2 3", "2 3 0 1"});
    ai->CheckPossibleCombines();
    RunFor(1.1f);
    EXPECT_EQ(host->noMatches, 1);
    EXPECT_EQ(host->held, 0);
    // With the debug switch the board is left as it is.
    host->debugAI = true;
    // Long enough for further searches, so an unchanged count shows that the switch holds the
    // request back.
    RunFor(3.0f);
    EXPECT_EQ(host->noMatches, 1);
}

TEST_F(AITest, WaitsForPlayAndStopsWhileInputIsBlocked) {
    host->state = GameState::Pause;
    ai->CheckPossibleCombines();
    RunFor(3.0f);
    EXPECT_EQ(host->held, 0);
    host->state = GameState::Playing;
    // The search delay ran out during the pause, so the hint is held almost at once when play
    // resumes.
    RunFor(0.1f);
    EXPECT_EQ(host->held, 1);

    // Ends the first search, so that Searching() below speaks for the new one. Blocked input makes
    // that one end by itself, whereas a pause only made it wait.
    ai->StopSearch();
    host->blocked = true;
    ai->CheckPossibleCombines();
    RunFor(1.1f);
    EXPECT_FALSE(ai->Searching());
    EXPECT_EQ(host->held, 1);
}

TEST_F(AITest, AHintFoundBeforeAMoveIsNotShownAfterIt) {
    ai->CheckPossibleCombines();
    RunFor(1.1f);  // found, waiting to be shown
    ai->allowShowTip = false;  // the settle cycle started
    host->blocked = true;
    host->move = 1;
    // Runs past the 2 s mark at which the hint would have been shown.
    RunFor(1.0f);
    EXPECT_TRUE(host->shownAt.empty());
    EXPECT_EQ(ai->corCount, 0);
}

TEST_F(AITest, TutorialAndBlockLookups) {
    const auto pieces = ai->StaticTutorialFilled(6, 0);
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(ai->StaticTutorialFill, pieces);
    EXPECT_EQ(ai->tipItem, (System::Combiner::Vector2Int{4, 3}));
    EXPECT_TRUE(ai->StaticTutorialFilled(6, 1).empty());
    EXPECT_EQ(ai->tipItem, (System::Combiner::Vector2Int{4, 3}));  // an empty round leaves the tip alone
    EXPECT_FALSE(ai->GetMarmaladeCombines());
    // A 2 x 2 block of zeros in the left corner; the fixture's board has none.
    host->board = *GridBoardView::FromPicture({"0 0 1", "0 0 2"});
    EXPECT_TRUE(ai->GetMarmaladeCombines());
}

}  // namespace
}  // namespace gftest
