/*
 * Checks how level targets are counted, from a piece or block leaving the board to the test for a
 * win. A destroyed piece sends out a flying copy for each open counter that shows it, and the
 * counter drops when the copy arrives, so final counts are read after the board has settled and
 * the copies have landed. Star and jelly counters are driven directly through Target::CheckItems
 * and Target::CheckSquares. The fixture's winLoseCount and turnEndCount tell whether a change of
 * count also led to a decision. LevelManager::Score is static and is set by hand where stars
 * matter.
 */
#include "match3/core/TurnFixture.h"

#include "match3/targets/ProgressBarScript.h"
#include "match3/targets/ScorePopup.h"
#include "match3/targets/Target.h"
#include "match3/targets/TargetSystem.h"

namespace gftest {
namespace {

using TargetScripts::CollectingTypes;

// Each colour stands once in every row and column, so the board has no match of its own to disturb
// the counts.
const std::vector<std::string> kBoard = {"0 1 2", "1 2 0", "2 0 1"};

TEST_F(TurnTest, OnePieceCountsForEveryTargetItShows) {
    BuildTurn(kBoard);
    auto a = AddCounter("CollectItems", "Items/piece_0", 5);
    auto b = AddCounter("CollectItems", "Items/piece_0", 3);
    auto other = AddCounter("CollectItems", "Items/piece_1", 4);
    ItemAt(0, 0)->DestroyItem(true, true);
    engine.RunFrames(3);
    // One piece, two copies: both counters for piece_0 get their own, and the one for piece_1 gets
    // none.
    EXPECT_EQ(TargetScripts::AnimateItems::Flying().size(), 2u);
    EXPECT_EQ(a->GetCount(), 5);  // the count goes down when the copy arrives
    EXPECT_TRUE(Settle());
    EXPECT_TRUE(Landed());
    EXPECT_EQ(a->GetCount(), 5 - 1);
    EXPECT_EQ(b->GetCount(), 3 - 1);
    EXPECT_EQ(other->GetCount(), 4);
    // The snapshot lists the targets in the order they were added, with what is left of each.
    EXPECT_EQ(Core::LevelSnapshot()["targets"],
              nlohmann::json::parse(R"([{"kind":"CollectItems","left":4},{"kind":"CollectItems","left":2},
                                         {"kind":"CollectItems","left":4}])"));
}

TEST_F(TurnTest, CountsNeverGoBelowZeroAndAMetCounterMakesNoCopies) {
    BuildTurn(kBoard);
    auto c = AddCounter("CollectItems", "Items/piece_0", 1);
    // 1 - 3 would be -2; the count stops at 0.
    c->changeCount(-3);
    EXPECT_EQ(c->GetCount(), 0);
    // The piece would suit the counter, but nothing is left to collect, so no copy takes off.
    ItemAt(0, 0)->DestroyItem(true, true);
    engine.RunFrames(3);
    EXPECT_FALSE(TargetScripts::AnimateItems::AnyFlying());
}

// The win test follows a count reaching zero only in play and between turns; during a turn it
// comes with the turn's end, and a copy landing after the level moved on counts but decides
// nothing.
TEST_F(TurnTest, CountReachingZeroTestsTheLevelOnlyBetweenTurnsInPlay) {
    struct Case {
        const char* name;
        GameState state;
        bool blocked;
        int tests;
    };
    // The first case is the one that tests the level; the second changes only the input block and
    // the others only the game state.
    const Case cases[] = {
        {"idle in play", GameState::Playing, false, 1},
        {"input blocked", GameState::Playing, true, 0},
        {"level already lost", GameState::PreFailed, false, 0},
        {"level already won", GameState::Win, false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        BuildTurn(kBoard);
        auto c = AddCounter("CollectItems", "Items/piece_0", 1);
        // Cleared after the board is built, so that what is counted comes from the change below.
        winLoseCount = 0;
        lm->gameStatus(k.state);
        if (k.blocked) lm->DragBlocked(true);
        c->changeCount(-1);
        EXPECT_EQ(c->GetCount(), 0);
        EXPECT_EQ(winLoseCount, k.tests);
        lm->DragBlocked(false);
    }
}

TEST_F(TurnTest, LateCopyCountsAfterTheLevelMovedOn) {
    BuildTurn(kBoard);
    auto c = AddCounter("CollectItems", "Items/piece_0", 1);
    ItemAt(0, 0)->DestroyItem(true, true);
    engine.RunFrames(3);
    // The state has to change while the copy is in the air; without one the checks below would
    // prove nothing.
    ASSERT_TRUE(TargetScripts::AnimateItems::AnyFlying());
    lm->gameStatus(GameState::PreFailed);
    EXPECT_TRUE(Landed());
    EXPECT_TRUE(Settle());
    EXPECT_EQ(c->GetCount(), 0);
    EXPECT_EQ(winLoseCount, 0);
    EXPECT_EQ(turnEndCount, 0);
}

TEST_F(TurnTest, LastTargetCollectedInATurnIsTestedAtItsEnd) {
    BuildTurn({"1 0 0 2", "2 3 4 1", "3 4 1 2", "4 1 2 3"});
    auto c = AddCounter("CollectItems", "Items/piece_0", 3);
    // Completes three zeros in the top row, exactly the three the counter asks for.
    ItemAt(0, 0)->color(0);
    lm->FindMatches();
    // Both conditions are needed: the cycle can finish while the turn end still waits for copies
    // in flight.
    EXPECT_TRUE(engine.RunUntil([&] { return !lm->findMatchesStarted && !lm->TurnEndPending(); }, 20.0f));
    EXPECT_EQ(c->GetCount(), 0);
    // Three copies arrive, yet the level is tested once, at the turn's end, and not again at zero.
    EXPECT_EQ(winLoseCount, 1);
    EXPECT_EQ(turnEndCount, 1);
}

TEST_F(TurnTest, StarsNeverDropAndTheStarsTargetFollowsTheScore) {
    BuildTurn(kBoard);
    lm->levelData->star1 = 100;
    lm->levelData->star2 = 200;
    lm->levelData->star3 = 300;
    struct Step {
        int score;
        int stars;
    };
    // 310 jumps from one star to three in a single check; the lower scores after it, 0 and 150,
    // must leave the three stars in place.
    for (const Step& s : {Step{50, 0}, Step{120, 1}, Step{310, 3}, Step{0, 3}, Step{150, 3}}) {
        SCOPED_TRACE(s.score);
        LevelManager::Score = s.score;
        lm->CheckStars();
        EXPECT_EQ(lm->stars, s.stars);
    }
    // Also prepares the part below, where the star counter would be met at once if the three stars
    // were still there.
    lm->ResetScore();
    EXPECT_EQ(lm->stars, 0);

    // Amount 2 with the score switch: the counter asks for the second star's score in points.
    TargetScripts::TargetObject entry;
    entry.CountDrawer.count = 2;
    entry.ShowTheScoreForStar.ShowTheScore = true;
    entry.sprites.push_back({"UI/star_filled", true});
    TargetScripts::TargetContainer kind;
    kind.name = "Stars";
    const int stars[3] = {100, 200, 300};
    auto points = std::make_shared<TargetScripts::TargetCounter>(entry, kind, stars);
    // The first counter has already worked out its amount, so changing the shared entry affects
    // only the second one.
    entry.ShowTheScoreForStar.ShowTheScore = false;
    auto starCount = std::make_shared<TargetScripts::TargetCounter>(entry, kind, stars);
    lm->levelData->TargetCounters = {points, starCount};
    EXPECT_EQ(points->GetCount(), 200);
    EXPECT_EQ(starCount->GetCount(), 2);
    LevelManager::Score = 130;
    lm->CheckStars();
    // The piece itself does not matter; the call makes the counters read the score and stars
    // again. At 130 points 200 - 130 = 70 are left, and one star of two.
    TargetScripts::Target::CheckItems({ItemAt(1, 1)});
    EXPECT_EQ(points->GetCount(), 70);
    EXPECT_EQ(starCount->GetCount(), 1);
    LevelManager::Score = 250;
    lm->CheckStars();
    // 250 is past the second star's 200, so the points stop at 0 instead of going to -50.
    TargetScripts::Target::CheckItems({ItemAt(1, 1)});
    EXPECT_EQ(points->GetCount(), 0);
    EXPECT_EQ(starCount->GetCount(), 0);
    EXPECT_TRUE(points->IsTotalTargetReached());
}

TEST_F(TurnTest, JellySpreadsOverTheReportedSquaresButNeverIntoHoles) {
    BuildTurn({"J 1 X", "2 3 1", "3 1 2"});
    auto jelly = AddCounter("JellyBlock", "Squares/jelly_1", 0, CollectingTypes::Spread);
    EXPECT_EQ(jelly->GetCount(), 7);  // eight squares, one already covered
    // A report without jelly spreads nothing.
    TargetScripts::Target::CheckSquares({At(0, 1), At(1, 1)});
    EXPECT_EQ(At(0, 1)->type, SquareTypes::EmptySquare);
    EXPECT_EQ(jelly->GetCount(), 7);
    // Now the report includes the jelly at (0, 0), so it spreads to (1, 0) and 7 - 1 = 6 remain.
    // The hole at (2, 0) is reported too but stays a hole.
    TargetScripts::Target::CheckSquares({At(0, 0), At(1, 0), At(2, 0)});
    EXPECT_EQ(At(1, 0)->type, SquareTypes::JellyBlock);
    EXPECT_TRUE(At(2, 0)->IsNone());
    EXPECT_EQ(jelly->GetCount(), 6);
    // Jelly already there is not laid twice.
    TargetScripts::Target::CheckSquares({At(0, 0), At(1, 0)});
    EXPECT_EQ(At(1, 0)->GetLayers().size(), 1u);
}

TEST_F(TurnTest, BrokenBlocksCountShowTheirScoreAndLeaveTheLevelScore) {
    BuildTurn({"1 2 3", "S 3 1", "3 1 2"});
    auto solid = AddCounter("SolidBlock", "Squares/solid_1", 0);
    solid->targetLevel.setCount = TargetScripts::SetCount::FromLevel;
    // Takes the amount from the board, where the single S makes it 1.
    solid->count = solid->Savecount = solid->GetCountForSquares(false);
    ASSERT_EQ(solid->GetCount(), 1);
    std::vector<std::pair<int, int>> popups;
    lm->showPopupScore = [&](int value, engine::Vector3, int color) { popups.push_back({value, color}); };
    At(0, 1)->DestroyBlock();
    EXPECT_EQ(At(0, 1)->type, SquareTypes::EmptySquare);
    // The block shows a popup of 20 in colour 0, while the level score stays at 0.
    EXPECT_EQ(popups, (std::vector<std::pair<int, int>>{{20, 0}}));
    EXPECT_EQ(LevelManager::Score, 0);
    EXPECT_TRUE(Landed());
    EXPECT_EQ(solid->GetCount(), 0);
    EXPECT_TRUE(solid->IsTotalTargetReached());
    // With the switch off the callback is not called, so the list keeps its one entry.
    lm->showPopupScores = false;
    lm->ShowPopupScore(10, {0, 0, 0}, 1);
    EXPECT_EQ(popups.size(), 1u);
}

TEST_F(TurnTest, IngredientsLeaveAtTheBottom) {
    BuildTurn({"1 I0 2", "2 3 1", "3 1 2"});
    auto ingredients = AddCounter("Ingredients", "Items/ingredient_0", 1, CollectingTypes::ReachBottom);
    // Clearing the column under the ingredient lets it fall to the bottom row, where it is taken.
    ItemAt(1, 1)->DestroyItem(true, true);
    // With both squares below it cleared, the ingredient drops from row 0 to row 2.
    ItemAt(1, 2)->DestroyItem(true, true);
    EXPECT_TRUE(Settle());
    EXPECT_TRUE(Landed());
    engine.RunFrames(2);
    EXPECT_EQ(ingredients->GetCount(), 0);
    // Being counted is not enough: the ingredient must also have left the board.
    for (Item* it : board->GetItems()) EXPECT_NE(it->currentType, ItemsTypes::INGREDIENT);
}

TEST(ScoreBar, FillsTowardsTheThirdStar) {
    EXPECT_FLOAT_EQ(TargetScripts::ProgressBarScript::Fill(0, 300), 0.0f);
    EXPECT_FLOAT_EQ(TargetScripts::ProgressBarScript::Fill(150, 300), 0.5f);
    // 900 / 300 would be 3; the bar is full at 1.
    EXPECT_FLOAT_EQ(TargetScripts::ProgressBarScript::Fill(900, 300), 1.0f);
    TargetScripts::ProgressBarScript bar;
    // With a width equal to the third star's score, a marker's position is the same number as its
    // score: 300 * 100 / 300 = 100.
    bar.width = 300;
    EXPECT_FLOAT_EQ(bar.MarkerX(100, 300), 100.0f);
    EXPECT_FLOAT_EQ(bar.MarkerX(200, 300), 200.0f);
}

}  // namespace
}  // namespace gftest
