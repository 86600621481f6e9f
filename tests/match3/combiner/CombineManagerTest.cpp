// The board scan and the swap-time search: which shapes match, what they clear, which bonus they form.
#include "CombinerFixture.h"

namespace gftest {
namespace {

// One board picture with exactly one match in it. The squares holding 0 serve as both input and
// expected result, so a new case must leave no stray 0 outside the shape and no line of three
// among the filler digits.
struct ShapeCase {
    const char* name;
    std::vector<std::string> rows;  // colour 0 is the shape, other digits break lines
    ItemsTypes kind;
    int cleared;  // distinct squares the match takes
};

// Builds the text for failure messages: each match's kind name followed by its distinct square
// count in brackets. An L of two lines of three shows [5] rather than [6], because the corner is
// counted once.
std::string Describe(const std::vector<Combine>& combines) {
    std::string out;
    for (const auto& c : combines) {
        out += std::string(Glintfield::Scripts::Items::ItemsTypesName(c.nextType)) + "[" +
               std::to_string(c.DistinctItems().size()) + "] ";
    }
    return out;
}

// The direction of a line of four decides its stripe: a row gives the vertical kind, a column the
// horizontal one. Where shapes overlap, the stronger line counts, so a T whose bar is five long
// forms the multicolor and still clears its stem: 5 + 3 - 1 = 7 squares.
TEST(BoardScan, ShapesFormTheirBonusKinds) {
    const std::vector<ShapeCase> cases{
        {"line of 3", {"0 0 0 1"}, ItemsTypes::NONE, 3},
        {"line of 4 in a row", {"1 0 0 0 0 1"}, ItemsTypes::VERTICAL_STRIPED, 4},
        {"line of 4 in a column", {"0", "0", "0", "0", "1"}, ItemsTypes::HORIZONTAL_STRIPED, 4},
        {"line of 5", {"0 0 0 0 0"}, ItemsTypes::MULTICOLOR, 5},
        {"L opening down-right", {"0 0 0", "0 1 1", "0 1 1"}, ItemsTypes::PACKAGE, 5},
        {"L opening down-left", {"0 0 0", "1 1 0", "1 1 0"}, ItemsTypes::PACKAGE, 5},
        {"L opening up-right", {"0 1 1", "0 1 1", "0 0 0"}, ItemsTypes::PACKAGE, 5},
        {"L opening up-left", {"1 1 0", "1 1 0", "0 0 0"}, ItemsTypes::PACKAGE, 5},
        {"T", {"0 0 0", "1 0 1", "1 0 1"}, ItemsTypes::PACKAGE, 5},
        {"T on its side", {"1 1 0", "0 0 0", "1 1 0"}, ItemsTypes::PACKAGE, 5},
        {"cross", {"1 0 1", "0 0 0", "1 0 1"}, ItemsTypes::PACKAGE, 5},
        {"L of 4 and 3", {"0 1 2", "0 2 1", "0 1 2", "0 0 0"}, ItemsTypes::PACKAGE, 6},
        {"T with a bar of 5", {"0 0 0 0 0", "1 1 0 1 1", "1 1 0 1 1"}, ItemsTypes::MULTICOLOR, 7},
    };
    for (const auto& c : cases) {
        CombineManager manager(ShippedLibrary());
        const auto combines = manager.GetCombines(Board(c.rows));
        // This has to be fatal, since the lines below index the first match. It also ends the
        // whole test, so the cases after a failing one do not run.
        ASSERT_EQ(combines.size(), 1u) << c.name << ": " << Describe(combines);
        EXPECT_EQ(combines[0].nextType, c.kind) << c.name;
        EXPECT_EQ(Cells(combines[0].items), Marked(c.rows, '0')) << c.name;
        // Cells() builds a set and so hides repeated squares. This count checks separately that
        // DistinctItems() drops the crossing piece's second entry.
        EXPECT_EQ(static_cast<int>(combines[0].DistinctItems().size()), c.cleared) << c.name;
        EXPECT_EQ(combines[0].color, 0) << c.name;
    }
}

// A merged match keeps the pieces of both lines as they were, so `items` may hold duplicates. Code
// that needs the number of squares must use DistinctItems(): here 3 + 3 gives 6 entries for 5
// squares.
TEST(BoardScan, CrossingLinesMergeWithTheCrossingPieceTwice) {
    CombineManager manager(ShippedLibrary());
    std::vector<Combine> found;
    // The optional second argument receives the lines as found before merging, which is why it
    // holds two entries while the result holds one.
    const auto combines = manager.GetCombines(Board({"0 0 0", "1 1 0", "1 1 0"}), &found);
    ASSERT_EQ(combines.size(), 1u);
    EXPECT_EQ(found.size(), 2u);  // the row and the column
    EXPECT_EQ(combines[0].items.size(), 6u);
    EXPECT_EQ(std::count(combines[0].items.begin(), combines[0].items.end(), Vector2Int{2, 0}), 2);
    EXPECT_EQ(combines[0].hCount, 3);
    EXPECT_EQ(combines[0].vCount, 3);
}

// Merging crossing lines does not depend on the shape library. The library only decides which
// bonus the merged match forms.
TEST(BoardScan, CrossingLinesClearTogetherWithoutAFittingShape) {
    // No shapes at all: every match is plain, and both lines of an L still clear.
    CombineManager manager;
    const std::vector<std::string> rows{"0 0 0", "1 1 0", "1 1 0"};
    const auto combines = manager.GetCombines(Board(rows));
    ASSERT_EQ(combines.size(), 1u);
    EXPECT_EQ(combines[0].nextType, ItemsTypes::NONE);
    EXPECT_EQ(Cells(combines[0].items), Marked(rows, '0'));
}

TEST(BoardScan, AThirdCrossingLineJoinsTheEarlierMerge) {
    // An H: one row crossed by two columns is one match, not a merge plus a copy of it.
    CombineManager manager(ShippedLibrary());
    const std::vector<std::string> rows{"0 1 0", "0 0 0", "0 1 0"};
    // The row shares one square with each column, so the three lines of three cover 9 - 2 = 7
    // squares. If the second column were merged with the bare row instead of the earlier merge,
    // two overlapping matches would come back.
    const auto combines = manager.GetCombines(Board(rows));
    ASSERT_EQ(combines.size(), 1u) << Describe(combines);
    EXPECT_EQ(Cells(combines[0].items), Marked(rows, '0'));
    EXPECT_EQ(combines[0].nextType, ItemsTypes::PACKAGE);
}

TEST(BoardScan, SeparateMatchesComeInScanOrder) {
    CombineManager manager(ShippedLibrary());
    // The column of 0s starts at row 1, below the row of 1s, so the two lines share no square and
    // stay separate matches.
    const auto combines = manager.GetCombines(Board({"1 1 1 1 2", "0 2 3 4 5", "0 3 4 5 3", "0 4 5 3 4"}));
    ASSERT_EQ(combines.size(), 2u);
    EXPECT_EQ(combines[0].color, 1);  // the row pass comes first
    EXPECT_EQ(combines[0].nextType, ItemsTypes::VERTICAL_STRIPED);
    EXPECT_EQ(combines[1].color, 0);
    EXPECT_EQ(combines[1].nextType, ItemsTypes::NONE);
}

TEST(BoardScan, LongLinesAreComparedInsideTheWindow) {
    // Six in a row: the five inside the window from the first piece form the multicolor.
    CombineManager manager(ShippedLibrary());
    const auto combines = manager.GetCombines(Board({"0 0 0 0 0 0"}));
    ASSERT_EQ(combines.size(), 1u);
    EXPECT_EQ(combines[0].nextType, ItemsTypes::MULTICOLOR);
    // The sixth piece at (5, 0) is not part of the match, although it has the same colour and
    // touches the line.
    EXPECT_EQ(Cells(combines[0].items), (CellSet{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));
}

// Each blocker leaves runs shorter than three. In the five-wide pictures it splits the row into
// two pairs, the opposite flows do the same with four pieces, and the last three cases take one
// piece out of a line of exactly three.
TEST(BoardScan, PiecesThatCannotMatchBreakLines) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        // Alters the board after parsing, for piece states set on the view itself; null when the
        // picture alone describes the case.
        void (*change)(GridBoardView&);
    };
    const std::vector<Case> cases{
        {"hole", {"0 0 X 0 0"}, nullptr},
        {"empty square", {"0 0 . 0 0"}, nullptr},
        {"multicolor", {"0 0 M 0 0"}, nullptr},
        {"ingredient", {"0 0 I0 0 0"}, nullptr},
        {"border between opposite flows", {"0 0+> 0+< 0"}, nullptr},
        {"falling piece", {"0 0 0 1"}, [](GridBoardView& v) { v.At({1, 0})->piece->falling = true; }},
        {"destroying piece", {"0 0 0 1"}, [](GridBoardView& v) { v.At({2, 0})->piece->destroying = true; }},
        {"piece that is not combinable", {"0 0 0 1"}, [](GridBoardView& v) { v.At({0, 0})->piece->combinable = false; }},
    };
    for (const auto& c : cases) {
        auto view = Board(c.rows);
        if (c.change) c.change(view);
        CombineManager manager(ShippedLibrary());
        EXPECT_TRUE(manager.GetCombines(view).empty()) << c.name;
    }
    // Bonus pieces of the colour match like simple ones; a piece under a wire too.
    CombineManager manager(ShippedLibrary());
    EXPECT_EQ(manager.GetCombines(Board({"0 0h W+0 1"})).size(), 1u);
}

// The search collects the group connected to the start square, but being connected is not enough.
// Four pieces in an S hold neither a line of three nor a 2 x 2 block and give nothing, and pieces
// outside the chosen shape are left out, such as the bend below a line of three.
TEST(SwapTimeSearch, GroupsFormShapesOrNothing) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;  // the search starts at the square marked by its colour 0 at (0, 0)
        ItemsTypes kind;
        // Left empty when the search must find no match at all; `kind` is then not checked.
        CellSet cleared;
    };
    const std::vector<Case> cases{
        {"line of 3", {"0 0 0"}, ItemsTypes::NONE, {{0, 0}, {1, 0}, {2, 0}}},
        {"2 x 2 block", {"0 0", "0 0"}, ItemsTypes::MARMALADE, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {"2 x 2 block and one more", {"0 0 0", "0 0 1"}, ItemsTypes::MARMALADE, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {"S of four", {"0 0 1", "1 0 0"}, ItemsTypes::NONE, {}},
        {"pair", {"0 0 1"}, ItemsTypes::NONE, {}},
        {"L", {"0 1 1", "0 1 1", "0 0 0"}, ItemsTypes::PACKAGE, {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}},
        {"line of 3 and a bend", {"0 0 0", "1 1 0"}, ItemsTypes::NONE, {{0, 0}, {1, 0}, {2, 0}}},
    };
    for (const auto& c : cases) {
        CombineManager manager(ShippedLibrary());
        const auto combines = manager.GetMatchesAround(Board(c.rows), {0, 0});
        if (c.cleared.empty()) {
            EXPECT_TRUE(combines.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(combines.size(), 1u) << c.name;
        EXPECT_EQ(combines[0].nextType, c.kind) << c.name;
        EXPECT_EQ(Cells(combines[0].items), c.cleared) << c.name;
    }
}

// Passing true as the third argument limits the group to pieces marked justCreated. The same row
// then counts as three pieces, a plain match, instead of the four that form a stripe.
TEST(SwapTimeSearch, LandingPiecesJoinOnlyOtherNewPieces) {
    auto view = Board({"0 0 0 0"});
    for (int c : {0, 1, 2}) view.At({c, 0})->piece->justCreated = true;
    CombineManager manager(ShippedLibrary());
    const auto onlyNew = manager.GetMatchesAround(view, {0, 0}, true);
    ASSERT_EQ(onlyNew.size(), 1u);
    EXPECT_EQ(onlyNew[0].nextType, ItemsTypes::NONE);  // the fourth piece is not new
    const auto all = manager.GetMatchesAround(view, {0, 0});
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].nextType, ItemsTypes::VERTICAL_STRIPED);
}

// AddingItem keeps the counters up to date piece by piece, while ConvertToCombine replaces the
// pieces and counts again. The recount depends on the group's outline: unequal numbers of columns
// and rows are used directly, equal ones give way to the longest row and column.
TEST(CombineCounting, CountersFollowRunsAndRecountFromScratch) {
    Combine row;
    for (int c = 0; c < 4; ++c) row.AddingItem({c, 2}, 0);
    EXPECT_EQ(row.hCount, 4);
    EXPECT_EQ(row.vCount, 1);
    Combine column;
    for (int r = 0; r < 3; ++r) column.AddingItem({1, r}, 0);
    EXPECT_EQ(column.hCount, 1);
    EXPECT_EQ(column.vCount, 3);
    Combine square;
    square.ConvertToCombine({{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}, 0);
    EXPECT_EQ(square.hCount, 2);  // 2 columns, 3 rows: distinct counts
    EXPECT_EQ(square.vCount, 3);
    Combine l;
    l.ConvertToCombine({{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}, 0);
    EXPECT_EQ(l.hCount, 3);  // as many columns as rows: longest row and column
    EXPECT_EQ(l.vCount, 3);
    Combine unchanged = l;
    // An empty group leaves the match as it was instead of clearing it.
    unchanged.ConvertToCombine({}, 0);
    EXPECT_EQ(unchanged.items.size(), l.items.size());
}

}  // namespace
}  // namespace gftest
