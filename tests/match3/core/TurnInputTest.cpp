#include "match3/core/TurnFixture.h"

#include <cmath>

#include "match3/core/BoardSession.h"
#include "match3/gui/boost/BoostAnimation.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsModule.h"

namespace gftest {
namespace {

using Core::BoostType;

// Row 0 makes "0 0 0" when its last two pieces swap; nothing matches before.
const std::vector<std::string> kSwapBoard = {"0 0 1 0", "1 2 3 4", "2 3 4 1", "3 4 1 2"};

TEST_F(TurnTest, WatchdogReleasesAStuckBlockOnlyWithoutAMove) {
    struct Case {
        const char* name;
        bool moveMade;
        bool blockedAfter;
    };
    for (const Case& k : {Case{"no move", false, false}, Case{"a move was made", true, true}}) {
        SCOPED_TRACE(k.name);
        BuildTurn({"1 2 3", "2 3 1", "3 1 2"});
        lm->DragBlocked(true);
        if (k.moveMade) lm->moveID += 1;
        engine.RunUntil([] { return false; }, 2.9f);
        EXPECT_TRUE(lm->DragBlocked());
        engine.RunUntil([] { return false; }, 0.3f);
        EXPECT_EQ(lm->DragBlocked(), k.blockedAfter);
    }
}

TEST_F(TurnTest, WatchdogCountsFromTheLastWrite) {
    BuildTurn({"1 2 3", "2 3 1", "3 1 2"});
    lm->DragBlocked(false);
    engine.RunUntil([] { return false; }, 2.0f);
    // A swap begins before the first move of the level is counted.
    lm->DragBlocked(true);
    engine.RunUntil([] { return false; }, 1.5f);
    EXPECT_TRUE(lm->DragBlocked()) << "the earlier write's check released the new block";
    engine.RunUntil([] { return false; }, 1.7f);
    EXPECT_FALSE(lm->DragBlocked());
}

TEST_F(TurnTest, ExtraLimitBoosterGivesWhatTheLevelCounts) {
    struct Case {
        Core::LIMIT limitType;
        BoostType boost;
        int gained;
    };
    const Case cases[] = {{Core::LIMIT::MOVES, BoostType::ExtraMoves, 5},
                          {Core::LIMIT::MOVES, BoostType::ExtraTime, 5},
                          {Core::LIMIT::TIME, BoostType::ExtraMoves, 30},
                          {Core::LIMIT::TIME, BoostType::ExtraTime, 30}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(Core::BoostTypeName(k.boost)) + (k.limitType == Core::LIMIT::TIME ? " on time" : " on moves"));
        BuildTurn({"1 2", "2 1"});
        lm->levelData->limitType = k.limitType;
        const int before = lm->levelData->limit;
        lm->ActivatedBoost(k.boost);
        EXPECT_EQ(lm->levelData->limit, before + k.gained);
        EXPECT_EQ(lm->ActivatedBoost(), BoostType::None);
        EXPECT_EQ(spent, std::vector<BoostType>{k.boost});
        spent.clear();
    }
}

TEST_F(TurnTest, ArmedBoosterLocksOthersAndIsSpentOnlyInPlay) {
    BuildTurn({"1 2", "2 1"});
    std::vector<BoostType> locks;
    int unlocks = 0;
    lm->onLockBoosts = [&](BoostType t) { locks.push_back(t); };
    lm->onUnLockBoosts = [&] { ++unlocks; };
    lm->gameStatus(GameState::PrepareGame);
    lm->ActivatedBoost(BoostType::Bomb);
    lm->ActivatedBoost(BoostType::None);
    EXPECT_TRUE(spent.empty());  // cleared before play: handed back
    lm->gameStatus(GameState::Playing);
    lm->ActivatedBoost(BoostType::ExplodeArea);
    EXPECT_EQ(lm->ActivatedBoost(), BoostType::ExplodeArea);
    lm->ActivatedBoost(BoostType::None);
    EXPECT_EQ(spent, std::vector<BoostType>{BoostType::ExplodeArea});
    EXPECT_EQ(locks, (std::vector<BoostType>{BoostType::Bomb, BoostType::ExplodeArea}));
    EXPECT_EQ(unlocks, 1);
}

TEST_F(TurnTest, PressWithABombBoosterArmed) {
    struct Case {
        const char* name;
        BoostType boost;
        int col, row;  // pressed piece
        bool fires;
        int minScore;  // points of the pieces it takes at least
    };
    const Case cases[] = {
        {"bomb on a simple piece", BoostType::Bomb, 1, 1, true, 10},
        // The multicolor in the corner survives the area; the ingredient leaves only at the bottom.
        {"area on a simple piece", BoostType::ExplodeArea, 1, 1, true, 70},
        {"bomb on a multicolor", BoostType::Bomb, 0, 0, false, 0},
        {"area on an ingredient", BoostType::ExplodeArea, 2, 0, false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        BuildTurn({"M 1 I0", "2 3 4", "4 1 2"});
        spent.clear();
        sounds->played.clear();
        lm->ActivatedBoost(k.boost);
        Item* pressed = ItemAt(k.col, k.row);
        const auto p = pressed->transform()->position();
        ASSERT_TRUE(lm->PressItem(pressed, {p.x, p.y}));
        if (!k.fires) {
            EXPECT_TRUE(pressed->dragThis);
            EXPECT_EQ(lm->ActivatedBoost(), k.boost);
            EXPECT_TRUE(spent.empty());
            lm->ReleasePointer();
            continue;
        }
        EXPECT_FALSE(pressed->dragThis);
        EXPECT_TRUE(lm->DragBlocked());
        EXPECT_EQ(lm->ActivatedBoost(), BoostType::None);
        EXPECT_EQ(spent, std::vector<BoostType>{k.boost});
        EXPECT_EQ(sounds->Count(k.boost == BoostType::Bomb ? "boostColorReplace" : "boostBomb"), 1);
        const int scoreBefore = LevelManager::Score;
        EXPECT_TRUE(Settle());
        EXPECT_GE(LevelManager::Score - scoreBefore, k.minScore);
        const auto pieces = board->GetItems();
        EXPECT_EQ(std::count_if(pieces.begin(), pieces.end(),
                                [](Item* it) { return it->currentType == ItemsTypes::MULTICOLOR; }),
                  1);
        EXPECT_FALSE(lm->DragBlocked());
        EXPECT_EQ(board->GetEmptySquares().size(), 0u);
    }
}

TEST_F(TurnTest, PressesThatAreIgnored) {
    BuildTurn({"1 2 3", "2 3+W 1", "3 1 2"});
    int starts = 0;
    auto sub = LevelManager::OnStartPlay.Subscribe([&] { ++starts; });
    EXPECT_FALSE(lm->PressItem(nullptr, {0, 0}));  // nothing there
    Item* caged = ItemAt(1, 1);
    EXPECT_FALSE(lm->PressItem(caged, {0, 0}));
    EXPECT_FALSE(caged->dragThis);
    lm->tutorialTime = true;
    Item* plain = ItemAt(0, 0);
    EXPECT_FALSE(lm->PressItem(plain, {0, 0}));
    plain->tutorialUsableItem = true;
    EXPECT_TRUE(lm->PressItem(plain, {0, 0}));
    EXPECT_FALSE(lm->tutorialTime);
    lm->ReleasePointer();
    lm->DragBlocked(true);
    EXPECT_FALSE(lm->PressItem(ItemAt(2, 2), {0, 0}));
    EXPECT_EQ(starts, 2);  // the cage press and the tutorial piece
}

TEST_F(TurnTest, SwapByCoordinatesTakesTheDragPath) {
    BuildTurn(kSwapBoard);
    struct Case {
        int c1, r1, c2, r2;
        const char* error;
    };
    const Case refused[] = {
        {2, 0, 2, 2, "swap: (2,2) is not next to (2,0)"},
        {9, 0, 8, 0, "swap: no square at (9,0)"},
        {3, 0, 4, 0, "swap: no piece at (4,0) to swap with"},
    };
    std::string error;
    for (const Case& k : refused) {
        EXPECT_FALSE(Core::SwapByCoordinates(k.c1, k.r1, k.c2, k.r2, error));
        EXPECT_EQ(error, k.error);
        EXPECT_FALSE(lm->DragBlocked());
    }
    ASSERT_TRUE(Core::SwapByCoordinates(2, 0, 3, 0, error)) << error;
    EXPECT_TRUE(lm->DragBlocked());
    EXPECT_FALSE(Core::SwapByCoordinates(0, 1, 0, 2, error));
    EXPECT_EQ(error, "swap: input is blocked while a turn is played");
    EXPECT_TRUE(Settle());
    EXPECT_EQ(lm->moveID, 1);
    EXPECT_EQ(LevelManager::Score, 30);
    EXPECT_EQ(turnEndCount, 1);
    EXPECT_EQ(winLoseCount, 1);
    const auto dump = Core::LevelSnapshot();
    EXPECT_EQ(dump["state"], "Playing");
    EXPECT_EQ(dump["score"], 30);
    EXPECT_EQ(dump["limit"], 24);
    EXPECT_EQ(dump["dragBlocked"], false);
    EXPECT_EQ(dump["findMatchesStarted"], false);
    lm->gameStatus(GameState::Pause);
    EXPECT_FALSE(Core::SwapByCoordinates(0, 1, 0, 2, error));
    EXPECT_EQ(error, "swap: the level is not in play (state Pause)");
}

// Each piece is drawn on the square it stands on.
::testing::AssertionResult DrawnWhereTheyStand(const FieldBoard& board) {
    for (Square* s : board.GetSquares()) {
        const Item* it = s->item();
        if (!it) continue;
        const auto p = it->transform()->position();
        const auto q = s->GetPosition();
        if (std::abs(p.x - q.x) > 1e-3f || std::abs(p.y - q.y) > 1e-3f)
            return ::testing::AssertionFailure() << "the piece of (" << s->col << "," << s->row << ") is drawn at (" << p.x
                                                 << "," << p.y << "), its square is at (" << q.x << "," << q.y << ")";
    }
    return ::testing::AssertionSuccess();
}

// The square under the partner empties while the pair moves, and the swap matches nothing: the
// pair goes back to its own squares and only then do the pieces fall. A partner that fell away
// mid-swap used to hand the dragged piece its new square, drawn where it came from, and it never
// fell again: the square under it stayed empty and the turn never ended.
TEST_F(TurnTest, ASwapSentBackWhileTheSquareBelowEmptiesKeepsEachPieceOnItsSquare) {
    BuildTurn({"1 2", "3 4", "2 1"});
    Item* dragged = ItemAt(0, 0);
    Item* partner = ItemAt(1, 0);
    std::string error;
    ASSERT_TRUE(Core::SwapByCoordinates(0, 0, 1, 0, error)) << error;
    ItemAt(0, 1)->DestroyItem();
    EXPECT_TRUE(Settle());
    EXPECT_EQ(lm->moveID, 0);
    EXPECT_EQ(ItemAt(0, 1), dragged);  // back on its column, one square down
    EXPECT_EQ(ItemAt(1, 0), partner);
    EXPECT_TRUE(DrawnWhereTheyStand(*board));
    // Whatever stands in column 0 falls when the bottom piece goes.
    ItemAt(0, 2)->DestroyItem();
    EXPECT_TRUE(Settle());
    EXPECT_TRUE(board->GetEmptySquares().empty());
    EXPECT_TRUE(DrawnWhereTheyStand(*board));
}

// A player swaps as soon as a fall has landed, while the landed piece still waits to look for a
// match around it, and the swap lines up three with it: the match is the swap's, so the move counts.
TEST_F(TurnTest, ASwapMadeJustAfterALandingMatchingTheLandedPieceSpendsItsMove) {
    BuildTurn({"1 2 4 2", "4 1 3 1", "3 4 2 4"});
    Item* lander = ItemAt(0, 0);
    const int limitBefore = lm->levelData->limit;
    ItemAt(0, 1)->DestroyItem();
    ASSERT_TRUE(engine.RunUntil([&] { return ItemAt(0, 1) == lander && Quiet(); }, 2.0f));
    std::string error;
    ASSERT_TRUE(Core::SwapByCoordinates(2, 1, 3, 1, error)) << error;
    EXPECT_TRUE(Settle());
    EXPECT_EQ(lm->moveID, 1);
    EXPECT_EQ(lm->levelData->limit, limitBefore - 1);
    EXPECT_TRUE(DrawnWhereTheyStand(*board));
}

// On a time level a swap may start while another still moves its pieces (input is free again as
// soon as a refused swap has gone back): a piece of the moving pair is never taken into it.
TEST_F(TurnTest, APieceStillMovedByASwapTakesPartInNoOther) {
    BuildTurn({"1 2 3", "2 3 1", "3 1 2"});
    Item* dragged = ItemAt(0, 0);
    Item* partner = ItemAt(1, 0);
    std::string error;
    ASSERT_TRUE(Core::SwapByCoordinates(0, 0, 1, 0, error)) << error;
    engine.RunFrames(3);
    lm->DragBlocked(false);
    EXPECT_FALSE(Core::SwapByCoordinates(0, 1, 0, 0, error));
    EXPECT_FALSE(Core::SwapByCoordinates(1, 0, 2, 0, error));
    EXPECT_TRUE(engine.RunUntil([&] { return !dragged->swapping() && !partner->swapping(); }, 2.0f));
    EXPECT_TRUE(Settle());
    EXPECT_EQ(ItemAt(0, 0), dragged);
    EXPECT_EQ(ItemAt(1, 0), partner);
    EXPECT_TRUE(DrawnWhereTheyStand(*board));
}

// The partner lines up four of the colour the ingredient shows: the partner becomes the striped
// piece. The ingredient took it before, was replaced by it and left the board uncounted, so a
// level that needs it could never be won.
TEST_F(TurnTest, ASwapsBonusGoesToAPieceOfTheMatchNeverToTheIngredientBesideIt) {
    BuildTurn({"1 0 I0 0 0", "2 3 0 4 1", "3 4 1 2 3"});
    const engine::Handle<Item> ingredient(ItemAt(2, 0));
    const engine::Handle<Item> partner(ItemAt(2, 1));
    ASSERT_EQ(ingredient->currentType, ItemsTypes::INGREDIENT);
    ASSERT_EQ(ingredient->color(), partner->color());
    std::string error;
    ASSERT_TRUE(Core::SwapByCoordinates(2, 0, 2, 1, error)) << error;
    EXPECT_TRUE(Settle());
    EXPECT_EQ(lm->moveID, 1);
    ASSERT_TRUE(ingredient.alive());
    EXPECT_EQ(ingredient->currentType, ItemsTypes::INGREDIENT);
    EXPECT_EQ(ItemAt(2, 1), ingredient.get());
    EXPECT_EQ(ItemAt(2, 0)->currentType, ItemsTypes::VERTICAL_STRIPED);
}

// A bonus pair that waits for another effect to end (here a package holding the falls) and
// loses its partner to that effect: the survivor must not keep holding the falls for good.
TEST_F(TurnTest, ABonusPairWhosePartnerAnotherBlastTookHoldsNoFalls) {
    BuildTurn({"4 1 4 1 3", "1 3 1 3 4", "3 2 4 1 3", "2 4 1 3 1", "2p 0h 1v 4 3"});
    const engine::Handle<Item> survivor(ItemAt(1, 4));
    std::string error;
    // Column 0 matches with the package, which holds the falls until it has gone off.
    ASSERT_TRUE(Core::SwapByCoordinates(0, 2, 1, 2, error)) << error;
    ASSERT_TRUE(engine.RunUntil([this] { return lm->StopFall(); }, 2.0f));
    // The pair's partner lands beside the package and goes with its blast.
    lm->DragBlocked(false);
    ASSERT_TRUE(Core::SwapByCoordinates(1, 4, 2, 4, error)) << error;
    EXPECT_TRUE(Settle());
    EXPECT_TRUE(survivor.alive());
    EXPECT_FALSE(lm->StopFall());
    EXPECT_TRUE(board->GetEmptySquares().empty());
    EXPECT_TRUE(DrawnWhereTheyStand(*board));
}

// A finger on the board: the press finds the piece by its collider, the drag picks the direction.
TEST_F(TurnTest, DragWithThePointerSwapsThePieces) {
    auto& input = engine.AddModule<engine::InputModule>();
    engine.AddModule<engine::PhysicsModule>();
    BuildTurn(kSwapBoard);
    engine.RunFrames(1);
    Item* dragged = ItemAt(2, 0);
    Item* partner = ItemAt(3, 0);
    const auto from = dragged->transform()->position();
    const auto to = partner->transform()->position();
    input.Push({engine::PointerAction::Down, {from.x, from.y}});
    engine.RunFrames(1);
    EXPECT_TRUE(dragged->dragThis);
    EXPECT_EQ(lm->lastTouchedItem.get(), dragged);
    input.Push({engine::PointerAction::Move, {(from.x + to.x) / 2, from.y}});
    engine.RunFrames(1);
    EXPECT_TRUE(lm->DragBlocked());
    input.Push({engine::PointerAction::Up, {(from.x + to.x) / 2, from.y}});
    EXPECT_TRUE(Settle());
    EXPECT_EQ(lm->moveID, 1);
    EXPECT_EQ(LevelManager::Score, 30);
}

}  // namespace
}  // namespace gftest
