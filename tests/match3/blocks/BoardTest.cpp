/*
 * Tests the match-3 board's rules on small text pictures: square patterns, flow, layers, spreading
 * blocks, first fill, refills and time badges. Most tests build a board through the fixture, act
 * on squares or raise turn events directly, and read the state back. Several set
 * destLoopIterations, moveID or levelData by hand to stand in for a played move. RefillTest starts
 * from level data instead, since its rules depend on targets and level flags.
 */
#include "match3/blocks/BoardFixture.h"
#include "match3/core/HintSeam.h"
#include "match3/items/GameBlocker.h"
#include "match3/items/PlusFiveBonus.h"
#include "match3/level/TargetCounter.h"
#include "match3/targets/IngredientSpawner.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/SpriteRenderer.h"

namespace gftest {
namespace {

// Plain(3, 2) gives two rows of ". . .", in which each dot is an open cell whose piece the first
// fill chooses.
std::vector<std::string> Plain(int cols, int rows) {
    std::string line;
    for (int c = 0; c < cols; ++c) line += c ? " ." : ".";
    return std::vector<std::string>(static_cast<std::size_t>(rows), line);
}

TEST_F(BoardTest, CheckerPatternAlternatesPerRowOnEvenWidthAndRunsOnOnOddWidth) {
    for (int cols : {9, 8}) {
        SCOPED_TRACE(cols);
        Build(Plain(cols, 3));
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < cols; ++c) {
                // At width 8 the first cell of row 0 is dark and that of row 1 light. At width 9
                // the running index decides: cell 0 is light, and row 1 starts at index 9, which
                // is dark.
                const bool dark = cols % 2 == 0 ? (c + r) % 2 == 0 : (r * cols + c) % 2 == 1;
                const auto* sr = At(c, r)->GetComponent<engine::SpriteRenderer>();
                EXPECT_EQ(sr->sprite.get(), engine::SpriteCache::Get(dark ? "Squares/cell_dark" : "Squares/cell_light").get())
                    << c << "," << r;
            }
        }
    }
}

TEST_F(BoardTest, OpposedFlowsGetABorderAndStopBeingNeighbours) {
    // Column 0 falls down, column 1 rises: the three 0s in row 1 are split by the border.
    Build({"1 2 3", "0+v 0+^ 0+^", "2 3 1"});
    Square* left = At(0, 1);
    Square* right = At(1, 1);
    EXPECT_TRUE(left->IsDirectionRestricted({1, 0}));
    EXPECT_TRUE(right->IsDirectionRestricted({-1, 0}));
    EXPECT_EQ(left->GetNeighborRight(), nullptr);
    // Passing false ignores the border and still finds the square, so the border restricts the
    // link without removing the neighbour.
    EXPECT_EQ(left->GetNeighborRight(false), right);
    EXPECT_EQ(right->GetNeighborLeft(), nullptr);
    EXPECT_TRUE(left->border.alive());
    EXPECT_EQ(MatchCount(), 0);
    // Same-direction neighbours get no border.
    EXPECT_FALSE(right->IsDirectionRestricted({1, 0}));
}

// With a non-zero loop number a square ignores further hits for one second; with 0 each hit
// counts. The first case waits 1.1 s between hits to get past that lock, the second does not wait
// at all.
TEST_F(BoardTest, ThreeSolidLayersNeedThreeHitsEachOutsideTheLock) {
    struct Case {
        int iteration;
        float gap;
    };
    for (const Case& k : {Case{1, 1.1f}, Case{0, 0.0f}}) {
        SCOPED_TRACE(k.iteration);
        Build({"1 2 3", "2 S3 1", "3 1 2"});
        int reported = 0;
        auto layers = board->turn().layerDestroyed.Subscribe([&](Square&) { ++reported; });
        Square* s = At(1, 1);
        ASSERT_EQ(s->GetLayers().size(), 3u);
        lm->destLoopIterations = k.iteration;
        for (int hit = 1; hit <= 3; ++hit) {
            s->DestroyBlock();
            EXPECT_EQ(static_cast<int>(s->GetLayers().size()), 3 - hit);
            // The extra hit is left out after the third one, when there is no layer left for it to
            // test.
            if (k.iteration != 0 && hit < 3) {
                s->DestroyBlock();  // within the second: no damage
                EXPECT_EQ(static_cast<int>(s->GetLayers().size()), 3 - hit);
            }
            // The condition is never true, so this simply lets `gap` seconds pass.
            if (k.gap > 0) engine.RunUntil([] { return false; }, k.gap);
        }
        EXPECT_EQ(s->type, SquareTypes::EmptySquare);
        // The locked case calls DestroyBlock five times but reports three layers: ignored hits
        // must not be reported.
        EXPECT_EQ(reported, 3);
    }
}

TEST_F(BoardTest, MatchBesideABlockDamagesItAndSpiralsGoUnlessTheSquareHoldsOne) {
    Build({"1 2 3 1", "2 S 4 @", "3 1 2 3"});
    // Zero turns the one-second lock off, so hits that follow at once are not swallowed.
    lm->destLoopIterations = 0;
    At(1, 0)->DestroyBlock();  // open square beside the solid block below it
    EXPECT_EQ(At(1, 1)->type, SquareTypes::EmptySquare);
    ASSERT_TRUE(ItemAt(3, 1));
    EXPECT_EQ(ItemAt(3, 1)->currentType, ItemsTypes::SPIRAL);
    At(2, 1)->DestroyBlock();
    // Removal may take some frames, so a spiral that is still present but marked as destroying
    // also counts as gone.
    EXPECT_TRUE(ItemAt(3, 1) == nullptr || ItemAt(3, 1)->destroying);
}

TEST_F(BoardTest, SpiralsMadeWhileTheGridIsBuiltStandOnTheirSquares) {
    Build({". . . @", "@ . . .", ". . . ."});
    for (auto [c, r] : {std::pair{3, 0}, std::pair{0, 1}}) {
        Item* spiral = ItemAt(c, r);
        ASSERT_NE(spiral, nullptr);
        EXPECT_EQ(spiral->currentType, ItemsTypes::SPIRAL);
        // Build has already run the first fill, so this is where the spiral stands once the board
        // is ready for play.
        EXPECT_NEAR(spiral->transform()->position().x, At(c, r)->GetPosition().x, 1e-3);
        EXPECT_NEAR(spiral->transform()->position().y, At(c, r)->GetPosition().y, 1e-3);
    }
}

// Two spreading blocks stand on the board, yet the count goes from 2 to 3 and not to 4, because
// growth is limited per move and not per block.
TEST_F(BoardTest, OneSpreadingBlockGrowsPerMoveAndNoneInAMoveThatDestroyedOne) {
    Build({"1 2 3 1 2", "T 3 4 3 T", "2 4 1 2 4"});
    auto count = [&] { return board->CountSquaresByType("ThrivingBlock"); };
    ASSERT_EQ(count(), 2);
    lm->moveID = 1;
    // Raised by hand in place of a played move; moveID tells the board which move has ended.
    board->turn().turnEnded.Invoke();
    EXPECT_EQ(count(), 3);
    // Waits out the second that follows a growth, so that the refusals below come from the move
    // rules and not from the time.
    engine.RunUntil([] { return false; }, 1.1f);
    lm->moveID = 2;
    lm->thrivingBlockDestroyed = true;
    board->turn().turnEnded.Invoke();
    EXPECT_EQ(count(), 3);
    // The same move number twice grows nothing either.
    lm->thrivingBlockDestroyed = false;
    board->turn().turnEnded.Invoke();
    EXPECT_EQ(count(), 3);
    // A new number grows again, so the refused move used up only its own number.
    lm->moveID = 3;
    board->turn().turnEnded.Invoke();
    EXPECT_EQ(count(), 4);
}

TEST_F(BoardTest, ANewBoardGrowsItsSpreadingBlockEvenRightAfterTheLastBoardGrewOne) {
    const std::vector<std::string> picture{"1 2 3 1 2", "T 3 4 3 T", "2 4 1 2 4"};
    Build(picture);
    auto count = [&] { return board->CountSquaresByType("ThrivingBlock"); };
    lm->moveID = 1;
    board->turn().turnEnded.Invoke();
    ASSERT_EQ(count(), 3);
    // A restart within the second: the new board's first move may grow one at once.
    Build(picture);
    ASSERT_EQ(count(), 2);
    // The same number on which the previous board grew: neither the last move nor the time of the
    // last growth may carry over to a new board.
    lm->moveID = 1;
    board->turn().turnEnded.Invoke();
    EXPECT_EQ(count(), 3);
}

TEST_F(BoardTest, ABlockerHoldsOnlyTheFallsOfItsOwnBoard) {
    Build({"1 2 3", "2 3 1", "3 1 2"});
    // A bare board without squares is enough, since the hold lives in the board's own turn state.
    FieldBoard* other = engine::GameObject::Create("OtherBoard")->AddComponent<FieldBoard>();
    auto* blocker = engine::GameObject::Create("Holder")->AddComponent<Items::GameBlocker>();
    blocker->Hold(*other);
    EXPECT_TRUE(other->turn().StopFall());
    EXPECT_FALSE(board->turn().StopFall());
    // The level manager answers for the played board only, so a hold elsewhere does not stop it.
    EXPECT_FALSE(lm->StopFall());
    // Moving the hold to the played board releases the other one.
    blocker->Hold(*board);
    EXPECT_FALSE(other->turn().StopFall());
    EXPECT_TRUE(lm->StopFall());
    engine::Destroy(blocker);
    // Destruction takes effect with the frame, and the hold has to end together with its
    // component.
    engine.RunFrames(1);
    EXPECT_FALSE(lm->StopFall());
}

TEST_F(BoardTest, RemovingASpreadingBlockMarksTheMove) {
    Build({"1 2 3", "2 T 1", "3 1 2"});
    lm->thrivingBlockDestroyed = false;
    lm->destLoopIterations = 0;
    At(1, 1)->DestroyBlock();
    EXPECT_TRUE(lm->thrivingBlockDestroyed);
}

// Runs 48 boards: four colour counts with 12 seeds each. Three colours is the tightest case, as it
// leaves the fewest ways to avoid a match.
TEST_F(BoardTest, FirstFillNeverShowsAMatch) {
    for (int colors : {3, 4, 5, 6}) {
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(std::to_string(colors) + " colours, seed " + std::to_string(seed));
            // Adding the colour count keeps the seeds of all 48 boards apart.
            engine::Random::InitState(seed * 977 + colors);
            Build(Plain(9, 9), colors);
            EXPECT_EQ(MatchCount(), 0);
            EXPECT_TRUE(Core::MarmaladeBlockCells(*board).empty()) << "a single-colour 2 x 2 block";
            EXPECT_EQ(board->GetItems().size(), 81u);
            // Colours count from 0, so a limit of 3 allows 0, 1 and 2.
            for (Item* it : board->GetItems()) EXPECT_LT(it->color(), colors);
        }
    }
}

TEST_F(BoardTest, ColourLimitOutsideThePictureSetIsClamped) {
    for (int colors : {1, 9}) {
        SCOPED_TRACE(colors);
        Build(Plain(5, 5), colors);
        for (Item* it : board->GetItems()) {
            EXPECT_GE(it->color(), 0);
            EXPECT_LT(it->color(), 6);
        }
        // With a single colour a 5 x 5 board would be full of matches, so this also shows that the
        // limit of 1 was raised.
        EXPECT_EQ(MatchCount(), 0);
    }
}

// A digit fixes a piece's colour and "3h" makes a horizontally striped piece of colour 3. The
// three 0s in the top row form a match that the first fill must leave alone.
TEST_F(BoardTest, DesignerPiecesKeepTheirColoursEvenInAMatch) {
    Build({"0 0 0 .", ". 3h . .", ". . . ."});
    for (int c = 0; c < 3; ++c) {
        ASSERT_TRUE(ItemAt(c, 0));
        EXPECT_EQ(ItemAt(c, 0)->color(), 0);
        EXPECT_TRUE(ItemAt(c, 0)->tutorialItem);
    }
    EXPECT_EQ(ItemAt(1, 1)->currentType, ItemsTypes::HORIZONTAL_STRIPED);
    EXPECT_EQ(ItemAt(1, 1)->color(), 3);
    EXPECT_EQ(lm->GameStatus, GameState::Playing);  // the first fill ended although the match stays
}

// Order counts from the exit: in a column of four flowing down, the bottom square has 0 and the
// entry at the top has 3. The list of squares before the bottom one starts with its nearest
// neighbour, row 2.
TEST_F(BoardTest, FlowSequencesRunFromTheEntryDownstream) {
    Build(Plain(2, 4));
    Square* bottom = At(0, 3);
    EXPECT_EQ(bottom->orderInSequence, 0);
    EXPECT_EQ(At(0, 0)->orderInSequence, 3);
    EXPECT_TRUE(At(0, 0)->isEnterPoint);
    EXPECT_EQ(bottom->enterSquare.get(), At(0, 0));
    ASSERT_EQ(bottom->sequenceBeforeThisSquare.size(), 3u);
    EXPECT_EQ(bottom->sequenceBeforeThisSquare.front().get(), At(0, 2));
    EXPECT_TRUE(bottom->linkedEnterSquare);
    // One entry for each of the two columns.
    EXPECT_EQ(board->enterPoints, 2);
    EXPECT_EQ(At(0, 1)->GetNextSquare(), At(0, 2));
    EXPECT_EQ(At(0, 2)->GetPreviousSquare(), At(0, 1));
}

TEST_F(BoardTest, GetSquareOutsideTheGridGivesNoneOrTheClampedSquare) {
    Build(Plain(3, 3));
    EXPECT_EQ(board->GetSquare(-1, 0), nullptr);
    EXPECT_EQ(board->GetSquare(3, 1), nullptr);
    // Each coordinate is clamped on its own: column 5 becomes 2 and row -2 becomes 0.
    EXPECT_EQ(board->GetSquare(5, -2, true), At(2, 0));
}

TEST_F(BoardTest, SnapshotNamesKindsAndLayers) {
    Build({"1 S2", "X G+2"});
    const auto j = Core::BoardSnapshot();
    EXPECT_EQ(j["cols"], 2);
    EXPECT_EQ(j["rows"], 2);
    // Squares are listed row by row, so on this 2 x 2 board index 1 is column 1 of row 0 and index
    // 2 is column 0 of row 1. The absent square X keeps its entry, with type NONE.
    ASSERT_EQ(j["squares"].size(), 4u);
    EXPECT_EQ(j["squares"][0]["item"]["kind"], "NONE");
    EXPECT_EQ(j["squares"][0]["item"]["color"], 1);
    EXPECT_EQ(j["squares"][1]["type"], "SolidBlock");
    // Layers run from the bottom up, and the empty square stays in the list beneath the two solid
    // ones.
    EXPECT_EQ(j["squares"][1]["layers"], nlohmann::json::parse(R"(["EmptySquare","SolidBlock","SolidBlock"])"));
    EXPECT_TRUE(j["squares"][1]["item"].is_null());
    EXPECT_EQ(j["squares"][2]["type"], "NONE");
    EXPECT_EQ(j["squares"][3]["type"], "SugarSquare");
}

}  // namespace
}  // namespace gftest

namespace gftest {
namespace {

TEST_F(BoardTest, StartLevelHeadlessBuildsAShippedLevelAndRefusesAMissingOne) {
    std::string error;
    ASSERT_TRUE(Core::StartLevelHeadless(1, &error)) << error;
    // Build was not used, so the fixture's pointers are set here; MatchCount reads `board`.
    lm = Core::LM();
    board = lm->field();
    ASSERT_TRUE(engine.RunUntil([this] { return board->firstFillDone(); }, 10.0f));
    // Starting a level this way does not begin play, and the status stays here until something
    // changes it.
    EXPECT_EQ(lm->GameStatus, GameState::WaitForPopup);
    const auto j = Core::BoardSnapshot();
    EXPECT_EQ(j["squares"].size(), static_cast<std::size_t>(board->maxCols() * board->maxRows()));
    EXPECT_EQ(MatchCount(), 0);
    EXPECT_FALSE(Core::StartLevelHeadless(999, &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace gftest

namespace gftest {
namespace {

// Plus-five badges: only on a time level, never more than SpawnAmount on the board, and a badged
// piece that goes while the level is played adds five seconds (none outside play).
TEST_F(BoardTest, PlusFiveBadgesOnTimeLevelsAddFiveSecondsWhenTheirPieceGoes) {
    Build(Plain(6, 6));
    auto badges = [this] {
        int n = 0;
        for (Item* it : board->GetItems()) n += it->plusTimeObj.alive() ? 1 : 0;
        return n;
    };
    // 40 rounds over 36 pieces make 1440 calls, so a badge given on a moves level would hardly go
    // unnoticed.
    for (int round = 0; round < 40; ++round) {
        for (Item* it : board->GetItems()) it->CheckPlusFive();
    }
    EXPECT_EQ(badges(), 0) << "a moves level has none";

    // Changed on the running level, which shows that the limit type is read at each call and not
    // fixed when the board is built.
    lm->levelData->limitType = Core::LIMIT::TIME;
    lm->levelData->limit = 60;
    for (int round = 0; round < 40; ++round) {
        for (Item* it : board->GetItems()) it->CheckPlusFive();
    }
    const int cap = board->GetItems().front()->SpawnAmount.SpawnAmount;
    // Equality checks both sides: the cap is reached, and further calls do not pass it.
    EXPECT_EQ(badges(), cap);

    Item* badged = nullptr;
    for (Item* it : board->GetItems()) {
        if (it->plusTimeObj.alive()) badged = it;
    }
    ASSERT_NE(badged, nullptr);
    // The handle can tell later that the badge is gone; the raw pointer is used only while it
    // still exists.
    const engine::Handle<engine::GameObject> kept = badged->plusTimeObj;
    engine::GameObject* badge = kept.get();
    badged->DestroyItem(true, true);
    engine.RunFrames(3);
    // The 60 set above plus five.
    EXPECT_EQ(lm->levelData->limit, 65);
    ASSERT_TRUE(badge->GetComponent<Items::PlusFiveBonus>());
    EXPECT_TRUE(badge->GetComponent<Items::PlusFiveBonus>()->released());
    // A badge still attached would go with its piece, before its own second had passed.
    EXPECT_EQ(badge->transform()->parent(), nullptr) << "the badge leaves the piece";
    engine.RunFrames(90);
    EXPECT_FALSE(kept.alive()) << "gone a second later";

    // Outside play the piece still goes, but the clock gains nothing.
    Settle();
    // The first badged piece has been destroyed, so another one is looked up after the refill.
    for (Item* it : board->GetItems()) {
        if (it->plusTimeObj.alive()) badged = it;
    }
    ASSERT_TRUE(badged->plusTimeObj.alive());
    lm->gameStatus(GameState::PreWinAnimations);
    const int before = lm->levelData->limit;
    badged->DestroyItem(true, true);
    engine.RunFrames(3);
    EXPECT_EQ(lm->levelData->limit, before);
}

}  // namespace
}  // namespace gftest

namespace gftest {
namespace {

// Refills that bring marmalades or ingredients: the top row is cleared again and again, and what
// enters is watched.
class RefillTest : public BoardTest {
protected:
    // Takes finished level data, because targets and the marmalade flag cannot be given through
    // Build.
    void Start(std::shared_ptr<Level::LevelData> level) {
        board = Core::BoardSession::Start(level);
        lm = Core::LM();
        ASSERT_TRUE(engine.RunUntil([this] { return board->firstFillDone(); }, 10.0f));
        // Replaced before play starts, so that reaching or missing a target does not end the level
        // between rounds.
        lm->onCheckWinLose = [] {};  // play on whatever the targets say
        lm->gameStatus(GameState::Playing);
    }
    static std::shared_ptr<Level::LevelData> Level(bool marmalade) {
        auto level = std::make_shared<Level::LevelData>();
        level->colorLimit = 5;
        level->enableMarmalade = marmalade;
        level->fields = {*Level::LevelPicture::Parse(Plain(6, 6))};
        return level;
    }
    int Count(ItemsTypes kind) const {
        int n = 0;
        for (Item* it : board->GetItems()) n += it->currentType == kind ? 1 : 0;
        return n;
    }
    // Clears the top row `rounds` times; returns the most pieces of `kind` seen at once.
    int ClearTopRow(int rounds, ItemsTypes kind, int& seen) {
        int most = 0;
        for (int round = 0; round < rounds; ++round) {
            for (int c = 0; c < 6; ++c) {
                // Only plain pieces are cleared. Marmalades and ingredients in the top row stay,
                // so they can pile up and put the limits to the test.
                if (Item* it = ItemAt(c, 0); it && it->currentType == ItemsTypes::NONE) it->DestroyItem(false, false);
            }
            EXPECT_TRUE(Settle());
            most = std::max(most, Count(kind));
            // `seen` counts the rounds that ended with at least one such piece, not the pieces
            // themselves.
            seen += Count(kind) > 0 ? 1 : 0;
        }
        return most;
    }
};

TEST_F(RefillTest, MarmaladeLevelsBringAFewMarmaladesAndOthersNone) {
    for (bool enabled : {false, true}) {
        SCOPED_TRACE(enabled ? "marmalade level" : "plain level");
        Start(Level(enabled));
        int seen = 0;
        const int most = ClearTopRow(30, ItemsTypes::MARMALADE, seen);
        EXPECT_LE(most, Item::kMaxRandomMarmalades);
        // On the plain level not one of the 30 rounds may show a marmalade; on the other level at
        // least one round must.
        EXPECT_EQ(seen > 0, enabled);
    }
}

TEST_F(RefillTest, IngredientsEnterWhileTheLevelStillNeedsThem) {
    auto level = Level(false);
    auto counter = std::make_shared<TargetScripts::TargetCounter>();
    counter->targetLevel.name = "Ingredients";
    counter->collectingAction = TargetScripts::CollectingTypes::ReachBottom;
    counter->extraObjects = {"Items/ingredient_1"};
    // Three are still needed, so ingredients may enter with the refills.
    counter->count = 3;
    level->TargetCounters = {counter};
    Start(level);
    int seen = 0;
    const int most = ClearTopRow(30, ItemsTypes::INGREDIENT, seen);
    EXPECT_GT(seen, 0);
    EXPECT_LE(most, TargetScripts::IngredientSpawner::kMaxOnBoard);
    for (Item* it : board->GetItems()) {
        if (it->currentType == ItemsTypes::INGREDIENT) EXPECT_EQ(it->color(), 1) << "the wanted ingredient";
    }
    // Once the boards hold all the level still needs, no more come.
    counter->count = Count(ItemsTypes::INGREDIENT);
    const int before = counter->count;
    seen = 0;
    ClearTopRow(10, ItemsTypes::INGREDIENT, seen);
    // At most, not exactly: an ingredient may leave the board during these rounds, but the number
    // must not grow.
    EXPECT_LE(Count(ItemsTypes::INGREDIENT), before);
}

}  // namespace
}  // namespace gftest
