#include <set>

#include "match3/items/BonusFixture.h"
#include "match3/items/ItemMulticolor.h"
#include "match3/items/MarmaladeFly.h"
#include "match3/items/itemTimeBomb.h"
#include "match3/level/ItemForEditor.h"
#include "platform/render/TextMesh.h"

namespace gftest {
namespace {

TEST_F(BonusTest, StripedPieceClearsItsLine) {
    struct Case {
        const char* name;
        std::map<Cell, std::string> board;
        Cell striped;
        Cells cleared;
    };
    const Case cases[] = {
        {"horizontal", {{{2, 2}, "%h"}}, {2, 2}, Row(2, 5)},
        {"vertical", {{{2, 2}, "%v"}}, {2, 2}, Column(2, 5)},
        // Holes in the line are passed over and stay holes.
        {"horizontal over holes", {{{1, 3}, "%h"}, {{0, 3}, "X"}, {{3, 3}, "X"}}, {1, 3}, {{1, 3}, {2, 3}, {4, 3}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        BuildBonus(5, k.board);
        HoldFalls();
        ItemAt(k.striped.first, k.striped.second)->DestroyItem(true, true);
        ASSERT_TRUE(PlayOut());
        EXPECT_EQ(Cleared(), k.cleared);
        EXPECT_EQ(sounds->Count("strippedExplosion"), 1);
        for (const auto& [cell, token] : k.board) {
            if (token == "X") { EXPECT_TRUE(At(cell.first, cell.second)->IsNone()); }
        }
        ExpectSettledFull();
    }
}

TEST_F(BonusTest, StripedPieceInACageOnlyBreaksTheCage) {
    BuildBonus(5, {{{2, 2}, "W+%h"}});
    HoldFalls();
    Item* striped = ItemAt(2, 2);
    striped->DestroyItem(true, true);
    ASSERT_TRUE(PlayOut());
    EXPECT_TRUE(Cleared().empty());
    EXPECT_EQ(ItemAt(2, 2), striped);
    EXPECT_EQ(striped->currentType, ItemsTypes::HORIZONTAL_STRIPED);
    EXPECT_NE(At(2, 2)->type, SquareTypes::WireBlock);
    ExpectSettledFull();
}

TEST_F(BonusTest, PackageExplodesTheBlockAroundIt) {
    struct Case {
        const char* name;
        Cell package;
        Cells cleared;
    };
    const Case cases[] = {
        {"middle", {2, 2}, Block(1, 1, 3, 3)},
        // Positions outside the board are skipped.
        {"corner", {0, 0}, Block(0, 0, 1, 1)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        BuildBonus(5, {{k.package, "%p"}});
        HoldFalls();
        Item* package = ItemAt(k.package.first, k.package.second);
        package->DestroyItem(true, true);
        // The package sits on its square while it explodes, and is gone after its sequence.
        engine.RunFrames(10);
        EXPECT_EQ(ItemAt(k.package.first, k.package.second), package);
        ASSERT_TRUE(PlayOut());
        EXPECT_EQ(Cleared(), k.cleared);
        EXPECT_EQ(sounds->Count("destroyPackage"), 1);
        ExpectSettledFull();
    }
}

// Hit again and again while it explodes, a package still goes off once.
TEST_F(BonusTest, PackageNeverGoesOffTwice) {
    BuildBonus(5, {{{2, 2}, "%p"}, {{2, 1}, "%v"}});
    HoldFalls();
    Item* package = ItemAt(2, 2);
    ItemAt(2, 1)->DestroyItem(true, true);  // its column runs through the package
    engine.RunFrames(2);
    package->DestroyItem(true, true, package);
    engine.RunFrames(30);  // past the explosion, before the package leaves
    package->destroying = false;
    package->DestroyItem(true, true, ItemAt(0, 0));
    ASSERT_TRUE(PlayOut());
    EXPECT_EQ(sounds->Count("destroyPackage"), 1);
    EXPECT_EQ(Cleared(), Union(Column(2, 5), Block(1, 1, 3, 3)));
    ExpectSettledFull();
}

TEST_F(BonusTest, MulticolorAloneTakesTheColourOfWhatHitIt) {
    // The stripe in row 0 reaches the multicolor: every piece of the stripe's colour goes too.
    BuildBonus(7, {{{0, 0}, "%h"}, {{4, 0}, "M"}});
    const int colour = ItemAt(0, 0)->color();
    const Cells ofColour = SquaresOfColour(colour);
    HoldFalls();
    ItemAt(0, 0)->DestroyItem(true, true);
    ASSERT_TRUE(PlayOut());
    EXPECT_EQ(Cleared(), Union(Row(0, 7), ofColour));
    ExpectSettledFull();
}

TEST_F(BonusTest, MulticolorAloneWithoutCauseTakesARandomLevelColour) {
    BuildBonus(7, {{{3, 3}, "M"}});
    std::map<Cell, int> colours;
    for (Square* s : board->GetSquares()) colours[{s->col, s->row}] = s->item()->color();
    HoldFalls();
    ItemAt(3, 3)->DestroyItem(true, true);
    ASSERT_TRUE(PlayOut());
    const Cells empty = Cleared();
    ASSERT_GT(empty.size(), 1u);
    Cells others = empty;
    others.erase({3, 3});
    const int colour = colours[*others.begin()];
    EXPECT_GE(colour, 0);
    EXPECT_LT(colour, lm->levelData->colorLimit);
    Cells ofColour;
    for (const auto& [cell, c] : colours) {
        if (c == colour && cell != Cell{3, 3}) ofColour.insert(cell);
    }
    EXPECT_EQ(others, ofColour);
    ExpectSettledFull();
}

// A colour with nothing left of it: the multicolor still fades out and the turn ends.
TEST_F(BonusTest, MulticolorWithNothingOfItsColourFinishes) {
    BuildBonus(5, {{{2, 2}, "M"}});
    HoldFalls();
    auto* multi = ItemAt(2, 2)->GetComponent<Items::ItemMulticolor>();
    multi->DestroyColor(7);
    ASSERT_TRUE(PlayOut());
    EXPECT_EQ(Cleared(), (Cells{{2, 2}}));
    ExpectSettledFull();
}

TEST_F(BonusTest, MarmaladeAimsAtPresetTargetsFirst) {
    BuildBonus(5, {{{0, 0}, "%m"}});
    Level::ItemForEditor placed;
    placed.ItemType = ItemsTypes::MARMALADE;
    placed.TargetMarmaladePositions = {{4, 4}, {3, 4}};
    ItemAt(0, 0)->itemForEditor = &placed;
    HoldFalls();
    ItemAt(0, 0)->DestroyItem(true, true);
    ASSERT_TRUE(PlayOut());
    const Cells empty = Cleared();
    EXPECT_TRUE(Contains(empty, {{0, 0}, {4, 4}, {3, 4}}));
    EXPECT_EQ(empty.size(), 4u);  // the marmalade and one piece per part
    ExpectSettledFull();
}

TEST_F(BonusTest, MarmaladeAimsAtLonelyOrCagedPiecesFirst) {
    // (0,4) is cut off by holes; (4,0) sits in a cage.
    BuildBonus(5, {{{2, 2}, "%m"}, {{0, 3}, "X"}, {{1, 4}, "X"}, {{4, 0}, "W+%"}});
    HoldFalls();
    ItemAt(2, 2)->DestroyItem(true, true);
    ASSERT_TRUE(PlayOut());
    const Cells empty = Cleared();
    EXPECT_TRUE(empty.count({0, 4}));
    // The caged piece is reached too: its cage takes the blow and it stays.
    EXPECT_NE(At(4, 0)->type, SquareTypes::WireBlock);
    EXPECT_TRUE(empty.count({2, 2}));
    ExpectSettledFull();
}

// Fourth choice: the squares of the level's first square target (here sugar on two squares).
TEST_F(BonusTest, MarmaladeAimsAtTheFirstSquareTargetBeforeAnyOtherPiece) {
    BuildBonus(5, {{{1, 3}, "G+%"}, {{3, 1}, "G+%"}});
    auto sugar = AddCounter("SugarSquare", "Squares/sugar", 0);
    sugar->targetLevel.setCount = TargetScripts::SetCount::FromLevel;
    std::set<std::pair<int, int>> aimed;
    for (int i = 0; i < 20; ++i) {
        Item* target = Items::MarmaladeFly::FindTarget(board, false);
        ASSERT_NE(target, nullptr);
        aimed.insert({target->square->col, target->square->row});
    }
    EXPECT_EQ(aimed, (std::set<std::pair<int, int>>{{1, 3}, {3, 1}}));
}

// With nothing left to aim at, the parts land where they are and the marmalade finishes.
TEST_F(BonusTest, MarmaladeWithoutTargetsFinishes) {
    BuildBonus(3, {{{1, 1}, "%m"}});
    HoldFalls();
    for (Square* s : board->GetSquares()) {
        if (Item* it = s->item(); it && it->currentType == ItemsTypes::NONE) it->SetExplodable(false);
    }
    ItemAt(1, 1)->DestroyItem(true, true);
    ASSERT_TRUE(PlayOut(5.0f));
    EXPECT_EQ(Cleared(), (Cells{{1, 1}}));
    for (Square* s : board->GetSquares()) {
        if (Item* it = s->item()) it->SetExplodable(true);
    }
    ExpectSettledFull();
}

TEST_F(BonusTest, TimeBombCountsTurnEndsAndClearsOnlyItself) {
    BuildBonus(5, {{{2, 2}, "%t"}});
    Item* piece = ItemAt(2, 2);
    auto* bomb = piece->GetComponent<Items::itemTimeBomb>();
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->timer, board->fieldData.bombTimer);
    lm->FindMatches();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(bomb->timer, board->fieldData.bombTimer - 1);
    // Never below zero.
    bomb->timer = 1;
    for (int i = 0; i < 2; ++i) {
        lm->FindMatches();
        ASSERT_TRUE(Settle());
    }
    EXPECT_EQ(bomb->timer, 0);
    EXPECT_EQ(bomb->timerLabel->text, "0");

    HoldFalls();
    piece->DestroyItem(true, true);
    ASSERT_TRUE(PlayOut());
    EXPECT_EQ(Cleared(), (Cells{{2, 2}}));
    EXPECT_EQ(sounds->Count("explosion"), 1);
    ExpectSettledFull();
    // A bomb back in the pool no longer counts.
    const int left = bomb->timer;
    board->turn().turnEnded.Invoke();
    EXPECT_EQ(bomb->timer, left);
}

TEST_F(BonusTest, SpiralGoesWithDamageNextToIt) {
    BuildBonus(5, {{{2, 2}, "@"}});
    ASSERT_EQ(ItemAt(2, 2)->currentType, ItemsTypes::SPIRAL);
    HoldFalls();
    ItemAt(2, 1)->DestroyItem(true, true);
    ASSERT_TRUE(PlayOut());
    EXPECT_EQ(Cleared(), (Cells{{2, 1}, {2, 2}}));
    ExpectSettledFull();
}

}  // namespace
}  // namespace gftest

namespace gftest {
namespace {

// The settle loop retries destructions stuck for a second, but a piece whose effect still runs
// is left alone: retrying a striped piece would fire its line.
TEST_F(BonusTest, SettleLoopLeavesARunningEffectAlone) {
    BuildBonus(5, {{{2, 2}, "%h"}});
    Item* striped = ItemAt(2, 2);
    striped->destroying = true;
    striped->effectRunning = true;
    lm->FindMatches();
    engine.RunFrames(90);  // a second and a half of polling
    EXPECT_EQ(ItemAt(2, 2), striped);
    EXPECT_TRUE(Cleared().empty());
    EXPECT_EQ(sounds->Count("strippedExplosion"), 0);
    EXPECT_TRUE(lm->findMatchesStarted);  // the turn stays open while it runs
    striped->effectRunning = false;
    striped->StopDestroy();
    ExpectSettledFull();
}

}  // namespace
}  // namespace gftest
