/*
 * Checks level definitions in memory: their defaults, the conversion of old block and obstacle
 * fields into a stack of layers, the choice of the current board, and the copy that play works on.
 * BoardPicture builds the boards from rows of tokens, and the legend test pins down what those
 * tokens mean, so the other tests lean on it. FieldData::GetSquare takes column then row, while
 * LevelData::GetBlock takes row then column. Squares are stored row by row.
 */
#include <gtest/gtest.h>

#include "match3/level/LevelData.h"
#include "match3/level/LevelPicture.h"
#include "match3/support/BoardPicture.h"

namespace {

using namespace Glintfield::Scripts::Level;

SquareTypeLayer Layer(Glintfield::Scripts::Blocks::SquareTypes type) {
    SquareTypeLayer layer;
    layer.squareType = type;
    return layer;
}
using Glintfield::Scripts::Blocks::SquareTypes;
using Glintfield::Scripts::Items::ItemsTypes;
using gftest::BoardPicture;

// The layer kinds from the ground up, which is all that the layer tests compare.
std::vector<SquareTypes> Kinds(const SquareBlocks& s) {
    std::vector<SquareTypes> kinds;
    for (const auto& l : s.blocks) kinds.push_back(l.squareType);
    return kinds;
}

TEST(LevelData, NewDefinitionHasTheDefaults) {
    const LevelData level;
    EXPECT_EQ(level.limit, 25);
    EXPECT_EQ(level.limitType, LIMIT::MOVES);
    EXPECT_EQ(level.colorLimit, 5);
    EXPECT_EQ(level.star1, 100);
    EXPECT_EQ(level.star2, 300);
    EXPECT_EQ(level.star3, 500);
    const FieldData field;
    // A new board is 9 x 9.
    EXPECT_EQ(field.levelSquares.size(), 81u);
    EXPECT_EQ(field.bombTimer, 15);
    EXPECT_EQ(field.layers, 0);
    EXPECT_EQ(LevelData(7).Name, "Level 7");
}

// Conversion puts one ground layer first, then the block and then the obstacle, each as often as
// its count says. Running it again must add nothing, or a level checked twice would grow thicker
// blocks.
TEST(FieldData, LegacySquaresBecomeLayersOnceAndConversionIsIdempotent) {
    struct Case {
        SquareTypes block;
        int blockLayer;
        SquareTypes obstacle;
        int obstacleLayer;
        std::vector<SquareTypes> expected;
    };
    using S = SquareTypes;
    // The jelly row, traced: ground, jelly twice, wire once, four layers in all. A plain
    // EmptySquare block is the ground itself and is not added a second time.
    const std::vector<Case> cases{
        {S::NONE, 1, S::SolidBlock, 2, {}},  // a hole stays without layers
        {S::EmptySquare, 1, S::NONE, 1, {S::EmptySquare}},
        {S::SugarSquare, 1, S::NONE, 1, {S::EmptySquare, S::SugarSquare}},
        {S::EmptySquare, 1, S::SolidBlock, 3, {S::EmptySquare, S::SolidBlock, S::SolidBlock, S::SolidBlock}},
        {S::JellyBlock, 2, S::WireBlock, 1, {S::EmptySquare, S::JellyBlock, S::JellyBlock, S::WireBlock}},
        {S::SugarSquare, 0, S::WireBlock, 0, {S::EmptySquare}},  // counts of 0 add nothing
    };
    FieldData field;
    // One row with a square for each case, so the index of a case is also its column.
    field.maxCols = static_cast<int>(cases.size());
    field.maxRows = 1;
    field.levelSquares.assign(cases.size(), SquareBlocks{});
    for (std::size_t i = 0; i < cases.size(); ++i) {
        auto& s = field.levelSquares[i];
        s.block = cases[i].block;
        s.blockLayer = cases[i].blockLayer;
        s.obstacle = cases[i].obstacle;
        s.obstacleLayer = cases[i].obstacleLayer;
    }
    field.ConvertToLayered();
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(Kinds(field.levelSquares[i]), cases[i].expected) << "case " << i;
    // The height of the tallest stack: ground and three solid blocks, or ground, two jellies and a
    // wire.
    EXPECT_EQ(field.layers, 4);
    EXPECT_TRUE(field.levelSquares[0].IsHole());

    // Kept after the first conversion as the yardstick for the repeated ones.
    const FieldData once = field;
    field.ConvertToLayered();
    LevelData level;
    level.fields = {field, field};
    // With the mark gone, only the layers already on the squares can stop a second conversion;
    // CheckLayers has to put the 4 back.
    level.fields[1].layers = 0;  // not marked converted, but its squares already have layers
    level.CheckLayers();
    for (const auto& f : level.fields) {
        for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(f.levelSquares[i], once.levelSquares[i]);
        EXPECT_EQ(f.layers, 4);
    }
}

// Only the ground at the bottom survives as an empty layer: ground, sugar, empty, empty becomes
// ground, sugar. A square of empty layers alone keeps one, since without layers it would be a
// hole.
TEST(SquareBlocks, MergeEmptySquaresKeepsTheGroundLayer) {
    SquareBlocks s;
    for (auto t : {SquareTypes::EmptySquare, SquareTypes::SugarSquare, SquareTypes::EmptySquare, SquareTypes::EmptySquare}) {
        s.blocks.push_back(Layer(t));
    }
    s.MergeEmptySquares();
    EXPECT_EQ(Kinds(s), (std::vector{SquareTypes::EmptySquare, SquareTypes::SugarSquare}));
    SquareBlocks only;
    only.blocks = {Layer(SquareTypes::EmptySquare), Layer(SquareTypes::EmptySquare)};
    only.MergeEmptySquares();
    EXPECT_EQ(only.blocks.size(), 1u);
}

TEST(LevelData, GetFieldWithAnIndexMakesThatFieldCurrent) {
    // Three boards of different sizes, so the row and column counts below tell which one is
    // current.
    LevelData level = BoardPicture::Level({{". ."}, {". . .", ". . ."}, {". . . .", ". . . .", ". 3 . ."}});
    ASSERT_EQ(level.GetField(2), &level.fields[2]);
    EXPECT_EQ(level.GetField(), &level.fields[2]);
    EXPECT_EQ(level.maxRows(), 3);
    EXPECT_EQ(level.maxCols(), 4);
    // Row 2, column 1: the only piece with a given colour, the 3 in the last row.
    ASSERT_NE(level.GetBlock(2, 1), nullptr);
    EXPECT_EQ(level.GetBlock(2, 1)->item->Color, 3);
    // The current board has rows 0 to 2.
    EXPECT_EQ(level.GetBlock(3, 0), nullptr);  // outside the current field
    EXPECT_EQ(level.GetField(5), nullptr);     // out of range: nothing changes
    EXPECT_EQ(level.currentSublevelIndex, 2);
}

TEST(LevelData, DeepCopyIsIndependentOfTheStoredDefinition) {
    // Square 0 has sugar and a piece of colour 1; square 2, the first of the second row, has a
    // caged striped piece.
    const LevelData stored = BoardPicture::Level({{"G+1 S2", "W+0h ."}}, 3);
    const auto copy = stored.DeepCopy(4);
    // The copy also becomes the level in play, so DeepCopy has an effect beyond its return value.
    EXPECT_EQ(LevelData::THIS, copy);
    EXPECT_EQ(copy->levelNum, 4);
    EXPECT_EQ(copy->Name, "Level 4");
    EXPECT_NE(copy->GetHashCode(), stored.GetHashCode());
    EXPECT_NE(copy->fields[0].GetHashCode(), stored.fields[0].GetHashCode());

    // What play does to its copy never reaches the definition.
    auto& square = copy->fields[0].levelSquares[0];
    // Changes go to every depth: the layer list, the piece on a square, and the board size.
    // Anything shared between copy and definition would show in the checks below.
    square.blocks.pop_back();
    square.item->Color = 4;
    copy->fields[0].levelSquares[2].item->ItemType = ItemsTypes::PACKAGE;
    copy->fields[0].maxCols = 9;
    EXPECT_EQ(Kinds(stored.fields[0].levelSquares[0]), (std::vector{SquareTypes::EmptySquare, SquareTypes::SugarSquare}));
    EXPECT_EQ(stored.fields[0].levelSquares[0].item->Color, 1);
    EXPECT_EQ(stored.fields[0].levelSquares[2].item->ItemType, ItemsTypes::HORIZONTAL_STRIPED);
    EXPECT_EQ(stored.fields[0].maxCols, 2);
}

TEST(LevelData, ColorLimitIsClampedToThePieceArt) {
    for (const auto& [given, expected] : std::vector<std::pair<int, int>>{{9, 6}, {1, 2}, {-3, 2}, {6, 6}, {2, 2}}) {
        LevelData level;
        level.colorLimit = given;
        const auto warning = level.ClampColorLimit();
        EXPECT_EQ(level.colorLimit, expected);
        // A warning comes back exactly when the value was changed; 2 and 6, the ends of the range,
        // pass in silence.
        EXPECT_EQ(warning.has_value(), given != expected) << given;
    }
}

TEST(LevelPicture, LegendBuildsLayersPiecesFlowsAndTeleports) {
    // Tokens are split by spaces and their parts joined by "+". "#1" and "=1" are the two ends of
    // one teleport, "X" is a hole, and each "b" is a square covered by the 2 x 2 block that starts
    // at column 2, row 0.
    const FieldData f = BoardPicture::Field({"#1 2h   B2x2 b",
                                             "X  G+W+3 b   b+^",
                                             "=1 S3+E  *p  M"});
    ASSERT_EQ(f.maxCols, 4);
    ASSERT_EQ(f.maxRows, 3);
    EXPECT_TRUE(f.GetSquare(0, 1)->IsHole());
    EXPECT_EQ(f.GetSquare(0, 0)->teleportCoordinatesLinked, (Vector2Int{0, 2}));
    EXPECT_TRUE(f.GetSquare(0, 0)->isEnterTeleport);
    EXPECT_EQ(f.GetSquare(0, 2)->teleportCoordinatesLinkedBack, (Vector2Int{0, 0}));
    EXPECT_FALSE(f.GetSquare(0, 2)->enterSquare);  // fed by the teleport
    EXPECT_EQ(f.GetSquare(1, 0)->item->ItemType, ItemsTypes::HORIZONTAL_STRIPED);
    EXPECT_EQ(f.GetSquare(1, 0)->item->Texture, "Items/piece_2_striped_h");
    // The 3 in "G+W+3" is the piece and adds no layer.
    EXPECT_EQ(Kinds(*f.GetSquare(1, 1)), (std::vector{SquareTypes::EmptySquare, SquareTypes::SugarSquare, SquareTypes::WireBlock}));
    EXPECT_EQ(f.GetSquare(1, 2)->CountLayers(SquareTypes::SolidBlock), 3);
    EXPECT_TRUE(f.GetSquare(1, 2)->enterSquare);
    EXPECT_EQ(f.GetSquare(2, 0)->blocks.back().size, (Vector2Int{2, 2}));
    EXPECT_TRUE(f.GetSquare(3, 1)->blocks.back().anotherSquare);
    // A covered square points back to where the big block starts, here one column left and one row
    // up.
    EXPECT_EQ(f.GetSquare(3, 1)->blocks.back().originalPos, (Vector2Int{2, 0}));
    // "^" turns the flow upwards, which is y = 1.
    EXPECT_EQ(f.GetSquare(3, 1)->direction, (engine::Vector2{0, 1}));
    EXPECT_EQ(f.GetSquare(2, 2)->item->Color, -1);
    EXPECT_EQ(f.GetSquare(3, 2)->item->ItemType, ItemsTypes::MULTICOLOR);
    // The tallest square is "S3+E": the ground and three solid layers.
    EXPECT_EQ(f.layers, 4);

    // A post on the top row is no entry, and the square under it fills by sliding, not as one.
    const FieldData posts = BoardPicture::Field({"U .", ". ."});
    EXPECT_FALSE(posts.GetSquare(0, 0)->enterSquare);
    EXPECT_FALSE(posts.GetSquare(0, 1)->enterSquare);
    EXPECT_TRUE(posts.GetSquare(1, 0)->enterSquare);

    std::string error;
    EXPECT_FALSE(LevelPicture::Parse({". Q"}, &error));
    EXPECT_EQ(error, "row 0, column 1: token 'Q': part 'Q' is not in the legend");
    // Refused because the teleport entrance has no "=1" to lead to.
    EXPECT_FALSE(LevelPicture::Parse({"#1 ."}, &error));
    // Refused because the rows differ in length, two squares and one.
    EXPECT_FALSE(LevelPicture::Parse({". .", "."}, &error));
}

}  // namespace
