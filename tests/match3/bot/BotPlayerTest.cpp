// The bot's move choice on small boards: which swap wins, what is never proposed, and ties.
#include <gtest/gtest.h>

#include <optional>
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

// A time bomb that would go off before the level ends is cleared in time, by its match or by a
// blast the match fires; one the limit outlasts is a plain piece.
TEST(BotPlayer, StrongDefusesATimeBombThatWouldGoOffFirst) {
    struct BombCase {
        const char* name;
        std::vector<std::string> rows;
        Vector2Int bomb;
        int timer;
        std::optional<int> movesLeft;
        Vector2Int from, to;
    };
    // A striped piece on offer top left; a plain match with the bomb on the right.
    const std::vector<std::string> matchOrStriped{"0 0 1 0 . . .", "2 3 0 2 . . .", ". . . . 4 4t 5", ". . . . 1 2 4"};
    // Two matches that each fire a striped piece; the upper one's line holds the bomb.
    const std::vector<std::string> twoLines{"2 2h 3 . 4t . .", "3 4 2 . . . .", ". . . . . . .", "0 0h 1 . . . .",
                                            "1 2 0 . . . ."};
    const std::vector<BombCase> cases{
        {"at 1 the bomb's match beats a striped piece", matchOrStriped, {5, 2}, 1, 10, {6, 2}, {6, 3}},
        {"at 3 on a time level too", matchOrStriped, {5, 2}, 3, std::nullopt, {6, 2}, {6, 3}},
        {"the level ends before it goes off", matchOrStriped, {5, 2}, 3, 3, {2, 0}, {2, 1}},
        {"far off it waits", matchOrStriped, {5, 2}, 12, 30, {2, 0}, {2, 1}},
        {"a striped piece's line takes it", twoLines, {4, 0}, 1, 10, {2, 0}, {2, 1}},
        {"without it the lower line", twoLines, {4, 0}, 20, 10, {2, 3}, {2, 4}},
    };
    CombineManager rules(ShippedLibrary());
    for (const BombCase& c : cases) {
        const GridBoardView board = Board(c.rows);
        ASSERT_EQ(board.Piece(c.bomb)->kind, ItemsTypes::TimeBomb) << c.name;
        BotGoals goals(board.MaxCols(), board.MaxRows());
        goals.AddBombValue(c.bomb, BotGoals::BombUrgency(c.timer, c.movesLeft));
        const auto move = BotPlayer::ChooseMove(board, rules, goals);
        ASSERT_TRUE(move) << c.name;
        EXPECT_EQ(move->from, c.from) << c.name << ": got " << move->from.ToString() << " -> " << move->to.ToString();
        EXPECT_EQ(move->to, c.to) << c.name;
    }
    // Nearer is worth more, and at 1 more than any pair of bonus pieces.
    EXPECT_GT(BotGoals::BombUrgency(2, 10), BotGoals::BombUrgency(3, 10));
    EXPECT_GT(BotGoals::BombUrgency(1, 10), 100.0f);
    EXPECT_EQ(BotGoals::BombUrgency(0, 10), 0.0f);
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
