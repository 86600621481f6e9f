// The turns the full game records while the bot plays: every swap that stood, each one starting
// from the board the last one left, and the trace file in level and run order.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "match3/model/TurnTrace.h"
#include "scenes/Autoplay.h"
#include "scenes/AutoplayOptions.h"

using namespace Glintfield::Scenes;
using Glintfield::Scripts::Model::TurnRecord;
using Glintfield::Scripts::Model::TurnTrace;

namespace {

engine::LaunchOptions Seeded(uint64_t seed) {
    engine::LaunchOptions o;
    o.headless = true;
    o.seed = seed;
    return o;
}

std::vector<TurnRecord> Records(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    std::vector<TurnRecord> out;
    std::string error;
    EXPECT_TRUE(TurnTrace::ReadText(text, "trace", out, error)) << error;
    return out;
}

// Level 13 plays two boards on a move limit.
constexpr int kTwoBoards = 13;

TEST(TurnRecorder, EveryTurnEndsWhereTheNextBegins) {
    const AutoplayRun run = Autoplay::PlayOnce(Seeded(2), kTwoBoards, 0, 300.0f,
                                               Glintfield::Scripts::Bot::BotProfile::Strong, false, true);
    ASSERT_TRUE(run.error.empty()) << run.error;
    ASSERT_TRUE(run.ended);
    const std::vector<TurnRecord> records = Records(run.trace);
    ASSERT_FALSE(records.empty());
    // Swaps sent back are moves the bot tried, not turns.
    EXPECT_LE(static_cast<int>(records.size()), run.moves);
    EXPECT_EQ(records.front().before.score, 0);
    int drawn = 0, complete = 0, hits = 0;
    bool secondBoard = false;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const TurnRecord& r = records[i];
        const std::string at = "turn " + std::to_string(r.turn);
        EXPECT_EQ(r.level, kTwoBoards);
        EXPECT_EQ(r.turn, static_cast<int>(i) + 1);
        EXPECT_EQ(r.before.limit - r.after.limit, 1) << at;
        EXPECT_GE(r.after.score, r.before.score) << at;
        for (const auto& d : r.drawn) {
            ASSERT_NE(r.before.At(d.at), nullptr) << at;
            EXPECT_FALSE(r.before.At(d.at)->hole) << at << " drew at " << d.at.ToString();
        }
        drawn += static_cast<int>(r.drawn.size());
        for (const auto& hit : r.marmaladeHits) {
            ASSERT_NE(r.before.At(hit), nullptr) << at;
            EXPECT_FALSE(r.before.At(hit)->hole) << at << " a marmalade part reached " << hit.ToString();
        }
        hits += static_cast<int>(r.marmaladeHits.size());
        secondBoard = secondBoard || r.board == 2;
        complete += r.complete ? 1 : 0;
        EXPECT_GE(r.cycles, 1) << at;
        // A swap called off in the turn ran a cycle of its own in it.
        EXPECT_EQ(r.interrupted, !r.taken.empty()) << at;
        if (r.interrupted) EXPECT_GT(r.cycles, 1) << at;
        if (i == 0 || records[i - 1].board != r.board) continue;
        // A turn ends on the board the next swap stands on (its pair put back), still or not.
        const TurnRecord& last = records[i - 1];
        EXPECT_EQ(r.settled, last.complete) << at;
        EXPECT_TRUE(r.before.cells == last.after.cells) << at << "\n" << last.after.Picture() << "\n" << r.before.Picture();
        EXPECT_EQ(r.before.score, last.after.score) << at;
        EXPECT_EQ(r.before.limit, last.after.limit) << at;
        EXPECT_EQ(r.before.targets, last.after.targets) << at;
    }
    EXPECT_TRUE(secondBoard);
    // Level 13 brings marmalades; each sends its parts to squares of the board.
    EXPECT_GT(hits, 0);
    // Most turns end on a still board (a marmalade's parts may still fly when the bot moves).
    EXPECT_GT(complete, static_cast<int>(records.size()) / 2);
    EXPECT_GT(drawn, 3 * static_cast<int>(records.size()));
    // The last turn met the targets and ended still; the end-of-level bonus comes after it.
    ASSERT_TRUE(run.won);
    EXPECT_TRUE(records.back().complete);
    EXPECT_EQ(records.back().after.limit, run.movesLeft);
    EXPECT_LE(records.back().after.score, run.score);
}

TEST(TurnRecorder, TheTraceFileHoldsEveryRunInOrderWhateverTheJobs) {
    const std::string path = testing::TempDir() + "turn_recorder_trace.jsonl";
    AutoplayOptions request;
    request.autoplay = true;
    request.json = true;
    request.levels = {kTwoBoards};
    request.runs = 2;
    request.jobs = 2;
    request.trace = path;
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(Autoplay::Run(request, Seeded(2), out, err), 0);
    std::fclose(out);
    std::fclose(err);
    std::vector<TurnRecord> file;
    std::string error;
    ASSERT_TRUE(TurnTrace::ReadFile(path, file, error)) << error;
    std::remove(path.c_str());

    std::vector<TurnRecord> expected;
    for (int r = 0; r < 2; ++r) {
        const auto played = Records(Autoplay::PlayOnce(Seeded(2), kTwoBoards, r, 300.0f,
                                                       Glintfield::Scripts::Bot::BotProfile::Strong, false, true)
                                        .trace);
        expected.insert(expected.end(), played.begin(), played.end());
    }
    ASSERT_EQ(file.size(), expected.size());
    for (std::size_t i = 0; i < file.size(); ++i) {
        // Game time is kept to the microsecond in the file.
        file[i].before.seconds = expected[i].before.seconds;
        file[i].after.seconds = expected[i].after.seconds;
        EXPECT_EQ(file[i], expected[i]) << "record " << i + 1;
    }
    EXPECT_EQ(file.front().run, 0);
    EXPECT_EQ(file.back().run, 1);

    request.trace = "/nonexistent/dir/trace.jsonl";
    std::FILE* none = std::tmpfile();
    std::FILE* why = std::tmpfile();
    EXPECT_EQ(Autoplay::Run(request, Seeded(2), none, why), 1);
    std::rewind(why);
    char line[512] = {};
    ASSERT_NE(std::fgets(line, sizeof line, why), nullptr);
    EXPECT_NE(std::string(line).find("--trace /nonexistent/dir/trace.jsonl: cannot be written"), std::string::npos) << line;
    std::fclose(none);
    std::fclose(why);
}

}  // namespace
