/*
 * Writes level files, target lists and text tables into a temporary assets folder, then loads or
 * checks them as the game does. LoadingManager::LoadForPlay reads the level's own file or its
 * entry in the combined list, refuses bad data with a message naming file and field, reads the
 * target list, and makes the result LevelData::THIS; after a refusal that is null. LevelChecker
 * looks at the same data without playing it and gathers a list of problems, in which warnings do
 * not stop a level. The fixture points the resource system at the folder, so a test writes its
 * files before it loads.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "match3/level/LevelAssets.h"
#include "match3/level/LevelChecker.h"
#include "match3/level/LoadingManager.h"
#include "match3/level/ScriptableLevelManager.h"
#include "match3/support/BoardPicture.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Services.h"
#include "platform/io/Resources.h"
#include "support/TempDir.h"

namespace {

using namespace Glintfield::Scripts::Level;
using namespace Glintfield::Scripts::TargetScripts;
using gftest::BoardPicture;
namespace fs = std::filesystem;

// A throw-away assets folder with the shipped target catalogue, used as the only resource root.
class LevelAssetsDir : public ::testing::Test {
protected:
    // Creating the Targets folder also creates Levels above it, which the copy needs. The override
    // root is cleared so that no other folder can answer for a file a test left out on purpose.
    void SetUp() override {
        fs::create_directories(dir.path() / "Resources/Levels/Targets");
        fs::copy_file(fs::path(GF_ASSETS_DIR) / "Resources/Levels/TargetEditorScriptable.json",
                      dir.path() / "Resources/Levels/TargetEditorScriptable.json");
        engine::Resources::SetOverrideRoot({});
        ASSERT_TRUE(engine::Resources::SetShippedRoot(dir.path()));
    }
    // The root is set for the whole process, so it is taken back before the temporary folder is
    // deleted.
    void TearDown() override { engine::Resources::SetShippedRoot({}); }
    // What the checker says of a level's target list, a line each.
    static std::vector<std::string> TargetProblems(const LevelData& level, const TargetLevel& targets) {
        const auto catalogue = TargetEditorScriptable::Load();
        // An ASSERT cannot be used in a function that returns a value, so the failure is noted
        // here and the empty list ends the work.
        EXPECT_TRUE(catalogue);
        if (!catalogue) return {};
        std::vector<LevelProblem> problems;
        LevelChecker::CheckTargets(level, targets, *catalogue, "T.json", problems);
        std::vector<std::string> lines;
        for (const auto& p : problems) lines.push_back(p.ToString());
        return lines;
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call reads it.
    void Write(const std::string& asset, const std::string& text) {
        std::ofstream(dir.path() / "Resources" / (asset + ".json")) << text;
    }
    void Write(const std::string& asset, const nlohmann::json& json) { Write(asset, json.dump()); }
    // Wraps a level in the same "levelData" object that a per-level file has; the field paths in
    // the messages start with that name.
    static nlohmann::json Container(const LevelData& level) { return engine::json_detail::Write(LevelContainer{level}); }
    // A plain 3 x 3 board. The limit acts as a marker that tells from which file a loaded level
    // came.
    static LevelData Small(int limit) {
        LevelData level = BoardPicture::Level({{". . .", ". . .", ". . ."}});
        level.limit = limit;
        return level;
    }
    // By default one target, ten pieces of kind 1, which a plain board can meet. A level does not
    // start without such a list, so tests about the level file write one too.
    void WriteTargets(int n, const std::string& json = R"({"targets":[{"targetType":{"type":0},"sprites":[{"icon":"Items/piece_1"}],"CountDrawer":{"count":10}}]})") {
        Write("Levels/Targets/TargetLevel" + std::to_string(n), json);
    }
    gftest::TempDir dir;
    // The level being played belongs to this game alone.
    engine::Services game;
};

// The level's own file wins: level 7 gives 33, not the 106 of the combined list.
TEST_F(LevelAssetsDir, PerLevelAssetComesBeforeTheCombinedList) {
    LevelScriptable combined;
    // Entry i belongs to level i + 1 and has limit 100 + i.
    for (int i = 0; i < 8; ++i) combined.levels.push_back(Small(100 + i));
    Write("Levels/LevelScriptable", engine::json_detail::Write(combined));
    Write("Levels/Level_7", Container(Small(33)));
    for (int n : {6, 7}) WriteTargets(n);

    std::string error;
    const auto seven = LoadingManager::LoadForPlay(7, &error);
    ASSERT_TRUE(seven) << error;
    EXPECT_EQ(seven->limit, 33);
    EXPECT_EQ(seven->levelNum, 7);
    EXPECT_EQ(LevelData::THIS, seven);
    const auto six = LoadingManager::LoadForPlay(6, &error);  // no per-level asset: entry 5
    ASSERT_TRUE(six) << error;
    EXPECT_EQ(six->limit, 105);
    // The combined list has eight entries, more than the highest level file.
    EXPECT_EQ(LoadingManager::GetLastLevelNum(), 8);  // target lists and the catalogue are not levels

    EXPECT_FALSE(LoadingManager::LoadForPlay(9, &error));
    EXPECT_EQ(error, "Levels/Level_9.json: missing, and Levels/LevelScriptable.json has no entry for level 9");
    // A failed load also clears the level that was in play before.
    EXPECT_EQ(LevelData::THIS, nullptr);
}

TEST_F(LevelAssetsDir, BrokenLevelFilesNameTheFileAndTheField) {
    WriteTargets(7);
    // The sound definition that every changed case starts from.
    auto level = Container(Small(20));
    struct Case {
        std::string text;
        std::string expected;
    };
    // Works on a copy, so each case holds its own change and nothing from the case before.
    auto with = [&](auto change) {
        auto j = level;
        change(j);
        return j.dump();
    };
    const std::vector<Case> cases{
        {"{\"levelData\": {\"limit\": 20,", "Levels/Level_7.json: not valid JSON: "},
        {with([](auto& j) { j["levelData"]["fields"][0]["levelSquares"][4]["blocks"][0]["squareType"] = "Solidblock"; }),
         "Levels/Level_7.json: field 'levelData.fields[0].levelSquares[4].blocks[0].squareType': unknown square type \"Solidblock\""},
        {with([](auto& j) { j["levelData"]["fields"][0]["levelSquares"][1]["item"] = {{"ItemType", "STRIPED"}}; }),
         "Levels/Level_7.json: field 'levelData.fields[0].levelSquares[1].item.ItemType': unknown piece kind \"STRIPED\""},
        {with([](auto& j) { j["levelData"]["limit"] = "many"; }),
         "Levels/Level_7.json: field 'levelData.limit': expected number, got string"},
        {with([](auto& j) { j["levelData"]["fields"][0]["levelSquares"][2]["position"] = {1}; }),
         "Levels/Level_7.json: field 'levelData.fields[0].levelSquares[2].position': expected [col, row], got [1]"},
        {with([](auto& j) { j["levelData"]["fields"][0]["maxCols"] = 4; }),
         "Levels/Level_7.json: field 'levelData.fields[0].levelSquares': has 9 squares; maxCols x maxRows = 12"},
        {with([](auto& j) { j["levelData"]["fields"][0]["maxRows"] = 40; }),
         "Levels/Level_7.json: field 'levelData.fields[0].maxRows': board size 3x40 is outside 1..12"},
        {with([](auto& j) { j["levelData"]["fields"][0]["levelSquares"][3]["direction"] = {{"x", 1}, {"y", 1}}; }),
         "Levels/Level_7.json: field 'levelData.fields[0].levelSquares[3].direction': (1.000000, 1.000000) is not down"},
        {with([](auto& j) { j["levelData"]["fields"][0]["levelSquares"][0]["teleportCoordinatesLinked"] = {5, 0}; }),
         "Levels/Level_7.json: field 'levelData.fields[0].levelSquares[0].teleportCoordinatesLinked': (5, 0) is outside the board"},
        {with([](auto& j) { j["levelData"]["target"] = {{"name", "Gems"}}; }),
         "Levels/Level_7.json: field 'levelData.target.name': \"Gems\" is not a target kind"},
        // Sizes, counts and positions are bounded before anything is built from them.
        {with([](auto& j) {
             // The width is the largest 32-bit int. Adding it to a column would overflow, so the
             // check has to refuse it without relying on that sum.
             j["levelData"]["fields"][0]["levelSquares"][0]["blocks"] =
                 nlohmann::json::parse(R"([{"squareType":"EmptySquare"},{"squareType":"BigBlock","size":[2147483647,1]}])");
         }),
         "Levels/Level_7.json: field 'levelData.fields[0].levelSquares[0].blocks[1].size': the block reaches past the board"},
        {with([](auto& j) {
             // The layer list is emptied so that the old block fields count; a square that already
             // has layers is not converted. Without the bound, 100000 layers would be built from a
             // few characters.
             auto& sq = j["levelData"]["fields"][0]["levelSquares"][4];
             sq["blocks"] = nlohmann::json::array();
             sq["block"] = "JellyBlock";
             sq["blockLayer"] = 100000;
         }),
         "Levels/Level_7.json: field 'levelData.fields[0].levelSquares[4].blockLayer': a square has at most 10 layers"},
        {with([](auto& j) { j["levelData"]["limit"] = 1000000; }),
         "Levels/Level_7.json: field 'levelData.limit': 1000000 is outside 1..9999 moves or seconds"},
        {with([](auto& j) { j["levelData"]["fields"] = nlohmann::json::array(); for (int i = 0; i < 11; ++i) j["levelData"]["fields"].push_back(j["levelData"]["fields"].size() ? j["levelData"]["fields"][0] : nlohmann::json::object()); }),
         "Levels/Level_7.json: field 'levelData.fields': 11 boards; at most 10"},
        // Boards where pieces never come to rest.
        {with([](auto& j) {
             // All squares flow upwards while the entries lie in the top row. That row is fed, so
             // the first square reported is index 3, the start of the second row.
             for (auto& sq : j["levelData"]["fields"][0]["levelSquares"]) sq["direction"] = {{"x", 0}, {"y", 1}};
         }),
         "Levels/Level_7.json: field 'levelData.fields[0].levelSquares[3].direction': no entry square feeds (0, 1)"},
        {with([](auto& j) {
             // Indexes 3 and 6 are (0, 1) and (0, 2). Each sends pieces to the other, so they
             // would circle without end.
             auto& squares = j["levelData"]["fields"][0]["levelSquares"];
             squares[3]["teleportCoordinatesLinked"] = {0, 2};
             squares[6]["teleportCoordinatesLinked"] = {0, 1};
         }),
         "Levels/Level_7.json: field 'levelData.fields[0].levelSquares[3].teleportCoordinatesLinked': pieces falling from (0, 1) come back to it"},
    };
    for (const auto& c : cases) {
        Write("Levels/Level_7", c.text);
        std::string error;
        // Made anew for each case, so an error logged by an earlier one cannot satisfy the check.
        engine::LogCapture log;
        EXPECT_FALSE(LoadingManager::LoadForPlay(7, &error)) << c.expected;
        // Compares only the beginning, because the JSON parser adds words of its own after "not
        // valid JSON: ".
        EXPECT_EQ(error.substr(0, c.expected.size()), c.expected);
        EXPECT_TRUE(log.Contains(c.expected, engine::LogLevel::Error)) << c.expected;
        EXPECT_EQ(LevelData::THIS, nullptr);
    }
}

TEST_F(LevelAssetsDir, ColorLimitOutsideTheArtIsClampedWithAWarning) {
    LevelData level = Small(20);
    level.colorLimit = 9;
    Write("Levels/Level_1", Container(level));
    WriteTargets(1);
    // Has to exist before the load, which is when the warning is logged.
    engine::LogCapture log;
    const auto loaded = LoadingManager::LoadForPlay(1);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->colorLimit, 6);
    EXPECT_TRUE(log.Contains("Levels/Level_1.json: warning: field 'levelData.colorLimit': 9 is outside 2..6",
                             engine::LogLevel::Warning));
}

// The file holds a square in the old form. It must come out in layers at each load, whatever play
// did to the level loaded before.
TEST_F(LevelAssetsDir, LoadForPlayConvertsLegacySquaresAndLeavesTheStoredDefinitionAlone) {
    LevelData level = Small(20);
    // Index 4 is the middle of the 3 x 3 board.
    auto& legacy = level.fields[0].levelSquares[4];
    legacy.blocks.clear();
    legacy.block = Glintfield::Scripts::Blocks::SquareTypes::EmptySquare;
    legacy.obstacle = Glintfield::Scripts::Blocks::SquareTypes::SolidBlock;
    legacy.obstacleLayer = 2;
    // A count of 0 marks the board as not yet converted.
    level.fields[0].layers = 0;
    Write("Levels/Level_1", Container(level));
    WriteTargets(1);
    const auto first = LoadingManager::LoadForPlay(1);
    ASSERT_TRUE(first);
    // One ground layer and two solid blocks.
    EXPECT_EQ(first->fields[0].levelSquares[4].blocks.size(), 3u);
    EXPECT_EQ(first->fields[0].layers, 3);
    first->fields[0].levelSquares[4].blocks.clear();  // play breaks the blocks
    const auto again = LoadingManager::LoadForPlay(1);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->fields[0].levelSquares[4].blocks.size(), 3u);
}

// Loads after the first copy what was read before; a file changed in between, even back to an
// earlier text, is what the next load gives.
TEST_F(LevelAssetsDir, ALevelFileChangedBetweenLoadsIsReadAnew) {
    WriteTargets(1);
    std::string error;
    // The repeated 20 loads an unchanged text, 21 a changed one, and -1 stands for a broken file.
    // The last 20 shows that neither the failure nor the older text sticks.
    for (const int limit : {20, 20, 21, -1, 20}) {
        if (limit < 0) {
            auto broken = Container(Small(20));
            broken["levelData"]["limit"] = "many";
            Write("Levels/Level_1", broken);
            EXPECT_FALSE(LoadingManager::LoadForPlay(1, &error));
            EXPECT_EQ(error, "Levels/Level_1.json: field 'levelData.limit': expected number, got string");
            continue;
        }
        // 20 and 21 give files of equal length, so file size alone could not reveal the change.
        Write("Levels/Level_1", Container(Small(limit)));
        const auto loaded = LoadingManager::LoadForPlay(1, &error);
        ASSERT_TRUE(loaded) << error;
        EXPECT_EQ(loaded->limit, limit);
    }
}

TEST_F(LevelAssetsDir, TargetCountersFollowTheLevelTargetList) {
    LevelData level = BoardPicture::Level({{". G S", ". . .", ". . ."}});
    // Three different values, so that the count taken for the stars target shows which one was
    // picked.
    level.star1 = 1000;
    level.star2 = 2000;
    level.star3 = 3000;
    Write("Levels/Level_1", Container(level));
    // CollectItems with count 0 counts manually and is dropped; SugarSquare with 0 is counted from
    // the board and stays; Stars with the score switch asks for star2.
    WriteTargets(1, R"({"targets":[
        {"targetType":{"type":0},"sprites":[{"icon":"Items/piece_1"}],"CountDrawer":{"count":0}},
        {"targetType":{"type":5},"sprites":[{"icon":"Squares/sugar"}],"CountDrawer":{"count":0}},
        {"targetType":{"type":4},"sprites":[{"icon":"UI/star_filled"},{"icon":"UI/star_empty","uiSprite":true}],
         "CountDrawer":{"count":2},"ShowTheScoreForStar":{"ShowTheScore":true},"NotFinishUntilMoveOut":true}]})");
    const auto loaded = LoadingManager::LoadForPlay(1);
    ASSERT_TRUE(loaded);
    // Three targets in the file, two counters: the dropped one leaves no gap, so SugarSquare moves
    // up to index 0.
    ASSERT_EQ(loaded->TargetCounters.size(), 2u);
    EXPECT_EQ(loaded->TargetCounters[0]->GetTargetName(), "SugarSquare");
    const auto& stars = *loaded->TargetCounters[1];
    EXPECT_TRUE(stars.IsTargetStars());
    EXPECT_TRUE(stars.showScores);
    // The file asks for 2 stars; with the score shown, that becomes the 2000 points of star2.
    EXPECT_EQ(stars.count, 2000);
    EXPECT_EQ(stars.Savecount, 2000);
    // The sprite marked uiSprite ends up here.
    EXPECT_EQ(stars.extraObject, "UI/star_empty");
    EXPECT_TRUE(loaded->WaitForMoveOut());
    // Fewer than the counters: one container for the two of them.
    EXPECT_EQ(loaded->GetTargetContainersForUI().size(), 1u);
    EXPECT_EQ(loaded->GetFirstTarget(true)->GetTargetName(), "SugarSquare");
    EXPECT_TRUE(loaded->IsTargetByActionExist(CollectingTypes::Clear));
    EXPECT_FALSE(loaded->IsTargetByActionExist(CollectingTypes::ReachBottom));
    EXPECT_FALSE(loaded->IsTotalTargetReached());
    // 2000 minus 5000 stops at 0, so a large gain cannot leave a negative count.
    loaded->TargetCounters[1]->changeCount(-5000);
    EXPECT_EQ(loaded->TargetCounters[1]->count, 0);
}

// First the list is absent, then it is there but names a target kind the catalogue does not have.
// Both stop the level, each with its own message.
TEST_F(LevelAssetsDir, ALevelWithoutItsTargetListDoesNotStart) {
    Write("Levels/Level_1", Container(Small(20)));
    std::string error;
    EXPECT_FALSE(LoadingManager::LoadForPlay(1, &error));
    EXPECT_EQ(error, "Levels/Targets/TargetLevel1.json: missing; every playable level needs its target list");
    WriteTargets(1, R"({"targets":[{"targetType":{"type":17},"CountDrawer":{"count":3}}]})");
    EXPECT_FALSE(LoadingManager::LoadForPlay(1, &error));
    EXPECT_NE(error.find("'targets[0].targetType.type': 17 is not a kind"), std::string::npos) << error;
}

// The game refuses a target list the checker rejects, with the checker's words.
TEST_F(LevelAssetsDir, TargetListsThatCannotBeMetDoNotStart) {
    Write("Levels/Level_1", Container(Small(20)));
    const std::string piece = R"("sprites":[{"icon":"Items/piece_1"}])";
    // An empty list would leave nothing to win by, a negative count has no meaning, and a count
    // above 999 is refused as out of reach.
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"({"targets":[]})", "field 'targets': the level has no target to meet"},
        {R"({"targets":[{"targetType":{"type":0},)" + piece + R"(,"CountDrawer":{"count":-3}}]})",
         "field 'targets[0].CountDrawer.count': must not be negative"},
        {R"({"targets":[{"targetType":{"type":0},)" + piece + R"(,"CountDrawer":{"count":2147483647}}]})",
         "field 'targets[0].CountDrawer.count': 2147483647 can never be met; at most 999"},
    };
    for (const auto& [list, expected] : cases) {
        WriteTargets(1, list);
        std::string error;
        EXPECT_FALSE(LoadingManager::LoadForPlay(1, &error)) << list;
        // File name and message are searched as one string, so the problem must be tied to the
        // target list and not to the level file.
        EXPECT_NE(error.find("Levels/Targets/TargetLevel1.json: " + expected), std::string::npos) << error;
        EXPECT_EQ(LevelData::THIS, nullptr);
    }
}

// Four levels with a different fault each. The checker must go on after an error and report them
// all in one run.
TEST_F(LevelAssetsDir, CheckerReportsEveryProblemWithFileAndField) {
    Write("Levels/Level_1", Container(Small(20)));
    // The level keeps the default of 5 colours, numbered 0 to 4, so piece_5 is one past the last.
    WriteTargets(1, R"({"targets":[{"targetType":{"type":0},"sprites":[{"icon":"Items/piece_5"}],"CountDrawer":{"count":9}}]})");
    LevelData two = BoardPicture::Level({{". . .", ". . .", ". . ."}});
    two.colorLimit = 8;
    Write("Levels/Level_2", Container(two));
    // A plain board has no solid block, so this icon has nothing to count.
    WriteTargets(2, R"({"targets":[{"targetType":{"type":3},"sprites":[{"icon":"Squares/solid_1"}]}]})");
    // The explicit std::string picks the text version of Write; a bare literal would fit the JSON
    // one just as well.
    Write("Levels/Level_4", std::string("[]"));
    const auto report = LevelChecker::CheckAll();
    std::vector<std::string> lines;
    for (const auto& p : report.problems) lines.push_back(p.ToString());
    // Sorted by level, and within a level the definition comes before its target list. Level 3 is
    // named because a file for level 4 exists beyond the gap. Level 4 also has no target list, but
    // its unreadable definition is the one thing reported.
    const std::vector<std::string> expected{
        "Levels/Targets/TargetLevel1.json: field 'targets[0].sprites[0].icon': colour 5 never appears: the level has 5 colours",
        "Levels/Level_2.json: warning: field 'levelData.colorLimit': 8 is outside 2..6; it is clamped to 6",
        "Levels/Targets/TargetLevel2.json: field 'targets[0].sprites[0].icon': \"Squares/solid_1\" names nothing that is on the level's boards",
        "Levels/Level_3.json: missing: level 3 has no definition, so the map ends at level 2",
        "Levels/Level_4.json: expected object, got array",
    };
    EXPECT_EQ(lines, expected);
    // Five lines, but the clamped colour limit is a warning and does not count.
    EXPECT_EQ(report.ErrorCount(), 4);
}

// Every text number the catalogue or the code uses must be in every table, or that language shows
// a blank or an English default.
TEST_F(LevelAssetsDir, CheckerReportsTextNumbersMissingFromATable) {
    Write("Levels/Level_1", Container(Small(20)));
    WriteTargets(1);
    // The other CheckAll test has no such folder and gets no text messages; here two tables are
    // supplied, one full and one with gaps.
    fs::create_directories(dir.path() / "Resources/Localization");
    fs::copy_file(fs::path(GF_ASSETS_DIR) / "Resources/Localization/English.txt", dir.path() / "Resources/Localization/English.txt");
    std::ifstream in(fs::path(GF_ASSETS_DIR) / "Resources/Localization/German.txt");
    std::string german, line;
    while (std::getline(in, line)) {
        // Drops two entries by the start of their line. The colon belongs to the test: without it
        // "89" would also match 890.
        if (line.rfind("305:", 0) == 0 || line.rfind("89:", 0) == 0) continue;
        german += (german.empty() ? "" : "\n") + line;
    }
    std::ofstream(dir.path() / "Resources/Localization/German.txt") << german;
    const auto report = LevelChecker::CheckAll();
    std::vector<std::string> lines;
    for (const auto& p : report.problems) lines.push_back(p.ToString());
    // One number is used by the code and one by the catalogue, so both sources are covered, and
    // each message says where the number is needed.
    const std::vector<std::string> expected{
        "Localization/German.txt: text number 89 is missing (used by the game's code)",
        "Localization/German.txt: text number 305 is missing (used by Levels/TargetEditorScriptable.json field "
        "'targets[2].localization.failed')",
    };
    EXPECT_EQ(lines, expected);
}

// A designer aid: an ingredient whose way down meets a hole never leaves by falling.
TEST_F(LevelAssetsDir, CheckerWarnsOfAnIngredientAboveAHole) {
    // Two ingredients side by side: the one in column 0 has a clear way down, the one in column 1
    // stands over the hole. Only the second is named.
    const LevelData level = BoardPicture::Level({{"I0 I0 .", ". X .", ". . ."}});
    std::vector<LevelProblem> problems;
    LevelChecker::CheckDefinition(level, "Levels/Level_1.json", "levelData", problems);
    std::vector<std::string> lines;
    for (const auto& p : problems) lines.push_back(p.ToString());
    const std::vector<std::string> expected{
        "Levels/Level_1.json: warning: field 'levelData.fields[0].levelSquares[1].item': this ingredient falls onto "
        "the hole at (1, 1) and never reaches the edge by itself; only a swap aside frees it",
    };
    EXPECT_EQ(lines, expected);
    // A swap to a neighbouring column can still free it, so the level stays playable.
    EXPECT_FALSE(LevelChecker::HasErrors(problems));
}

// An ingredient is collected where its square has nothing after it (the edge, or a border between
// opposite flows); one that neither falls nor is swapped there is lost, and its level with it.
TEST_F(LevelAssetsDir, CheckerRefusesAPlacedIngredientThatCanNeverReachTheBottom) {
    // An empty list of expected lines means that the board must pass without even a warning.
    struct Case {
        BoardPicture::Rows rows;
        std::vector<std::string> expected;
    };
    const std::string lost =
        "Levels/Level_1.json: field 'levelData.fields[0].levelSquares[0].item': the ingredient at (0, 0) of board 1 "
        "can never reach the bottom: holes, undestroyable blocks or borders close every way down and aside";
    // In the first two boards the second row is closed from side to side, by holes or by holes and
    // a post, so no swap aside helps. In the third, the teleport leads from (0, 1) over the holes
    // to (0, 3). In the fourth, the bottom row flows up, so the ingredient leaves at the border
    // below row 1.
    const std::vector<Case> cases{
        {{"I0 . .", "X X X", ". . ."}, {lost}},
        {{"I0 . .", "X X U"}, {lost}},
        // A teleport over the holes carries it on (a gap at the side only warns, above).
        {{"I0 . .", "#1 . .", "X X X", "=1 . .", ". . ."}, {}},
        // Falling pieces meet rising ones head on: the border between them is where it leaves.
        {{". . .", "I0 . .", "^+E ^+E ^+E"}, {}},
    };
    for (const Case& c : cases) {
        const LevelData level = BoardPicture::Level({c.rows});
        std::vector<LevelProblem> problems;
        LevelChecker::CheckDefinition(level, "Levels/Level_1.json", "levelData", problems);
        std::vector<std::string> lines;
        for (const auto& p : problems) lines.push_back(p.ToString());
        // The second row differs in every case, so it serves as the name of the case.
        EXPECT_EQ(lines, c.expected) << c.rows[1];
    }
}

// A board without placed ingredients brings them on its entry squares, which must lead down too.
TEST_F(LevelAssetsDir, CheckerRefusesIngredientEntriesWithNoWayDown) {
    // Neither board has an ingredient placed. The first is open; in the second, a row of holes
    // cuts the entries off from the bottom.
    const LevelData level = BoardPicture::Level({{". . .", ". . .", ". . ."}, {". . .", "X X X", ". . ."}});
    TargetLevel targets;
    TargetObject ingredients;
    // Kind 1 is the ingredient target; no file is read for it, as the list is built in memory.
    ingredients.targetType.type = 1;
    ingredients.CountDrawer.count = 2;
    ingredients.sprites.push_back({"Items/ingredient_0", true});
    targets.targets.push_back(ingredients);
    const std::vector<std::string> lines = TargetProblems(level, targets);
    // The three entries of board 2 share one message, which names the first and gives the number.
    const std::vector<std::string> expected{
        "T.json: field 'targets[0]': an ingredient coming in at entry square (0, 0) of board 2 can never reach the "
        "bottom (3 entry squares of that board so)",
    };
    EXPECT_EQ(lines, expected);
}

// Jelly spreads from jelly onto matched squares only: a board without jelly, or a post no piece
// stands on, can never be covered.
TEST_F(LevelAssetsDir, CheckerRefusesAJellyTargetThatCannotBeMet) {
    // Each board fails for its own reason: the first has jelly but a post in the middle, the
    // second has no post but no jelly to start from.
    const LevelData level = BoardPicture::Level({{"J . .", ". U .", ". . ."}, {". . .", ". . .", ". . ."}});
    TargetLevel targets;
    TargetObject jelly;
    // Kind 2 is the jelly target. It has no count here, and the checker looks at each board of the
    // level by itself.
    jelly.targetType.type = 2;
    jelly.sprites.push_back({"Squares/jelly_1", true});
    targets.targets.push_back(jelly);
    const std::vector<std::string> lines = TargetProblems(level, targets);
    // Board 1 is not blamed for missing jelly: a single jelly square is enough to spread from.
    const std::vector<std::string> expected{
        "T.json: field 'targets[0]': square (1, 1) of board 1 holds an undestroyable block, which jelly never covers: "
        "the target cannot be met",
        "T.json: field 'targets[0]': board 2 has no jelly to spread: the target cannot be met there",
    };
    EXPECT_EQ(lines, expected);
}

}  // namespace
