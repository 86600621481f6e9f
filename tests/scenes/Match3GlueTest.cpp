/*
 * Runs the match-3 game in a headless host and checks what a level looks like from outside. Most
 * tests load a JSON script of steps, let the driver run it to the end, then read the board,
 * targets or score from the driver's dump. The hint test starts its level directly and advances
 * frames itself. Each test builds its own host and opens the first scene before a level starts, so
 * no host is shared between tests.
 */
#include <gtest/gtest.h>

#include "platform/engine/AllEngine.h"
#include "match3/targets/AI.h"
#include "scenes/GameHost.h"
#include "scenes/Match3Glue.h"
#include "support/Lesson.h"

using namespace Glintfield::Scenes;

namespace {

void LoadBoardSceneWithoutLesson(GameHost& host) { gftest::LoadBoardSceneWithoutLesson(host.engine(), host.driver()); }

// Returns a fresh config by value, so a caller can change its copy, as PlaySwap does with the
// seed, without touching other tests.
HostConfig Headless() {
    HostConfig c;
    c.options.headless = true;
    c.options.seed = 11;
    c.memoryStore = true;
    return c;
}

TEST(Match3Glue, StartLevelStepBuildsTheBoardIntoTheDump) {
    GameHost host(Headless());
    host.StartFirstScene();
    std::string error;
    ASSERT_TRUE(host.driver().script().Load(nlohmann::json::array({{{"start_level", 1}}, {{"wait", 1.5}}}), error)) << error;
    EXPECT_EQ(host.driver().Run(), 0);
    const auto dump = host.driver().Dump();
    EXPECT_EQ(dump["scene"], "game");
    const auto& board = dump["match3"]["board"];
    // Stops here if there is no board, since the checks below index into it.
    ASSERT_TRUE(board.is_object());
    EXPECT_EQ(board["cols"], 9);
    EXPECT_EQ(board["squares"].size(), 81u);
    int pieces = 0;
    for (const auto& sq : board["squares"]) pieces += sq["item"].is_null() ? 0 : 1;
    // 9 columns and 81 squares make 9 rows, so a count of 81 means no square was left without an
    // item.
    EXPECT_EQ(pieces, 81);
}

// Targets counted on the board are counted once the boards stand, over every board of the level.
TEST(Match3Glue, BoardCountedTargetsStartWithWhatTheBoardsHold) {
    struct Case {
        int level;
        const char* kind;
        int left;
    };
    const Case cases[] = {
        {6, "SolidBlock", 6},     // one board of blocks
        {11, "JellyBlock", 18},   // squares not yet covered by jelly
        {21, "SolidBlock", 14},   // blocks on one board and cages on the other
        {24, "SugarSquare", 13},  // three boards
    };
    for (const Case& k : cases) {
        // Adds the level to any failure message, since every case runs through the same checks.
        SCOPED_TRACE("level " + std::to_string(k.level));
        GameHost host(Headless());
        host.StartFirstScene();
        std::string error;
        ASSERT_TRUE(host.driver().script().Load(nlohmann::json::array({{{"start_level", k.level}}, {{"wait", 1.0}}}), error))
            << error;
        EXPECT_EQ(host.driver().Run(), 0);
        const auto targets = host.driver().Dump()["match3"]["targets"];
        // Must be fatal: the lines below read targets[0].
        ASSERT_EQ(targets.size(), 1u) << targets.dump();
        EXPECT_EQ(targets[0]["kind"], k.kind);
        EXPECT_EQ(targets[0]["left"], k.left);
    }
}

// The same seed and the same swap give the same board and score, run after run.
nlohmann::json PlaySwap(uint64_t seed) {
    HostConfig c = Headless();
    c.options.seed = seed;
    GameHost host(c);
    host.StartFirstScene();
    LoadBoardSceneWithoutLesson(host);
    std::string error;
    const auto script = nlohmann::json::array({{{"start_level", 1}}, {{"swap", {{0, 1}, {1, 1}}}}, {{"wait", 3}}});
    // EXPECT rather than ASSERT, because gtest's fatal checks return with no value and so only
    // compile in void functions.
    EXPECT_TRUE(host.driver().script().Load(script, error)) << error;
    EXPECT_EQ(host.driver().Run(), 0);
    nlohmann::json m = host.driver().Dump()["match3"];
    // The result is compared whole, so the time is dropped and everything else must match exactly.
    m.erase("time");
    return m;
}

TEST(Match3Glue, ScriptedSwapOnLevelOneSettlesTheSameEveryTime) {
    const nlohmann::json first = PlaySwap(11);
    EXPECT_EQ(first["state"], "Playing");
    EXPECT_EQ(first["limit"], 19);
    EXPECT_GE(first["score"].get<int>(), 30);  // three pieces at least, more with cascades
    EXPECT_FALSE(first["findMatchesStarted"].get<bool>());
    // This second call builds a new host, so equality covers the full path from start-up to
    // settled board.
    EXPECT_EQ(PlaySwap(11), first);
}

TEST(Match3Glue, IdleBoardShowsAHintAfterASecond) {
    GameHost host(Headless());
    host.StartFirstScene();
    LoadBoardSceneWithoutLesson(host);
    std::string error;
    ASSERT_TRUE(StartMatch3Level(1, error)) << error;
    ASSERT_TRUE(host.driver().RunUntil([] { return LevelInPlay(); }, 5));
    Glintfield::Scripts::System::AI* ai = Glintfield::Scripts::System::AI::THIS.get();
    ASSERT_NE(ai, nullptr);
    // These 30 frames must stay shorter than the hint's idle delay, or the next check fails.
    host.driver().Frames(30);
    EXPECT_FALSE(ai->gotTip);  // not yet: the hint waits for an idle second
    EXPECT_TRUE(host.driver().RunUntil([ai] { return ai->gotTip; }, 3));
}

TEST(Match3Glue, UnknownOrBrokenLevelFailsTheStepClearly) {
    GameHost host(Headless());
    host.StartFirstScene();
    std::string error;
    // Numbers outside the field's type are refused, never wrapped (2^64-1 would read as -1,
    // 2^32+1 as 1).
    const std::vector<std::pair<nlohmann::json, std::string>> refused = {
        {{{"start_level", 0}}, "field 'start_level'"},
        {{{"start_level", UINT64_MAX}}, "field 'start_level'"},
        {{{"start_level", (1ll << 32) + 1}}, "field 'start_level'"},
        {{{"swap", {{(1ll << 32) + 4, 0}, {5, 0}}}}, "field 'swap'"},
        {{{"swap", {{UINT64_MAX, 0}, {0, 0}}}}, "field 'swap'"},
    };
    // Each step must fail at load, with an error naming its field. Cut to 32 bits, the first
    // swap's 2^32+4 would become 4 and pass as a plain swap of (4,0) with (5,0).
    for (const auto& [step, expected] : refused) {
        EXPECT_FALSE(host.driver().script().Load(nlohmann::json::array({step}), error)) << step.dump();
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
    // 999 fits the field, so loading succeeds and the failure only comes when the step runs.
    ASSERT_TRUE(host.driver().script().Load(nlohmann::json::array({{{"start_level", 999}}}), error));
    // Capture has to begin before Run, which writes the message to stderr.
    testing::internal::CaptureStderr();
    EXPECT_EQ(host.driver().Run(), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("level 999 cannot start"), std::string::npos) << err;
}

}  // namespace
