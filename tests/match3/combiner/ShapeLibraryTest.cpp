// The bonus shape library: the shipped data, its rotations and anchors, and broken files.
#include <fstream>

#include "CombinerFixture.h"
#include "platform/io/Resources.h"
#include "support/TempDir.h"

namespace gftest {
namespace {

// Patterns are sorted by ascending priority number, and a smaller number wins, so the multicolor
// is tried ahead of the marmalade block. Equal numbers are allowed, hence the check for less or
// equal.
TEST(ShapeLibrary, ShippedShapesLoadInPriorityOrder) {
    std::vector<std::string> errors;
    const auto behaviours = ItemCombineBehaviour::LoadAll(ItemCombineBehaviour::kFolder, &errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(behaviours.size(), 5u);
    // The reference stays valid after the returned pointer is gone because the fixture keeps the
    // library in a static.
    const auto& patterns = ShippedLibrary()->bonusCombinesPatterns();
    ASSERT_FALSE(patterns.empty());
    EXPECT_EQ(patterns.front().itemType, ItemsTypes::MULTICOLOR);
    EXPECT_EQ(patterns.back().itemType, ItemsTypes::MARMALADE);
    for (std::size_t i = 1; i < patterns.size(); ++i) EXPECT_LE(patterns[i - 1].priority, patterns[i].priority);
    for (const auto& p : patterns) {
        const bool striped = p.itemType == ItemsTypes::VERTICAL_STRIPED || p.itemType == ItemsTypes::HORIZONTAL_STRIPED;
        EXPECT_EQ(p.matrices.size(), striped ? 2u : 4u);
    }
    EXPECT_EQ(ShippedLibrary()->PriorityOf(ItemsTypes::PACKAGE), 1);
    // A kind that no shape forms gets the kNoPriority marker instead of a real rank.
    EXPECT_EQ(ShippedLibrary()->PriorityOf(ItemsTypes::TimeBomb), BonusItemCombiner::kNoPriority);
}

TEST(ShapeLibrary, AnchorsAreTheCornerOrCrossing) {
    // Turns a picture into the 5 x 5 grid, stored row by row, and trims it. Rows left out at the
    // bottom count as empty, but each row given must be five characters long, since all five
    // columns are read.
    auto matrixOf = [](const std::vector<std::string>& rows) {
        std::vector<ItemTemplate> cells(25);
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 5; ++c) {
                cells[static_cast<std::size_t>(r * 5 + c)].position = {c, r};
                cells[static_cast<std::size_t>(r * 5 + c)].item = r < static_cast<int>(rows.size()) && rows[r][c] == '#';
            }
        }
        return Matrix::Trim(cells, 5, 5);
    };
    struct Case {
        std::vector<std::string> rows;
        // Trimming shifts the coordinates. The L's corner is at (3, 1) in the picture, and with
        // the empty first column and first row cut away it becomes (2, 0).
        Vector2Int anchor;  // in the trimmed grid
    };
    const std::vector<Case> cases{
        {{".....", ".###.", "...#.", "...#."}, {2, 0}},  // L: the corner
        {{"###..", ".#...", ".#..."}, {1, 0}},            // T: the crossing
        {{".#...", "###..", ".#..."}, {1, 1}},            // cross: the centre
        {{"####."}, {0, 0}},                              // line: its first piece
        {{"#.#..", "###.."}, {0, 1}},                     // broken row: the best listed first
    };
    for (const auto& c : cases) {
        const Matrix m = matrixOf(c.rows);
        EXPECT_EQ(m.nodeItem, c.anchor) << c.rows.front();
    }
    const Matrix l = matrixOf(cases[0].rows);
    EXPECT_EQ(l.cols, 3);
    EXPECT_EQ(l.rows, 3);
}

// Turns go clockwise as seen on the board, where y grows downwards. The cell at (4, 2) is two to
// the right of the centre (2, 2), so one quarter turn puts it two below, at (2, 4), which is index
// 22. Four turns restore the grid.
TEST(ShapeLibrary, RotationsTurnAboutTheCentre) {
    std::vector<ItemTemplate> cells(25);
    for (int i = 0; i < 25; ++i) cells[static_cast<std::size_t>(i)].position = {i % 5, i / 5};
    cells[2 * 5 + 4].item = true;  // right of the centre
    const auto turned = BonusItemCombiner::Rotate(cells, 1);
    EXPECT_TRUE(turned[4 * 5 + 2].item);  // below it
    // The position must match the cell's new place in the grid, not the one it was turned from.
    EXPECT_EQ(turned[4 * 5 + 2].position, (Vector2Int{2, 4}));
    const auto back = BonusItemCombiner::Rotate(cells, 4);
    EXPECT_TRUE(back[2 * 5 + 4].item);
}

// These lines would form bonuses with the shipped shapes. One manager scans all three boards, so a
// result carried over from an earlier scan would show up here as well.
TEST(ShapeLibrary, WithoutShapesEveryMatchIsPlain) {
    CombineManager manager;  // no library
    for (const auto& rows : std::vector<std::vector<std::string>>{{"0 0 0 0 0"}, {"0 0 0 0"}, {"0", "0", "0", "0"}}) {
        const auto combines = manager.GetCombines(Board(rows));
        ASSERT_EQ(combines.size(), 1u);
        EXPECT_EQ(combines[0].nextType, ItemsTypes::NONE);
        EXPECT_EQ(Cells(combines[0].items), Marked(rows, '0'));
    }
}

TEST(ShapeLibrary, PriorityDecidesBetweenShapesThatFit) {
    // A line of five fits both the line of four and the line of five; the lower priority wins, either way round.
    auto shape = [](ItemsTypes type, int priority, const std::string& row) {
        ItemCombineBehaviour b;
        b.itemType = type;
        b.priority = priority;
        ItemTemplates grid;
        grid.items.resize(25);
        // Indices 10 to 14 are the middle row of the 5 x 5 grid, so `row` must have five
        // characters.
        for (int c = 0; c < 5; ++c) grid.items[static_cast<std::size_t>(10 + c)].item = row[static_cast<std::size_t>(c)] == '#';
        b.matrix.push_back(grid);
        return b;
    };
    // The shapes are listed in the same order both times and only their priorities swap, so list
    // order cannot be what decides.
    for (const bool fourFirst : {true, false}) {
        auto lib = std::make_shared<const BonusItemCombiner>(std::vector<ItemCombineBehaviour>{
            shape(ItemsTypes::MULTICOLOR, fourFirst ? 2 : 1, "#####"),
            shape(ItemsTypes::VERTICAL_STRIPED, fourFirst ? 1 : 2, "####."),
            shape(ItemsTypes::PACKAGE, 0, "....."),  // an empty grid is left out
        });
        // Three shapes go in and two are kept. The empty one has priority 0, which would put it
        // ahead of both lines if it were not dropped.
        EXPECT_EQ(lib->bonusCombineListCount(), 2);
        CombineManager manager(lib);
        const auto combines = manager.GetCombines(Board({"0 0 0 0 0"}));
        ASSERT_EQ(combines.size(), 1u);
        EXPECT_EQ(combines[0].nextType, fourFirst ? ItemsTypes::VERTICAL_STRIPED : ItemsTypes::MULTICOLOR);
    }
}

// Points resource loading at a temporary folder for the length of one test. The destructor resets
// the root before `dir` is destroyed, so later tests do not look for their data in a folder that
// belonged to this one.
class BrokenShapeFiles : public ::testing::Test {
protected:
    BrokenShapeFiles() {
        std::filesystem::create_directories(dir / "Resources/BrokenShapes");
        engine::Resources::SetOverrideRoot(dir.path());
    }
    ~BrokenShapeFiles() override { engine::Resources::SetOverrideRoot({}); }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the text is
        // written out before LoadAll reads the folder.
        std::ofstream(dir / ("Resources/BrokenShapes/" + name + ".json")) << text;
    }
    static std::string Grid(const std::string& cells) { return "{\"items\": [" + cells + "]}"; }
    // Lists `n` cell values with commas between them. Index 12, the centre of a 5 x 5 grid (2 * 5
    // + 2), is set to 1 so that a full grid is not empty.
    static std::string Cells(int n, const std::string& value = "0") {
        std::string out;
        for (int i = 0; i < n; ++i) out += (i ? "," : "") + (i == 12 ? std::string("1") : value);
        return out;
    }
    TempDir dir;
};

// A broken file is skipped with one message and does not stop the rest from loading: seven files
// give one shape and six errors. A single bad grid rejects its whole file, as in B_short, where
// the first grid is fine and the second is one cell short.
TEST_F(BrokenShapeFiles, MessagesNameTheFileAndField) {
    Write("A_good", R"({"itemType": "PACKAGE", "priority": 1, "matrix": [)" + Grid(Cells(25)) + "]}");
    Write("B_short", R"({"itemType": "PACKAGE", "matrix": [)" + Grid(Cells(25)) + "," + Grid(Cells(24)) + "]}");
    Write("C_kind", R"({"itemType": "PACKET", "matrix": [)" + Grid(Cells(25)) + "]}");
    Write("D_cell", R"({"itemType": "MARMALADE", "matrix": [{"items": [0, 0, 0, 2]}]})");
    Write("E_text", R"({"itemType": "MARMALADE", "matrix": [)");
    Write("F_nokind", R"({"priority": 3, "matrix": []})");
    Write("G_priority", R"({"itemType": "MARMALADE", "priority": "high", "matrix": []})");
    std::vector<std::string> errors;
    const auto behaviours = ItemCombineBehaviour::LoadAll("BrokenShapes", &errors);
    ASSERT_EQ(behaviours.size(), 1u);
    EXPECT_EQ(behaviours[0].itemType, ItemsTypes::PACKAGE);
    ASSERT_EQ(errors.size(), 6u);
    const std::vector<std::pair<std::string, std::string>> expected{
        {"B_short.json", "matrix[1].items"}, {"C_kind.json", "itemType"}, {"D_cell.json", "matrix[0].items[3]"},
        {"E_text.json", ""},                 {"F_nokind.json", "itemType"}, {"G_priority.json", "priority"},
    };
    // Errors are compared by position, so the letter prefixes matter: they keep the files' name
    // order the same as the order of `expected`.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NE(errors[i].find(expected[i].first), std::string::npos) << errors[i];
        EXPECT_NE(errors[i].find(expected[i].second), std::string::npos) << errors[i];
    }
    // The library built from what loaded still works.
    BonusItemCombiner lib(behaviours);
    EXPECT_EQ(lib.bonusCombineListCount(), 1);
}

}  // namespace
}  // namespace gftest
