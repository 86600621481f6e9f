// The bot's move choice on small boards: which swap wins, what is never proposed, and ties.
#include <gtest/gtest.h>

#include <set>

#include "match3/bot/BotPlayer.h"
#include "match3/combiner/CombinerFixture.h"
#include "platform/engine/Random.h"

namespace gftest {
namespace {

using Glintfield::Scripts::Bot::BotGoals;
using Glintfield::Scripts::Bot::BotMove;
using Glintfield::Scripts::Bot::BotPlayer;

struct ChoiceCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<int> targetColors;
    std::vector<std::pair<Vector2Int, float>> cellValues;
    Vector2Int from, to;
};

// Plays each case's board through `choose` and expects the case's swap.
template <typename Choose>
void ExpectChoices(const std::vector<ChoiceCase>& cases, Choose choose) {
    for (const auto& c : cases) {
        const GridBoardView board = Board(c.rows);
        CombineManager rules(ShippedLibrary());
        BotGoals goals(board.MaxCols(), board.MaxRows());
        goals.targetColors = c.targetColors;
        for (const auto& [cell, value] : c.cellValues) goals.AddCellValue(cell, value);
        const auto move = choose(board, rules, goals);
        ASSERT_TRUE(move) << c.name;
        EXPECT_EQ(move->from, c.from) << c.name << ": got " << move->from.ToString() << " -> " << move->to.ToString();
        EXPECT_EQ(move->to, c.to) << c.name;
    }
}

TEST(BotPlayer, ChoosesTheStrongestSwap) {
    const std::vector<ChoiceCase> cases{
        {"a striped piece beats a plain match",
         {"0 0 1 0 . . .", "2 3 0 2 . . .", ". . . . 4 4 5", ". . . . 1 2 4"}, {}, {}, {2, 0}, {2, 1}},
        {"a multicolor pair beats a line of five",
         {"M M . . . . .", ". . . . . . .", "1 1 2 1 1 . .", "3 4 1 3 4 . ."}, {}, {}, {0, 0}, {1, 0}},
        {"a piece a target wants beats another colour",
         {". . . 3 3 4", ". . . 1 2 3", "0 0 1 . . .", "2 3 0 . . ."}, {3}, {}, {5, 0}, {5, 1}},
        {"lower rows first when all else is equal",
         {"0 0 1 . . .", "2 3 0 . . .", ". . . . . .", ". . . 0 0 1", ". . . 2 3 0"}, {}, {}, {5, 3}, {5, 4}},
        {"an ingredient is not swapped over a hole",
         {"0 1 0 0 . .", ". . . . . .", ". . . . . .", "0 I0 0 0 . .", "X . . . . ."}, {}, {}, {0, 0}, {1, 0}},
        {"a layer to clear under the match",
         {"0 0 1 . . .", "2 3 0 . . .", ". . . . . .", ". . . 0 0 1", ". . . 2 3 0"}, {}, {{{0, 0}, 3.0f}},
         {2, 0}, {2, 1}},
    };
    ExpectChoices(cases, [](const auto& board, auto& rules, const auto& goals) { return BotPlayer::ChooseMove(board, rules, goals); });
}

TEST(BotPlayer, ProposesOnlySwapsThatStand) {
    CombineManager rules(ShippedLibrary());
    // No swap matches; the only match would need the caged piece to leave; pieces still falling.
    for (const std::vector<std::string>& rows : {std::vector<std::string>{"0 1 2", "3 4 5", "0 1 2"},
                                                 std::vector<std::string>{"0 0 1+W", ". . 0"}}) {
        const GridBoardView board = Board(rows);
        EXPECT_FALSE(BotPlayer::ChooseMove(board, rules, BotGoals(board.MaxCols(), board.MaxRows())));
    }
    GridBoardView falling = Board({"0 0 1", ". . 0"});
    auto piece = falling.Piece({2, 1});
    piece->falling = true;
    falling.SetPiece({2, 1}, piece);
    EXPECT_TRUE(BotPlayer::ScoreMoves(falling, rules, BotGoals(3, 2)).empty());
}

TEST(BotPlayer, AvoidedMovesAreLeftOutAndTiesFollowTheSeed) {
    CombineManager rules(ShippedLibrary());
    // Two mirror-image matches of equal worth on one row.
    const GridBoardView board = Board({"0 0 1 . 1 0 0", "2 3 0 . 0 3 2"});
    const BotGoals goals(board.MaxCols(), board.MaxRows());
    const BotMove left{{2, 0}, {2, 1}}, right{{4, 0}, {4, 1}};
    ASSERT_EQ(BotPlayer::ScoreMoves(board, rules, goals).size(), 2u);

    const auto onlyRight = BotPlayer::ChooseMove(board, rules, goals, {left});
    ASSERT_TRUE(onlyRight);
    EXPECT_EQ(*onlyRight, right);
    EXPECT_FALSE(BotPlayer::ChooseMove(board, rules, goals, {left, right}));

    std::set<int> picked;
    for (uint64_t seed = 1; seed <= 16; ++seed) {
        engine::Random::InitState(seed);
        const auto first = BotPlayer::ChooseMove(board, rules, goals);
        engine::Random::InitState(seed);
        const auto again = BotPlayer::ChooseMove(board, rules, goals);
        ASSERT_TRUE(first && again);
        EXPECT_EQ(*first, *again) << "seed " << seed;
        picked.insert(first->from.x);
    }
    EXPECT_EQ(picked, (std::set<int>{2, 4}));
}

// The casual player takes the first swap (reading order) with the most the targets want, and sees
// no bonus pieces: a striped piece on offer does not tempt it, a wanted colour does.
TEST(BotPlayer, CasualTakesTheFirstSwapTheTargetsWantMost) {
    const std::vector<ChoiceCase> cases{
        {"no target: the first swap that matches, not the striped one below",
         {"4 4 5 . . . .", "1 2 4 . . . .", ". . . 0 0 1 0", ". . . 2 3 0 2"}, {}, {}, {2, 0}, {2, 1}},
        {"no target: the first of two plain matches",
         {". . . . . .", ". . . 4 4 5", ". . . 1 2 4", "0 0 1 . . .", "2 3 0 . . ."}, {}, {}, {5, 1}, {5, 2}},
        {"a wanted colour beats an earlier match",
         {". . . 3 3 4", ". . . 1 2 3", "0 0 1 . . .", "2 3 0 . . ."}, {0}, {}, {2, 2}, {2, 3}},
        {"a layer under a later match",
         {"4 4 5 . . .", "1 2 4 . . .", ". . . . . .", ". . . 0 0 1", ". . . 2 3 0"}, {}, {{{3, 3}, 2.0f}},
         {5, 3}, {5, 4}},
    };
    ExpectChoices(cases, [](const auto& board, auto& rules, const auto& goals) { return BotPlayer::ChooseCasualMove(board, rules, goals); });
    const GridBoardView none = Board({"0 1 2", "3 4 5", "0 1 2"});
    CombineManager rules(ShippedLibrary());
    EXPECT_FALSE(BotPlayer::ChooseCasualMove(none, rules, BotGoals(3, 3)));
}

}  // namespace
}  // namespace gftest
