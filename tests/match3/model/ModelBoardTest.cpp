// The rules model's board on small pictures: a swap played to the settled board (falls, refills,
// the bonus piece a landing match gives to the piece that landed), and the marmalade's parts.
#include <gtest/gtest.h>

#include <deque>

#include "match3/combiner/CombinerFixture.h"
#include "match3/level/LevelPicture.h"
#include "match3/model/ModelBoard.h"
#include "platform/engine/Random.h"

namespace gftest {
namespace {

using Glintfield::Scripts::Blocks::SquareTypes;
using Glintfield::Scripts::Level::LevelPicture;
using Glintfield::Scripts::Model::ModelBoard;
using Glintfield::Scripts::Model::ModelPiece;

ModelBoard Model(const std::vector<std::string>& rows) {
    std::string error;
    const auto field = LevelPicture::Parse(rows, &error);
    EXPECT_TRUE(field) << error;
    ModelBoard board = field ? ModelBoard::FromField(*field) : ModelBoard{};
    board.rules().colorLimit = 6;
    return board;
}

// Refills take the given colours in turn, then colours that run 0..5 along the row.
void ForceDraws(ModelBoard& board, std::deque<int> colours) {
    auto queue = std::make_shared<std::deque<int>>(std::move(colours));
    board.forcedDraw = [queue](Vector2Int at) -> std::optional<ModelPiece> {
        ModelPiece p;
        if (queue->empty()) {
            p.color = at.x % 6;
        } else {
            p.color = queue->front();
            queue->pop_front();
        }
        return p;
    };
}

std::vector<std::string> Rows(const ModelBoard& board) {
    std::vector<std::string> rows;
    for (const std::string& line : board.Picture()) rows.push_back(line.substr(0, line.find(" |")));
    return rows;
}

TEST(ModelBoard, SwapDestroysFallsAndRefills) {
    ModelBoard board = Model({"4 5 4", "1 2 1", "2 1 2"});
    ForceDraws(board, {0, 3, 0, 3, 0, 3});
    CombineManager rules(ShippedLibrary());
    // Both rows match after the swap: the top row falls to the bottom, two rows come in.
    ASSERT_TRUE(board.PlaySwap({1, 1}, {1, 2}, rules));
    EXPECT_EQ(Rows(board), (std::vector<std::string>{"3 0 3 ", "0 3 0 ", "4 5 4 "}));
    EXPECT_EQ(board.tally().pieces.size(), 6u);
    EXPECT_EQ(board.tally().score, 60);
    // A swap that makes nothing does not stand and changes nothing.
    const auto before = Rows(board);
    EXPECT_FALSE(board.PlaySwap({0, 0}, {0, 1}, rules));
    EXPECT_EQ(Rows(board), before);
}

TEST(ModelBoard, APieceThatLandsInALineOfFourBecomesTheStripedPiece) {
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        engine::Random::InitState(seed);
        ModelBoard board = Model({"2 1 3 4", "1 . 1 1"});
        ForceDraws(board, {});
        CombineManager rules(ShippedLibrary());
        board.Settle(rules);
        const auto* landed = board.At({1, 1});
        ASSERT_TRUE(landed->piece);
        EXPECT_TRUE(landed->piece->kind == ItemsTypes::HORIZONTAL_STRIPED || landed->piece->kind == ItemsTypes::VERTICAL_STRIPED)
            << "seed " << seed << ": " << Rows(board)[1];
        EXPECT_EQ(landed->piece->color, 1);
        EXPECT_EQ(board.tally().pieces.size(), 4u);
    }
}

struct MarmaladeCase {
    const char* name;
    std::vector<std::string> rows;
    bool jellyLevel;
    int jellySquares;  // after it went off
};

TEST(ModelBoard, AMarmaladeSendsThreePartsAtDifferentTargetsCagedFirst) {
    const std::vector<MarmaladeCase> cases{
        {"plain", {"1m 2 3+W 4 5 0"}, true, 0},
        {"on jelly on a jelly level: each target square turns to jelly", {"J+1m 2 3+W 4 5 0"}, true, 4},
        {"on jelly without a jelly target", {"J+1m 2 3+W 4 5 0"}, false, 1},
    };
    for (const MarmaladeCase& c : cases) {
        for (uint64_t seed = 1; seed <= 4; ++seed) {
            engine::Random::InitState(seed);
            ModelBoard board = Model(c.rows);
            board.rules().spreadJelly = c.jellyLevel;
            ForceDraws(board, {});
            CombineManager rules(ShippedLibrary());
            board.Detonate({0, 0}, rules);
            const auto& t = board.tally();
            // The caged piece loses its cage and stays; two other pieces go, besides the marmalade.
            EXPECT_EQ(board.At({2, 0})->Count(SquareTypes::WireBlock), 0) << c.name;
            ASSERT_TRUE(board.At({2, 0})->piece) << c.name;
            EXPECT_EQ(board.At({2, 0})->piece->color, 3) << c.name;
            EXPECT_EQ(t.pieces.size(), 3u) << c.name << ", seed " << seed;
            int jelly = 0;
            for (int x = 0; x < 6; ++x) jelly += board.At({x, 0})->Count(SquareTypes::JellyBlock);
            EXPECT_EQ(jelly, c.jellySquares) << c.name;
        }
    }
}

TEST(ModelBoard, AMulticolorHitByAStripeClearsTheStripesColourAndSpreadsNoJelly) {
    ModelBoard board = Model({"1h 2 J+M 4 5", "3 1 4 1 2"});
    board.rules().spreadJelly = true;
    ForceDraws(board, {});
    CombineManager rules(ShippedLibrary());
    board.Detonate({0, 0}, rules);
    // The row goes (five pieces), then both pieces of colour 1 below it.
    EXPECT_EQ(board.tally().pieces.size(), 7u);
    int rowJelly = 0, belowJelly = 0;
    for (int x = 0; x < 5; ++x) {
        rowJelly += board.At({x, 0})->Count(SquareTypes::JellyBlock);
        belowJelly += board.At({x, 1})->Count(SquareTypes::JellyBlock);
    }
    EXPECT_EQ(rowJelly, 5) << "the stripe's line had jelly on it";
    EXPECT_EQ(belowJelly, 0) << "a multicolor that was not swapped on jelly spreads none";
}

TEST(ModelBoard, ASwappedStripedPairScoresOnlyThePiecesItHits) {
    ModelBoard board = Model({"2 3 4", "5 1h 1v", "0 2 5"});
    ForceDraws(board, {0, 1, 3, 4, 0});
    CombineManager rules(ShippedLibrary());
    ASSERT_TRUE(board.PlaySwap({1, 1}, {2, 1}, rules));
    // The row and the column through the dragged piece: three plain pieces besides the pair.
    EXPECT_EQ(board.tally().pieces.size(), 5u);
    EXPECT_EQ(board.tally().score, 30);
}

TEST(ModelBoard, MarmaladePairs) {
    CombineManager rules(ShippedLibrary());
    {
        // With a striped partner the parts carry stripes: three more lines go off where they land.
        engine::Random::InitState(3);
        ModelBoard board = Model({"1 2 3 4 5", "2 3 4 5 1", "3 4 1m 2h 2", "4 5 1 2 3", "5 1 2 3 4"});
        ForceDraws(board, {});
        ASSERT_TRUE(board.PlaySwap({2, 2}, {3, 2}, rules));
        EXPECT_GE(board.tally().effects, 5);
    }
    {
        // A multicolor turns every plain piece of the marmalade's colour into a marmalade and
        // destroys nothing else.
        ModelBoard board = Model({"1 2 3 4 5", "2 3 4 5 1", "3 4 M 0m 2", "4 5 1 2 3", "5 0 2 3 4"});
        ForceDraws(board, {});
        ASSERT_TRUE(board.PlaySwap({2, 2}, {3, 2}, rules));
        EXPECT_EQ(board.tally().pieces.size(), 1u);
        EXPECT_EQ(board.CountPieces(ItemsTypes::MARMALADE), 1);
    }
}

}  // namespace
}  // namespace gftest
