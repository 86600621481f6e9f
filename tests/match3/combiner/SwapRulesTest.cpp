// Which swaps stand and which piece receives the bonus a swap forms.
#include "CombinerFixture.h"
#include "match3/combiner/BonusPlacement.h"
#include "match3/combiner/SwapRules.h"
#include "platform/engine/Random.h"

namespace gftest {
namespace {

// Every piece gets colour 0, so the outcomes in the table below can only come from the kinds, the
// two flags and the two booleans passed beside them. The defaults describe an ordinary piece that
// may match and may pair with a bonus piece.
PieceView Piece(ItemsTypes kind, bool combinableWithBonus = true, bool combinable = true) {
    PieceView p;
    p.color = 0;
    p.kind = kind;
    p.combinable = combinable;
    p.combinableWithBonus = combinableWithBonus;
    return p;
}

TEST(SwapRules, WhichPairsStand) {
    const auto simple = Piece(ItemsTypes::NONE);
    const auto striped = Piece(ItemsTypes::HORIZONTAL_STRIPED);
    const auto package = Piece(ItemsTypes::PACKAGE);
    const auto multicolor = Piece(ItemsTypes::MULTICOLOR);
    const auto ingredient = Piece(ItemsTypes::INGREDIENT, false, false);
    const auto spiral = Piece(ItemsTypes::SPIRAL, false, false);
    const auto bomb = Piece(ItemsTypes::TimeBomb);
    const auto shy = Piece(ItemsTypes::NONE, false);  // refuses bonus partners
    struct Case {
        const char* name;
        PieceView a, b;
        // The first two are inputs: whether the swap forms a match, and whether it is made as a
        // free move. The last is the expected verdict. A free move lets a plain swap stand without
        // a match, yet it does not rescue a bonus piece beside one that refuses bonus partners;
        // there only a match does.
        bool combines, freeMove, stands;
    };
    const std::vector<Case> cases{
        {"plain swap without a match", simple, simple, false, false, false},
        {"plain swap with a match", simple, simple, true, false, true},
        {"free move without a match", simple, simple, false, true, true},
        {"two bonus pieces", striped, package, false, false, true},
        {"multicolor with a simple piece", multicolor, simple, false, false, true},
        {"two multicolors", multicolor, multicolor, false, false, true},
        {"multicolor with an ingredient", multicolor, ingredient, false, false, false},
        {"ingredient with a multicolor", ingredient, multicolor, true, false, false},
        {"multicolor with a spiral", spiral, multicolor, false, false, false},
        {"two time bombs without a match", bomb, bomb, false, false, false},
        {"two time bombs with a match", bomb, bomb, true, false, true},
        {"bonus piece with one that refuses bonus partners", striped, shy, false, true, false},
        {"the same with a match", striped, shy, true, false, true},
        {"bonus piece with a simple piece", striped, simple, false, false, false},
        {"ingredient with a striped piece", ingredient, striped, false, false, false},
    };
    for (const auto& c : cases) {
        // The case name is streamed into the failure message, because the loop runs on after a
        // failed expectation and the values alone would not tell which row broke.
        EXPECT_EQ(SwapRules::IsSwapValid(c.a, c.b, c.combines, c.freeMove), c.stands) << c.name;
    }
    EXPECT_TRUE(SwapRules::IsSwitchBonus(multicolor, ingredient));  // classified, then refused above
    // A single bonus piece beside an ordinary or uncombinable one is no bonus swap, which agrees
    // with the striped rows above: without a match they do not stand.
    EXPECT_FALSE(SwapRules::IsSwitchBonus(striped, simple));
    EXPECT_FALSE(SwapRules::IsSwitchBonus(striped, ingredient));
}

TEST(SwapRules, TryingASwapOnTheBoard) {
    CombineManager manager(ShippedLibrary());
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        Vector2Int from, step;
        // The two answers differ: a swap is possible when nothing on the two cells blocks it, and
        // it stands only when it also achieves something. "0 1 2 3" can be swapped but makes no
        // line, so it is possible and does not stand.
        bool possible, stands;
    };
    const std::vector<Case> cases{
        {"makes a line", {"0 0 1 0"}, {3, 0}, {-1, 0}, true, true},
        {"makes nothing", {"0 1 2 3"}, {3, 0}, {-1, 0}, true, false},
        {"dragged piece under a wire", {"0 0 1 W+0"}, {3, 0}, {-1, 0}, false, false},
        {"partner under a wire", {"0 0 W+1 0"}, {3, 0}, {-1, 0}, false, false},
        {"partner is a solid block", {"0 0 S 0"}, {3, 0}, {-1, 0}, false, false},
        {"across a border", {"0 0 1+> 0+<"}, {3, 0}, {-1, 0}, false, false},
        {"into a hole", {"0 0 X 0"}, {3, 0}, {-1, 0}, false, false},
        {"two striped pieces", {"1 0h 2v 3"}, {1, 0}, {1, 0}, true, true},
    };
    for (const auto& c : cases) {
        // Each case gets a freshly built board. In the first, stepping left from (3, 0) turns 0 0
        // 1 0 into 0 0 0 1, a line of three.
        const auto outcome = SwapRules::Try(Board(c.rows), manager, c.from, c.step);
        EXPECT_EQ(outcome.possible, c.possible) << c.name;
        EXPECT_EQ(outcome.stands, c.stands) << c.name;
    }
}

TEST(BonusPlacement, TheSwappedPieceOfTheMatchColourReceivesTheBonus) {
    CombineManager manager(ShippedLibrary());
    // Dragging the 0 at (1, 1) up makes a row of four 0s: the dragged piece gets the stripe.
    const auto up = SwapRules::Try(Board({"0 1 0 0", "2 0 3 4"}), manager, {1, 1}, {0, -1});
    ASSERT_TRUE(up.stands);
    ASSERT_EQ(up.bonuses.size(), 1u);
    // The swap turns the top row into 0 0 0 0, and the mark lies at (1, 0), where the dragged
    // piece ends up, not at (1, 1), where it started.
    EXPECT_EQ(up.bonuses[0], (BonusMark{{1, 0}, ItemsTypes::VERTICAL_STRIPED}));
    // Dragging the 1 down instead: the partner (the 0 now on top) makes it and gets it.
    const auto down = SwapRules::Try(Board({"0 1 0 0", "2 0 3 4"}), manager, {1, 0}, {0, 1});
    ASSERT_TRUE(down.stands);
    ASSERT_EQ(down.bonuses.size(), 1u);
    EXPECT_EQ(down.bonuses[0], (BonusMark{{1, 0}, ItemsTypes::VERTICAL_STRIPED}));
    // Both pieces of one colour in the bonus match: the dragged one.
    Combine both;
    both.ConvertToCombine({{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 0);
    both.nextType = ItemsTypes::VERTICAL_STRIPED;
    // The dragged piece comes first and its partner second, each as the cell it ends on and its
    // colour. Both qualify here, so the order of the arguments decides.
    const auto marks = BonusPlacement::OnSwap({both}, {{2, 0}, 0}, {{1, 0}, 0});
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].cell, (Vector2Int{2, 0}));
    // A plain match forms nothing.
    Combine plain;
    plain.ConvertToCombine({{0, 0}, {1, 0}, {2, 0}}, 0);
    // With three cells and no nextType set there is no bonus to place, although the dragged piece
    // stands in the match.
    EXPECT_TRUE(BonusPlacement::OnSwap({plain}, {{0, 0}, 0}, {{0, 1}, 1}).empty());
}

TEST(BonusPlacement, LandingAndScanChoices) {
    Combine line;
    line.ConvertToCombine({{0, 3}, {1, 3}, {2, 3}, {3, 3}}, 2);
    line.nextType = ItemsTypes::VERTICAL_STRIPED;
    // The landing cell (2, 3) belongs to the line in row 3, so it takes the bonus; (5, 5) below
    // lies outside the line and gets nothing.
    const auto landed = BonusPlacement::OnLanding({line}, {2, 3});
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_EQ(landed[0].cell, (Vector2Int{2, 3}));
    EXPECT_TRUE(BonusPlacement::OnLanding({line}, {5, 5}).empty());
    engine::Random::InitState(3);
    // The drawn cell is random, so the test checks only that it belongs to the line, over twenty
    // draws from a fixed seed.
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(line.Contains(*BonusPlacement::DrawPiece(line)));
    // An empty match has no cell to draw, and the result is an empty optional, so callers must
    // test it before reading the cell.
    EXPECT_FALSE(BonusPlacement::DrawPiece(Combine{}).has_value());
}

TEST(BonusPlacement, MarkedScanPrefersTheLastSwapsPieces) {
    CombineManager manager(ShippedLibrary());
    const auto view = Board({"1 1 1 1", "2 3 4 5"});
    engine::Random::InitState(5);
    for (int i = 0; i < 10; ++i) {
        // The dragged piece has the match's colour and stands in it.
        const auto dragged = manager.GetCombinedItems(view, true, {Vector2Int{2, 0}, Vector2Int{2, 1}});
        ASSERT_EQ(dragged.bonuses.size(), 1u);
        EXPECT_EQ(dragged.bonuses[0], (BonusMark{{2, 0}, ItemsTypes::VERTICAL_STRIPED}));
        // The dragged piece is elsewhere with another colour: the partner, which is in the match.
        const auto partner = manager.GetCombinedItems(view, true, {Vector2Int{2, 1}, Vector2Int{1, 0}});
        EXPECT_EQ(partner.bonuses[0].cell, (Vector2Int{1, 0}));
        // Neither in the match: a random piece of it.
        const auto random = manager.GetCombinedItems(view, true, {Vector2Int{0, 1}, Vector2Int{1, 1}});
        // The four 1s fill row 0, so any column is a right answer and only the row can be checked.
        EXPECT_EQ(random.bonuses[0].cell.y, 0);
    }
    // Without marking, the scan still finds the match but assigns no bonus.
    const auto unmarked = manager.GetCombinedItems(view, false);
    EXPECT_EQ(unmarked.items.size(), 1u);
    EXPECT_TRUE(unmarked.bonuses.empty());
}

}  // namespace
}  // namespace gftest
