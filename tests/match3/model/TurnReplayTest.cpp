// Turns the full game recorded, played again on the rules model: the model leaves the board and
// the counters the game left, and a replay names what differs or why it cannot be made.
#include "match3/model/TurnReplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "match3/bot/ModelPlay.h"
#include "platform/engine/Services.h"
#include "platform/io/Resources.h"

namespace {

using namespace Glintfield::Scripts;
using Model::ReplayOutcome;
using Model::TurnRecord;
using Model::TurnReplay;
using Model::TurnTrace;

class TurnReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetOverrideRoot({});
        engine::Resources::SetShippedRoot({});
        std::string error;
        ASSERT_TRUE(TurnTrace::ReadFile(GF_TEST_DATA_DIR "/model_turns.jsonl", records, error)) << error;
        ASSERT_FALSE(records.empty());
    }
    ReplayOutcome Replay(const TurnRecord& r) {
        std::string why;
        auto game = Bot::ModelPlay::NewGame(r.level, &why);
        EXPECT_TRUE(game) << why;
        // The game chose some things at random (a cascade's bonus square, ...): other draws of the
        // model's own choices are tried, as the trace check does.
        return game ? TurnReplay::Replay(*game, r, 32) : ReplayOutcome{};
    }
    const TurnRecord& Find(int level) const {
        for (const TurnRecord& r : records) {
            if (r.level == level) return r;
        }
        ADD_FAILURE() << "no turn of level " << level << " in the trace";
        return records.front();
    }
    engine::Services game;
    std::vector<TurnRecord> records;
};

// A marmalade's cascade, solid and big blocks, a spiral, a spreading block, wire, jelly, sugar on
// a level's second and third boards, ingredients, two and three targets, a time level, turns into
// which the game took swaps it called off: a turn of each, from runs of the bot in the full game.
TEST_F(TurnReplayTest, RecordedTurnsEndOnTheModelAsInTheGame) {
    int taken = 0;
    for (const TurnRecord& r : records) {
        const ReplayOutcome o = Replay(r);
        taken += o.taken;
        const std::string at = "level " + std::to_string(r.level) + " run " + std::to_string(r.run) + " turn " +
                               std::to_string(r.turn);
        EXPECT_EQ(o.skipped, "") << at;
        for (const auto& d : o.differences)
            ADD_FAILURE() << at << ": " << d.kind << " " << d.where << ": game " << d.expected << ", model " << d.actual
                          << "\n" << r.after.Picture() << "\n" << o.after.Picture();
        EXPECT_EQ(o.after.score, r.after.score) << at;
    }
    EXPECT_EQ(taken, 6);
}

TEST_F(TurnReplayTest, ADifferenceIsNamedByCellAndCounter) {
    TurnRecord r = Find(2);
    ASSERT_TRUE(r.after.At({0, 8})->piece);
    r.after.At({0, 8})->piece->color = (r.after.At({0, 8})->piece->color + 1) % 5;
    r.after.score += 10;
    const ReplayOutcome o = Replay(r);
    ASSERT_EQ(o.differences.size(), 2u);
    EXPECT_EQ(o.differences[0].kind, "piece colour");
    EXPECT_EQ(o.differences[0].where, "(0, 8)");
    EXPECT_EQ(o.differences[1].kind, "score");
    EXPECT_EQ(o.differences[1].actual, std::to_string(r.after.score - 10));

    // A piece the game drew is missing: the model draws one of its own there.
    TurnRecord fewer = Find(2);
    ASSERT_FALSE(fewer.drawn.empty());
    const auto lost = fewer.drawn.back().at;
    fewer.drawn.pop_back();
    const ReplayOutcome d = Replay(fewer);
    ASSERT_FALSE(d.differences.empty());
    EXPECT_EQ(d.differences.back().kind, "draws");
    EXPECT_EQ(d.differences.back().where, lost.ToString());
    EXPECT_EQ(std::stoi(d.differences.back().actual), std::stoi(d.differences.back().expected) + 1);
}

// A swap the game called off in the turn is played after the turn's own; one that does not stand
// on the model is named.
TEST_F(TurnReplayTest, ACalledOffSwapThatDoesNotStandIsNamed) {
    TurnRecord r = Find(9);
    ASSERT_FALSE(r.taken.empty());
    // A swap out of a hole stands nowhere.
    std::optional<TurnRecord::Taken> none;
    for (int y = 0; y < r.before.rows && !none; ++y) {
        for (int x = 0; x + 1 < r.before.cols && !none; ++x) {
            if (r.before.At({x, y})->hole && !r.before.At({x + 1, y})->hole) none = TurnRecord::Taken{{x, y}, {x + 1, y}};
        }
    }
    ASSERT_TRUE(none) << "level 9's board has a hole beside a square";
    r.taken.insert(r.taken.begin(), *none);
    const ReplayOutcome o = Replay(r);
    EXPECT_EQ(o.skipped, "");
    ASSERT_FALSE(o.differences.empty());
    const auto refused = std::find_if(o.differences.begin(), o.differences.end(), [](const auto& d) { return d.kind == "called-off swap"; });
    ASSERT_NE(refused, o.differences.end());
    EXPECT_EQ(refused->where, none->from.ToString() + " -> " + none->to.ToString());
    EXPECT_EQ(refused->actual, "refused");
}

TEST_F(TurnReplayTest, ATurnThatCannotBeReplayedSaysWhy) {
    const TurnRecord& base = Find(13);
    const struct {
        void (*edit)(TurnRecord&);
        std::string why;
    } cases[] = {
        {[](TurnRecord& r) { r.settled = false; }, "the swap was made while the board still moved"},
        {[](TurnRecord& r) { r.complete = false; }, "the turn ended while the board still moved"},
        {[](TurnRecord& r) { r.board = 3; }, "the record does not fit the level: board 3 (the level has 2)"},
        {[](TurnRecord& r) { r.before.cells.pop_back(); r.before.rows -= 1; }, "the record does not fit the level: a board of"},
        {[](TurnRecord& r) { r.before.targets.push_back({"Stars", -1, 1}); }, "the record does not fit the level: 2 targets"},
        {[](TurnRecord& r) { r.before.targets[0].name = "Stars"; }, "target 1 is Stars in the record but SugarSquare"},
        {[](TurnRecord& r) { r.interrupted = true; r.taken.clear(); }, "a later swap was called off in the turn"},
        // Two pieces of a colour no other piece has match nothing.
        {[](TurnRecord& r) { r.before.At(r.to)->piece = r.before.At(r.from)->piece = Model::TracePiece{Items::ItemsTypes::NONE, 7}; },
         "the swap (4, 3) -> (5, 3) does not stand on the model"},
    };
    for (const auto& c : cases) {
        TurnRecord r = base;
        c.edit(r);
        const ReplayOutcome o = Replay(r);
        EXPECT_NE(o.skipped.find(c.why), std::string::npos) << c.why << ": " << o.skipped;
    }
}

}  // namespace
