// The hint search: every candidate shape in its order, what blocks a move, boards without moves,
// and the moves it hints really make matches.
#include "match3/combiner/SwapRules.h"
#include "match3/level/Directions.h"
#include "match3/targets/HintSearch.h"
#include "../combiner/CombinerFixture.h"

namespace gftest {
namespace {

using Glintfield::Scripts::Level::Directions;
using Glintfield::Scripts::System::CombineType;
using Glintfield::Scripts::System::Hint;
using Glintfield::Scripts::System::HintSearch;

// Callers pass 2 for the boards of Around, which hold colours 0 and 1, and 6 for pictures with the
// digits 0 to 5.
HintSearch::Options Colours(int n) {
    HintSearch::Options o;
    o.colorCount = n;
    return o;
}

// An empty 7 x 7 board with a piece of colour 1 on T = (3, 3) and pieces of colour 0 at offsets.
GridBoardView Around(const std::vector<Vector2Int>& offsets) {
    // T is in the centre, so offsets up to 3 either way stay on the board. It needs a piece of its
    // own, because a mover cannot swap into a square without one.
    GridBoardView view(7, 7);
    view.SetColor({3, 3}, 1);
    for (const auto& o : offsets) view.SetColor({3 + o.x, 3 + o.y}, 0);
    return view;
}

// World y points up while rows are counted downwards, so the sign of y flips: Up, (0, 1), becomes
// the grid step (0, -1).
Vector2Int Step(engine::Vector2 world) { return {static_cast<int>(world.x), -static_cast<int>(world.y)}; }

// The hinted move, made on the board, stands and makes a match.
void ExpectRealMove(const IBoardView& view, const Hint& hint, const std::string& name) {
    CombineManager manager(ShippedLibrary());
    const auto outcome = SwapRules::Try(view, manager, hint.tipItem, Step(hint.vDirection));
    EXPECT_TRUE(outcome.stands) << name;
    // Only these kinds promise a match of equal pieces. For a bonus pair or a multicolor it is
    // enough that the swap stands.
    if (hint.kind == Hint::Kind::Line || hint.kind == Hint::Kind::Square || hint.kind == Hint::Kind::Cross) {
        EXPECT_FALSE(outcome.combines.empty()) << name;
    }
}

// Each row holds the moving piece and two resting ones as offsets from T. The board contains
// nothing else of colour 0, so a wrong or missing candidate cannot be hidden by another move.
TEST(HintSearch, EachLineCandidateInItsRow) {
    struct Row {
        Vector2Int mover, a, b;
        engine::Vector2 move;
    };
    // In the first row the mover starts at (3, 4), below T, and goes up to (3, 3), where it
    // completes a line with (2, 3) and (1, 3). The order of the rows is part of the test.
    const std::vector<Row> table{
        {{0, 1}, {-1, 0}, {-2, 0}, Directions::Up},   {{0, -1}, {-1, 0}, {-2, 0}, Directions::Down},
        {{0, 1}, {1, 0}, {2, 0}, Directions::Up},     {{0, -1}, {1, 0}, {2, 0}, Directions::Down},
        {{1, 0}, {0, -1}, {0, -2}, Directions::Left}, {{1, 0}, {0, 1}, {0, 2}, Directions::Left},
        {{-1, 0}, {0, -1}, {0, -2}, Directions::Right}, {{-1, 0}, {0, 1}, {0, 2}, Directions::Right},
        {{-1, 0}, {1, 0}, {2, 0}, Directions::Right}, {{1, 0}, {-1, 0}, {-2, 0}, Directions::Left},
        {{0, -1}, {0, 1}, {0, 2}, Directions::Down},  {{0, 1}, {0, -1}, {0, -2}, Directions::Up},
    };
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto& row = table[i];
        const auto view = Around({row.mover, row.a, row.b});
        const auto hint = HintSearch::Find(view, Colours(2));
        // The assertion leaves the test on an empty result, which must not be dereferenced below.
        ASSERT_TRUE(hint) << "line " << i + 1;
        EXPECT_EQ(hint->kind, Hint::Kind::Line) << "line " << i + 1;
        // Candidates are numbered from 1 in table order, so moving a row changes the number it
        // expects.
        EXPECT_EQ(hint->candidate, static_cast<int>(i) + 1);
        EXPECT_EQ(hint->tipItem, (Vector2Int{3 + row.mover.x, 3 + row.mover.y}));
        EXPECT_EQ(hint->pieces.size(), 3u);
        EXPECT_EQ(hint->vDirection, row.move) << "line " << i + 1;
        // Line hints carry LShape whether the line is a row or a column; the cross hints in a
        // later test carry VShape.
        EXPECT_EQ(hint->combineType, CombineType::LShape);
        ExpectRealMove(view, *hint, "line " + std::to_string(i + 1));
    }
}

// T is the missing corner of a 2 x 2 block. The rows go round it in pairs, with the block to the
// upper left, upper right, lower right and lower left, and in each pair the fourth piece comes
// from either of the two sides outside the block.
TEST(HintSearch, EachSquareCandidateInItsRowFormsAMarmalade) {
    struct Row {
        std::vector<Vector2Int> fixed;
        Vector2Int mover;
        engine::Vector2 move;
    };
    const std::vector<Row> table{
        {{{-1, -1}, {0, -1}, {-1, 0}}, {0, 1}, Directions::Up},
        {{{-1, -1}, {0, -1}, {-1, 0}}, {1, 0}, Directions::Left},
        {{{0, -1}, {1, -1}, {1, 0}}, {0, 1}, Directions::Up},
        {{{0, -1}, {1, -1}, {1, 0}}, {-1, 0}, Directions::Right},
        {{{1, 0}, {0, 1}, {1, 1}}, {-1, 0}, Directions::Right},
        {{{1, 0}, {0, 1}, {1, 1}}, {0, -1}, Directions::Down},
        {{{-1, 0}, {-1, 1}, {0, 1}}, {0, -1}, Directions::Down},
        {{{-1, 0}, {-1, 1}, {0, 1}}, {1, 0}, Directions::Left},
    };
    for (std::size_t i = 0; i < table.size(); ++i) {
        auto offsets = table[i].fixed;
        offsets.push_back(table[i].mover);
        const auto view = Around(offsets);
        const auto hint = HintSearch::Find(view, Colours(2));
        ASSERT_TRUE(hint) << "square " << i + 1;
        // The first row also has pieces above, below and left of T, which is the cross shape of
        // the next test. Expecting Square here fixes that squares are tried before crosses.
        EXPECT_EQ(hint->kind, Hint::Kind::Square) << "square " << i + 1;
        EXPECT_EQ(hint->candidate, static_cast<int>(i) + 1);
        EXPECT_EQ(hint->tipItem, (Vector2Int{3 + table[i].mover.x, 3 + table[i].mover.y}));
        EXPECT_EQ(hint->pieces.size(), 4u);
        EXPECT_EQ(hint->vDirection, table[i].move);
        // The library turns the square the move makes into a marmalade.
        CombineManager manager(ShippedLibrary());
        const auto outcome = SwapRules::Try(view, manager, hint->tipItem, Step(hint->vDirection));
        // Exactly one combine: the four pieces must not be split or reported a second time as
        // something smaller.
        ASSERT_EQ(outcome.combines.size(), 1u) << "square " << i + 1;
        EXPECT_EQ(outcome.combines[0].nextType, ItemsTypes::MARMALADE) << "square " << i + 1;
    }
}

TEST(HintSearch, CrossBonusPairAndMulticolorCandidates) {
    // Pieces above, below and left of T: the left one moves right into the middle of a column.
    const auto cross = Around({{0, -1}, {0, 1}, {-1, 0}});
    // No line candidate fits, since each of those needs two pieces in a row on one side of T and
    // here there is a single one on either side.
    auto hint = HintSearch::Find(cross, Colours(2));
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->kind, Hint::Kind::Cross);
    EXPECT_EQ(hint->combineType, CombineType::VShape);
    EXPECT_EQ(hint->tipItem, (Vector2Int{2, 3}));
    EXPECT_EQ(hint->vDirection, Directions::Right);
    ExpectRealMove(cross, *hint, "cross");
    // Left, right and below: the lower one moves up.
    const auto crossUp = Around({{-1, 0}, {1, 0}, {0, 1}});
    hint = HintSearch::Find(crossUp, Colours(2));
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->tipItem, (Vector2Int{3, 4}));
    EXPECT_EQ(hint->vDirection, Directions::Up);

    // Two bonus pieces side by side and no ordinary move.
    const auto pair = Board({"1 2 3", "4 0h 5", "3 0p 1"});
    hint = HintSearch::Find(pair, Colours(6));
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->kind, Hint::Kind::BonusPair);
    // The tip is the upper bonus piece, 0h; its partner 0p lies in the row below.
    EXPECT_EQ(hint->tipItem, (Vector2Int{1, 1}));
    EXPECT_EQ(hint->vDirection, Directions::Down);  // the first neighbour listed is the one below
    ExpectRealMove(pair, *hint, "bonus pair");

    // A multicolor that can swap with anything: never a board without moves.
    const auto multicolor = Board({"1 2 3", "4 M 5", "3 0 1"});
    hint = HintSearch::Find(multicolor, Colours(6));
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->kind, Hint::Kind::Multicolor);
    EXPECT_EQ(hint->tipItem, (Vector2Int{1, 2}));  // the neighbour comes first
    EXPECT_EQ(hint->pieces.back(), (Vector2Int{1, 1}));
    EXPECT_EQ(hint->vDirection, Directions::Up);
    ExpectRealMove(multicolor, *hint, "multicolor");
    // ... except with pieces it may not swap with.
    EXPECT_FALSE(HintSearch::Find(Board({"X I0 X", "X M @", "X X X"}), Colours(6)));
}

TEST(HintSearch, OrderColoursFirstThenColumnsThenTheTable) {
    // A move of colour 1 in column 0 and one of colour 0 further right: colour 0 wins.
    const auto colours = Board({"1 2 0 0 3", "2 1 4 5 0", "1 3 5 4 2"});
    // Colour 1 could move (1, 1) left to fill column 0, and colour 0 could move (4, 1) up to end
    // the line in the top row. A search that went through columns before colours would answer 1.
    auto hint = HintSearch::Find(colours, Colours(6));
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->color, 0);
    // On one square a line candidate comes before a square candidate.
    auto both = Around({{-1, 0}, {-2, 0}, {0, 1}, {-1, 1}});
    hint = HintSearch::Find(both, Colours(2));
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->kind, Hint::Kind::Line);
}

TEST(HintSearch, BoardsWithoutMoves) {
    // The 2 x 2 board has two pieces of each colour, too few for a line or a square. X is a hole,
    // so the last board has nothing to move.
    const std::vector<std::vector<std::string>> boards{
        {"0 1 2 3", "2 3 0 1", "0 1 2 3", "2 3 0 1"},
        {"0 1", "1 0"},
        {"0 0 . 0"},  // the gap has no piece to move in
        {"X X X"},
    };
    for (const auto& rows : boards) EXPECT_FALSE(HintSearch::Find(Board(rows), Colours(6))) << rows.front();
}

TEST(HintSearch, BlocksHolesAndBordersStopMoves) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool move;
    };
    // The second, third, fifth and sixth cases add one obstacle to the free board of the first. W
    // is a cage and the signs after + are borders on that side of a square; a border between two
    // squares is written on both. In the border case for the square the mover's own step is free,
    // but the right column of the block is cut.
    const std::vector<Case> cases{
        {"a free move", {"0 0 1 3", "2 3 0 2"}, true},
        {"the mover is caged", {"0 0 1 3", "2 3 W+0 2"}, false},
        {"the target is caged", {"0 0 W+1 3", "2 3 0 2"}, false},
        {"a hole in the line", {"0 X 0 1", "2 3 3 0"}, false},
        {"a border between mover and target", {"0 0 1+v 3", "2 3 0+^ 2"}, false},
        {"a border inside the line", {"0+> 0+< 1 3", "2 3 0 2"}, false},
        {"a square move", {"0 0 3", "0 1 0"}, true},
        {"a border inside the square", {"0 0+^ 3+^", "0 1+^ 0+^"}, false},
        {"the last row moves up (bottom edge)", {"0 1 2", "0 3 4", "1 4 3", "0 2 1"}, true},
    };
    for (const auto& c : cases) {
        const auto view = Board(c.rows);
        const auto hint = HintSearch::Find(view, Colours(6));
        EXPECT_EQ(hint.has_value(), c.move) << c.name;
        // A hint that is found must also work when played, so a wrong direction fails here even if
        // a move was expected.
        if (hint) ExpectRealMove(view, *hint, c.name);
    }
}

TEST(HintSearch, TutorialHintsOnlyDesignerPieces) {
    auto view = Board({"0 0 1 3", "2 3 0 2"});
    HintSearch::Options options = Colours(6);
    options.tutorial = true;
    EXPECT_TRUE(HintSearch::Find(view, options));  // placed by the picture
    // Clears the flag on the mover alone. That is enough to drop the hint in tutorial mode, while
    // the ordinary search does not look at the flag.
    view.At({2, 1})->piece->tutorialItem = false;
    EXPECT_FALSE(HintSearch::Find(view, options));
    EXPECT_TRUE(HintSearch::Find(view, Colours(6)));
}

TEST(HintSearch, MarmaladeBlockOnTheBoard) {
    // This finds a block of one colour that already stands, not a move that would make one. With
    // one corner turned into a hole there is no block.
    const auto found = HintSearch::GetMarmaladeCombines(Board({"1 2 3", "4 5 5", "1 5 5"}));
    ASSERT_TRUE(found);
    EXPECT_EQ(Cells(found->items), (CellSet{{1, 1}, {2, 1}, {1, 2}, {2, 2}}));
    EXPECT_EQ(found->color, 5);
    EXPECT_FALSE(HintSearch::GetMarmaladeCombines(Board({"1 2 3", "4 5 5", "1 5 X"})));
}

// The first number is the level. A pair without a fixed hint gives an empty piece list, so test
// the list before using the direction or the first piece.
TEST(HintSearch, FixedTutorialHints) {
    const auto level1 = HintSearch::StaticTutorialFilled(1, 0);
    EXPECT_EQ(level1.pieces, (std::vector<Vector2Int>{{5, 2}, {6, 1}, {7, 1}}));
    EXPECT_EQ(level1.vDirection, Directions::Up);
    EXPECT_EQ(HintSearch::StaticTutorialFilled(4, 0).vDirection, Directions::Down);
    EXPECT_EQ(HintSearch::StaticTutorialFilled(5, 1).pieces.size(), 2u);
    EXPECT_EQ(HintSearch::StaticTutorialFilled(3, 1).pieces.front(), (Vector2Int{4, 3}));
    EXPECT_TRUE(HintSearch::StaticTutorialFilled(2, 0).pieces.empty());  // predicted, not fixed
    EXPECT_TRUE(HintSearch::StaticTutorialFilled(4, 1).pieces.empty());
    EXPECT_TRUE(HintSearch::StaticTutorialFilled(7, 0).pieces.empty());
}

}  // namespace
}  // namespace gftest
