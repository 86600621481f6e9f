// --trace-check: a trace's turns replayed on the rules model, one line per turn that differs and
// one per level; the exit code says whether every turn matched.
#include "scenes/TraceCheck.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Services.h"
#include "platform/io/Resources.h"

using namespace Glintfield::Scenes;
using Glintfield::Scripts::Model::TurnRecord;
using Glintfield::Scripts::Model::TurnTrace;

namespace {

std::vector<std::string> Lines(std::FILE* f) {
    std::rewind(f);
    std::vector<std::string> out;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, f)) {
        std::string l = buf;
        if (!l.empty() && l.back() == '\n') l.pop_back();
        out.push_back(l);
    }
    std::fclose(f);
    return out;
}

struct Checked {
    int code = -1;
    std::vector<std::string> out, err;
};

Checked Check(const std::string& path, const std::vector<int>& levels, bool json) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    Checked c;
    c.code = TraceCheck::Run(path, levels, json, out, err);
    c.out = Lines(out);
    c.err = Lines(err);
    return c;
}

TEST(TraceCheck, PrintsTheTurnsThatDifferAndEachLevelsRate) {
    engine::Resources::SetOverrideRoot({});
    engine::Resources::SetShippedRoot({});
    engine::Services services;
    std::vector<TurnRecord> records;
    std::string error;
    ASSERT_TRUE(TurnTrace::ReadFile(GF_TEST_DATA_DIR "/model_turns.jsonl", records, error)) << error;
    // Level 6's and level 13's turns as recorded, then level 13's with a piece the game did not leave and a swap on a moving board.
    std::vector<TurnRecord> turns;
    for (const TurnRecord& r : records) {
        if (r.level == 13 || r.level == 6) turns.push_back(r);
    }
    ASSERT_EQ(turns.size(), 2u);
    TurnRecord changed = turns[1];
    changed.turn += 1;
    changed.after.At({0, 0})->piece->color = (changed.after.At({0, 0})->piece->color + 1) % 5;
    TurnRecord moving = turns[1];
    moving.turn += 2;
    moving.settled = false;
    turns.push_back(changed);
    turns.push_back(moving);
    const std::string path = testing::TempDir() + "trace_check.jsonl";
    {
        std::ofstream f(path);
        for (const TurnRecord& r : turns) f << TurnTrace::Line(r) << "\n";
    }

    const Checked all = Check(path, {}, false);
    EXPECT_EQ(all.code, 1);
    ASSERT_EQ(all.out.size(), 5u) << all.err.size();
    const std::string colour = std::to_string(changed.after.At({0, 0})->piece->color);
    EXPECT_EQ(all.out[0].rfind("level 13 run 2 turn " + std::to_string(changed.turn) + " board 2: piece colour at (0, 0): game NONE colour " + colour, 0),
              0u) << all.out[0];
    EXPECT_EQ(all.out[1].rfind("level   6  turns    1  replayed    1  same    1 (   0 by another draw)  mismatch   0.0%  turn ", 0), 0u)
        << all.out[1];
    EXPECT_EQ(all.out[2].rfind("level  13  turns    3  replayed    2  same    1 (   0 by another draw)  mismatch  50.0%  turn ", 0), 0u)
        << all.out[2];
    EXPECT_NE(all.out[2].find("  skipped 1: the swap was made while the board still moved"), std::string::npos) << all.out[2];
    // The whole trace, and by the pieces swapped.
    EXPECT_EQ(all.out[3].rfind("all levels turns    4  replayed    3  same    2 (   0 by another draw)  mismatch  33.3%", 0), 0u)
        << all.out[3];
    EXPECT_EQ(all.out[4].rfind("by the pieces swapped (same of replayed):", 0), 0u) << all.out[4];

    // Only level 6: every turn matches.
    const Checked four = Check(path, {6}, true);
    EXPECT_EQ(four.code, 0);
    ASSERT_EQ(four.out.size(), 2u);
    const auto total = nlohmann::json::parse(four.out[1]);
    EXPECT_EQ(total["level"], "all");
    int pairs = 0;
    for (const auto& [pair, n] : total["pairs"].items()) pairs += n["replayed"].get<int>();
    EXPECT_EQ(pairs, 1);
    const auto j = nlohmann::json::parse(four.out[0]);
    EXPECT_EQ(j["level"], 6);
    EXPECT_EQ(j["same"], 1);
    EXPECT_DOUBLE_EQ(j["mismatch_rate"].get<double>(), 0.0);
    // The game's time for the turn, and the model's own count of it.
    EXPECT_NEAR(j["turn_seconds"].get<double>(), turns[0].after.seconds - turns[0].before.seconds, 1e-9);
    EXPECT_GT(j["model_turn_seconds"].get<double>(), 0.0);

    // With --json a differing turn carries its boards.
    const Checked shown = Check(path, {13}, true);
    ASSERT_EQ(shown.out.size(), 3u);
    const auto t = nlohmann::json::parse(shown.out[0]);
    EXPECT_EQ(t["differences"][0]["kind"], "piece colour");
    EXPECT_EQ(t["game"].size(), static_cast<std::size_t>(changed.after.rows));
    EXPECT_EQ(t["model"].size(), t["game"].size());
    std::remove(path.c_str());

    const Checked missing = Check("/nonexistent/trace.jsonl", {}, false);
    EXPECT_EQ(missing.code, 2);
    ASSERT_EQ(missing.err.size(), 1u);
    EXPECT_EQ(missing.err[0], "autoplay: --trace-check /nonexistent/trace.jsonl: cannot be read");
}

}  // namespace
