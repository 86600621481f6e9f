// Turns the full game recorded, played again on the rules model: the model leaves the board and
// the counters the game left, and a replay names what differs or why it cannot be made.
#include "match3/model/TurnReplay.h"

#include <gtest/gtest.h>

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
        return game ? TurnReplay::Replay(*game, r) : ReplayOutcome{};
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
// a level's second and third boards, ingredients, two and three targets, a time level: a turn of
// each, from runs of the bot in the full game.
TEST_F(TurnReplayTest, RecordedTurnsEndOnTheModelAsInTheGame) {
    for (const TurnRecord& r : records) {
        const ReplayOutcome o = Replay(r);
        const std::string at = "level " + std::to_string(r.level) + " run " + std::to_string(r.run) + " turn " +
                               std::to_string(r.turn);
        EXPECT_EQ(o.skipped, "") << at;
        for (const auto& d : o.differences)
            ADD_FAILURE() << at << ": " << d.kind << " " << d.where << ": game " << d.expected << ", model " << d.actual
                          << "\n" << r.after.Picture() << "\n" << o.after.Picture();
        EXPECT_EQ(o.after.score, r.after.score) << at;
    }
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

TEST_F(TurnReplayTest, ATurnThatCannotBeReplayedSaysWhy) {
    const TurnRecord& base = Find(13);
    const struct {
        void (*edit)(TurnRecord&);
        std::string why;
    } cases[] = {
        {[](TurnRecord& r) { r.settled = false; }, "the swap was made while the board still moved"},
        {[](TurnRecord& r) { r.complete = false; }, "the turn ended while the board still moved"},
        {[](TurnRecord& r) { r.interrupted = true; }, "a later swap was called off in the turn"},
        {[](TurnRecord& r) { r.board = 3; }, "the record does not fit the level: board 3 (the level has 2)"},
        {[](TurnRecord& r) { r.before.cells.pop_back(); r.before.rows -= 1; }, "the record does not fit the level: a board of"},
        {[](TurnRecord& r) { r.before.targets.push_back({"Stars", -1, 1}); }, "the record does not fit the level: 2 targets"},
        {[](TurnRecord& r) { r.before.targets[0].name = "Stars"; }, "target 1 is Stars in the record but SugarSquare"},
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
