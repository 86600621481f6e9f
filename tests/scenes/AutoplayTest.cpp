// The play flags, the bot's report, repeatable runs, and every shipped level played to its end.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "match3/core/LevelManager.h"
#include "match3/level/LoadingManager.h"
#include "scenes/Autoplay.h"
#include "scenes/AutoplayOptions.h"
#include "scenes/GameHost.h"

using namespace Glintfield::Scenes;

namespace {

// The levels the game ships; a new level must join the level-by-level test below.
constexpr int kShippedLevels = 52;

// One command line with the outcome it must have. The levels are compared only when the line is
// accepted.
struct FlagCase {
    std::vector<std::string> args;
    std::string error;  // a part of the one-line message; empty: accepted
    // The default lets the rows that expect an error leave the levels out.
    std::vector<int> levels = {};
};

TEST(AutoplayOptions, FlagsAreCheckedTogether) {
    // The rows are checked against a last level of 30, passed to Read below, and not against the
    // levels the game ships. That is why 31 is refused, and why 28-40 is refused by its end, 40.
    const std::vector<FlagCase> cases{
        {{"--level", "abc"}, "--level: expected a number, a range like 1-30 or all"},
        {{"--level", "1-"}, "--level: expected a number, a range like 1-30 or all"},
        {{"--level", "2x"}, "--level: expected a number, a range like 1-30 or all"},
        {{"--level", "0"}, "levels start at 1"},
        {{"--level", "-4"}, "levels start at 1"},
        {{"--level", "31"}, "there is no level 31 (the last level is 30)"},
        {{"--headless", "--autoplay", "--level", "28-40"}, "there is no level 40"},
        {{"--headless", "--autoplay", "--level", "5-3"}, "runs backwards"},
        {{"--level", "1-3"}, "without --autoplay, give one level number"},
        {{"--autoplay", "--level", "1"}, "--autoplay: needs --headless"},
        {{"--headless", "--autoplay"}, "--autoplay: needs --level"},
        {{"--headless", "--autoplay", "--level", "1", "--runs", "0"}, "--runs: expected a whole number of at least 1"},
        {{"--headless", "--autoplay", "--level", "1", "--runs", "two"}, "--runs: expected a whole number"},
        {{"--runs", "3"}, "--runs: only with --autoplay"},
        {{"--json"}, "--json: only with --autoplay"},
        {{"--bot", "casual"}, "--bot: only with --autoplay"},
        {{"--jobs", "2"}, "--jobs: only with --autoplay"},
        {{"--trace", "t.jsonl"}, "--trace: only with --autoplay"},
        {{"--headless", "--autoplay", "--level", "1", "--fidelity", "--trace", "t.jsonl"}, "--trace: records one way of playing"},
        {{"--headless", "--autoplay", "--level", "1", "--fast", "--trace", "t.jsonl"}, "--trace: records the full game's turns; drop --fast"},
        {{"--headless", "--autoplay", "--level", "1", "--instant", "--trace", "t.jsonl"}, "", {1}},
        {{"--trace-check", "t.jsonl"}, "--trace-check: only with --autoplay"},
        {{"--headless", "--autoplay", "--trace-check", "t.jsonl", "--fast"}, "--trace-check: replays a trace, it plays nothing; drop --fast"},
        {{"--headless", "--autoplay", "--trace-check", "t.jsonl"}, "", {}},
        {{"--headless", "--autoplay", "--trace-check", "t.jsonl", "--level", "3-4"}, "", {3, 4}},
        {{"--headless", "--autoplay", "--level", "1", "--bot", "clever"}, "--bot: expected strong or casual, got 'clever'"},
        {{"--headless", "--autoplay", "--level", "1", "--jobs", "0"}, "--jobs: expected a whole number from 1 to 256"},
        {{"--headless", "--autoplay", "--level", "1", "--fast", "--fidelity"}, "--fidelity already plays at logic speed"},
        {{"--headless", "--autoplay", "--level", "1", "--fast", "--instant"}, "give either --instant or --fast"},
        {{"--headless", "--autoplay", "--level", "1", "--instant", "--fidelity"}, "--instant: --fidelity compares"},
        {{"--instant"}, "--instant: only with --autoplay"},
        {{"--headless", "--autoplay", "--level", "2", "--bot", "casual", "--fast", "--jobs", "3"}, "", {2}},
        {{"--level", "7"}, "", {7}},
        {{"--headless", "--autoplay", "--level", "29-30", "--runs", "4", "--json"}, "", {29, 30}},
    };
    for (const FlagCase& c : cases) {
        // Checking has two stages. The parser only matches flags against their specs, and every
        // row must pass it; Read then judges values and combinations, so "abc" reaches it as plain
        // text.
        const engine::ParseResult parsed = engine::ParseCommandLine(c.args, AutoplayOptions::Specs());
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        AutoplayOptions read;
        std::string error;
        const bool ok = AutoplayOptions::Read(parsed.options, 30, read, error);
        const std::string shown = testing::PrintToString(c.args);
        if (c.error.empty()) {
            EXPECT_TRUE(ok) << shown << ": " << error;
            EXPECT_EQ(read.levels, c.levels) << shown;
        } else {
            EXPECT_FALSE(ok) << shown;
            // Only a part of the message has to match, so its wording around that part may change.
            EXPECT_NE(error.find(c.error), std::string::npos) << shown << ": " << error;
            // A refusal must fit on one line.
            EXPECT_EQ(error.find('\n'), std::string::npos) << shown;
        }
    }
    std::vector<int> all;
    std::string error;
    // "all" expands to each level from 1 to the last, in order.
    ASSERT_TRUE(AutoplayOptions::ParseLevels("all", 30, all, error)) << error;
    EXPECT_EQ(all.size(), 30u);
    EXPECT_EQ(all.front(), 1);
    EXPECT_EQ(all.back(), 30);
}

TEST(AutoplayReport, JsonLineHasTheReportKeysAndAverages) {
    std::vector<AutoplayRun> runs(2);
    // One won and one lost run of level 4, with figures that give exact averages.
    runs[0] = {.level = 4, .ended = true, .won = true, .stars = 3, .score = 1000, .movesLeft = 4, .gameSeconds = 60, .moves = 16, .state = "Win", .error = ""};
    runs[1] = {.level = 4, .ended = true, .won = false, .stars = 0, .score = 200, .movesLeft = 0, .gameSeconds = 90, .moves = 20, .state = "GameOver", .error = ""};
    // The last argument is the wall time in seconds: 2 runs in 0.5 s give the 4 runs per second
    // checked below.
    const auto j = Autoplay::JsonLine(Autoplay::Summarise(4, runs, 0.5));
    std::vector<std::string> keys;
    for (const auto& [key, value] : j.items()) keys.push_back(key);
    // The order counts here and is not alphabetical, so JsonLine must return a type that keeps the
    // order of insertion.
    EXPECT_EQ(keys, (std::vector<std::string>{"level", "runs", "wins", "three_star_wins", "avg_stars", "avg_score", "avg_moves_left",
                                              "avg_game_seconds", "runs_per_second", "win_moves", "win_seconds",
                                              "win_scores"}));
    // What the won run needed, to read the win rate of a shorter limit off this measurement.
    EXPECT_EQ(j["win_moves"], nlohmann::json::array({16}));
    // The win lists hold won runs only, so the lost run's 90 seconds and its score of 200 are
    // absent.
    EXPECT_EQ(j["win_seconds"], nlohmann::json::array({60.0}));
    EXPECT_EQ(j["win_scores"], nlohmann::json::array({1000}));
    EXPECT_EQ(j["level"], 4);
    EXPECT_EQ(j["runs"], 2);
    EXPECT_EQ(j["wins"], 1);
    EXPECT_EQ(j["three_star_wins"], 1);
    // Averages take in lost runs too: (3 + 0) / 2 = 1.5 stars, (1000 + 200) / 2 = 600 points, (4 +
    // 0) / 2 = 2 moves left and (60 + 90) / 2 = 75 seconds.
    EXPECT_DOUBLE_EQ(j["avg_stars"].get<double>(), 1.5);
    EXPECT_DOUBLE_EQ(j["avg_score"].get<double>(), 600);
    EXPECT_DOUBLE_EQ(j["avg_moves_left"].get<double>(), 2);
    EXPECT_DOUBLE_EQ(j["avg_game_seconds"].get<double>(), 75);
    EXPECT_DOUBLE_EQ(j["runs_per_second"].get<double>(), 4);
    // Each report must stay on one line, as ReportLines below reads the output line by line.
    EXPECT_EQ(j.dump().find('\n'), std::string::npos);
}

engine::LaunchOptions Seeded(uint64_t seed) {
    engine::LaunchOptions o;
    o.headless = true;
    o.seed = seed;
    return o;
}

// Plays a request and returns its output lines without their timing, so that two calls can be
// compared directly. The request must have json set, because each line is parsed; the exit code
// comes back through `code`.
std::vector<std::string> ReportLines(const AutoplayOptions& request, uint64_t seed, int& code) {
    // Temporary files catch both streams and are deleted when closed. The error stream is never
    // read back.
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    code = Autoplay::Run(request, Seeded(seed), out, err);
    // Run leaves the position at the end of what it wrote, so reading has to start over from the
    // front.
    std::rewind(out);
    std::vector<std::string> lines;
    // A line must fit in this buffer with its newline; a longer one would be read in pieces, and
    // parsing the first piece would throw.
    char buf[1024];
    while (std::fgets(buf, sizeof buf, out)) {
        auto j = nlohmann::json::parse(buf);
        // Erasing a key that isn't there does nothing, so the same code serves the fidelity rows,
        // which don't have this one.
        j.erase("runs_per_second");  // wall clock
        lines.push_back(j.dump());
    }
    std::fclose(out);
    std::fclose(err);
    return lines;
}

TEST(Autoplay, TheSameSeedPlaysTheSameGames) {
    // Changing any one of the three arguments must change the seed.
    EXPECT_NE(Autoplay::RunSeed(7, 1, 0), Autoplay::RunSeed(7, 1, 1));
    EXPECT_NE(Autoplay::RunSeed(7, 1, 0), Autoplay::RunSeed(7, 2, 0));
    EXPECT_NE(Autoplay::RunSeed(7, 1, 0), Autoplay::RunSeed(8, 1, 0));
    // Swapping the last two must change it as well; simply adding the numbers would give 3 both
    // times.
    EXPECT_NE(Autoplay::RunSeed(0, 1, 2), Autoplay::RunSeed(0, 2, 1));

    AutoplayOptions request;
    request.autoplay = true;
    request.json = true;
    request.levels = {1};
    request.runs = 1;
    int code = -1;
    const auto first = ReportLines(request, 7, code);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(first[0])["runs"], 1);
    // The whole line is compared, so the averages and win lists must match too.
    EXPECT_EQ(ReportLines(request, 7, code), first);
}

// Worker processes give the numbers one process gives; the fidelity table has its keys and rates.
TEST(Autoplay, JobsGiveTheSameNumbersAndFidelityComparesBothSpeeds) {
    AutoplayOptions request;
    request.autoplay = true;
    request.json = true;
    request.levels = {1};
    request.runs = 2;
    int code = -1;
    const auto one = ReportLines(request, 5, code);
    EXPECT_EQ(code, 0);
    // Three jobs for two runs also covers having more workers than work.
    request.jobs = 3;
    EXPECT_EQ(ReportLines(request, 5, code), one);
    EXPECT_EQ(code, 0);

    // The job count is still 3 here, so the fast casual games are played by several workers first
    // and by one process afterwards.
    request.fast = true;
    request.profile = Glintfield::Scripts::Bot::BotProfile::Casual;
    const auto fast = ReportLines(request, 5, code);
    request.jobs = 1;
    EXPECT_EQ(ReportLines(request, 5, code), fast);

    // fast is switched off because fidelity plays both speeds itself, and the flag check refuses
    // the two together. The casual profile set above stays in force.
    request.fast = false;
    request.fidelity = true;
    const auto table = ReportLines(request, 5, code);
    ASSERT_EQ(table.size(), 1u);
    const auto row = nlohmann::json::parse(table[0]);
    std::vector<std::string> keys;
    for (const auto& [key, value] : row.items()) keys.push_back(key);
    // This row was parsed into plain nlohmann::json, which sorts its keys, so the list is
    // alphabetical whatever order was printed.
    EXPECT_EQ(keys, (std::vector<std::string>{"fast_win_rate", "full_win_rate", "level", "runs"}));
    EXPECT_EQ(row["runs"], 2);
    EXPECT_GE(row["fast_win_rate"].get<double>(), 0.0);
    EXPECT_LE(row["full_win_rate"].get<double>(), 1.0);
}

// Everything a run reports but the wall clock, for comparing runs.
std::string Outcome(const AutoplayRun& r) {
    return testing::PrintToString(std::make_tuple(r.level, r.run, r.seed, r.ended, r.won, r.stars, r.score, r.movesLeft,
                                                  r.gameSeconds, r.moves, r.state, r.error));
}

// A run depends on its level, seed and number only: played again after other runs of this process
// (other levels, other runs of its level, the other speed), it plays the same game.
TEST(Autoplay, ARunPlaysTheSameGameWhateverRanBefore) {
    using Glintfield::Scripts::Bot::BotProfile;
    struct Case {
        int level, run;
        bool instant;
        BotProfile profile;
    };
    // Time bombs and a lesson; three boards; spirals and big blocks in the full game.
    const std::vector<Case> cases{{5, 2, true, BotProfile::Strong}, {35, 1, true, BotProfile::Casual},
                                  {49, 0, false, BotProfile::Strong}};
    std::vector<std::string> first;
    // The first pass plays the cases in order and keeps their outcomes.
    for (const Case& c : cases) first.push_back(Outcome(Autoplay::PlayOnce(Seeded(3), c.level, c.run, 300.0f, c.profile, c.instant)));
    // The second pass goes backwards, so the cases follow different games than before: the last
    // one now comes right after itself and the first one after all the others. Testing i before
    // lowering it lets the unsigned counter reach 0 and stop without wrapping round.
    for (std::size_t i = cases.size(); i-- > 0;) {
        const Case& c = cases[i];
        EXPECT_EQ(Outcome(Autoplay::PlayOnce(Seeded(3), c.level, c.run, 300.0f, c.profile, c.instant)), first[i]);
    }
}

// Workers that each play several runs of several levels print what one process prints.
TEST(Autoplay, JobsGiveTheSameNumbersOverSeveralLevels) {
    AutoplayOptions request;
    request.autoplay = true;
    request.json = true;
    request.instant = true;
    // Two levels with 4 runs each make 8 games for three workers, so at least one worker must play
    // more than two.
    request.levels = {5, 46};
    request.runs = 4;
    int code = -1;
    const auto one = ReportLines(request, 9, code);
    EXPECT_EQ(code, 0);
    // One line for each level, however many runs it has.
    ASSERT_EQ(one.size(), 2u);
    request.jobs = 3;
    EXPECT_EQ(ReportLines(request, 9, code), one);
    EXPECT_EQ(code, 0);
}

// A lesson's rounds follow the game's pace with instant start and end too: with the lesson in
// instant mode most games of level 4 stopped at its second hint.
TEST(Autoplay, InstantEndsPlayALessonToTheEnd) {
    // Three run numbers give three different games. A lost game passes as well, since only
    // reaching an end is asked for.
    for (int run = 0; run < 3; ++run) {
        const AutoplayRun played =
            Autoplay::PlayOnce(Seeded(1), 4, run, 300.0f, Glintfield::Scripts::Bot::BotProfile::Strong, true);
        ASSERT_TRUE(played.error.empty()) << played.error;
        EXPECT_TRUE(played.ended) << "run " << run << " stopped in state " << played.state;
    }
}

TEST(Autoplay, LevelFlagStartsThatLevel) {
    HostConfig c;
    c.options = Seeded(3);
    c.options.extra["level"] = "3";
    // Keeps progress in memory, so the test neither reads nor changes a saved game.
    c.memoryStore = true;
    {
        // The inner block destroys this host before the second one is built, as the level manager
        // and other game state are shared by the whole process.
        GameHost host(c);
        host.StartFirstScene();
        ASSERT_TRUE(host.ok()) << host.error();
        EXPECT_EQ(host.engine().activeSceneName(), "game");
        // Stops the test here if no level manager exists, because the next line reads through the
        // pointer.
        ASSERT_NE(Glintfield::Scripts::Core::LM(), nullptr);
        EXPECT_EQ(Glintfield::Scripts::Core::LM()->currentLevel, 3);
    }
    // 99 lies beyond the last shipped level. The host reports it through ok() and error(), so a
    // caller has to check them after starting.
    c.options.extra["level"] = "99";
    GameHost host(c);
    host.StartFirstScene();
    EXPECT_FALSE(host.ok());
    EXPECT_NE(host.error().find("no level 99"), std::string::npos) << host.error();
}

TEST(Autoplay, ShippedLevelCountIsCovered) {
    // The host is built before the level count is asked for, but no scene is started.
    GameHost host([] {
        HostConfig c;
        c.options = Seeded(1);
        c.memoryStore = true;
        return c;
    }());
    // Fails when a level is added or removed without changing the constant, which also sets the
    // range of the level-by-level test below.
    EXPECT_EQ(Glintfield::Scripts::Level::LoadingManager::GetLastLevelNum(), kShippedLevels);
}

using Glintfield::Scripts::Bot::BotProfile;

// The parameter is a level number paired with the player profile that plays it.
class AutoplayLevel : public testing::TestWithParam<std::tuple<int, BotProfile>> {};

// Each level with each player: a hang (no win or loss within the game-time cap) fails, as does a
// level that cannot start.
TEST_P(AutoplayLevel, BotPlaysItToTheEnd) {
    const auto [level, profile] = GetParam();
    // The longest shipped level takes under 200 s of game time.
    const AutoplayRun run = Autoplay::PlayOnce(Seeded(1), level, 0, 300.0f, profile);
    ASSERT_TRUE(run.error.empty()) << run.error;
    // `ended` is true for a win and for a loss; only a run cut off by the 300 s cap leaves it
    // false.
    EXPECT_TRUE(run.ended) << "level " << level << " stopped in state " << run.state << " after " << run.gameSeconds
                           << " s of game time and " << run.moves << " moves";
    // Catches a game that reaches its end without the bot having played a move.
    EXPECT_GT(run.moves, 0);
}

// Range leaves out its end, so the + 1 brings in level 52. With two profiles for each level this
// makes 104 tests.
INSTANTIATE_TEST_SUITE_P(Shipped, AutoplayLevel,
                         testing::Combine(testing::Range(1, kShippedLevels + 1),
                                          testing::Values(BotProfile::Strong, BotProfile::Casual)),
                         [](const testing::TestParamInfo<AutoplayLevel::ParamType>& info) {
                             // Test names must be unique and may hold only letters, digits and
                             // underscores, so level 7 with the casual player becomes
                             // "Level7Casual".
                             return "Level" + std::to_string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) == BotProfile::Casual ? "Casual" : "Strong");
                         });

}  // namespace
