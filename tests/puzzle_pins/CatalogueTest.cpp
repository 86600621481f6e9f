/*
 * These tests cover the puzzle catalogue as JSON text, the checker that loads it at start, and the
 * fill of the progress bars. The checker keeps the catalogue and its level counters in
 * PlayerPrefs, so what one start stores decides what the next one sees. The fixture swaps in a
 * memory store for each test, and its helper builds a checker that has already started. The
 * checker is also reachable through a static Instance, which must be cleared before a second one
 * is made in the same test.
 */
#include <gtest/gtest.h>

#include "core/Keys.h"
#include "platform/engine/AllEngine.h"
#include "platform/store/PlayerPrefs.h"
#include "puzzle_pins/HeroPuzzleLevelChecker.h"
#include "puzzle_pins/PuzzleLevels.h"
#include "puzzle_pins/PuzzleLockUnlock.h"

using namespace Glintfield::Scripts::Puzzle;
namespace Keys = Glintfield::Scripts::Core::Keys;
using engine::PlayerPrefs;

namespace {

// Each pair is (collected, placed). Pin ids are the positions in the list, which is the numbering
// that reading the text back also enforces.
PuzzleLevels Entry(int level, int hero, bool complete, std::vector<std::pair<bool, bool>> pins) {
    PuzzleLevels e{level, hero, complete, {}};
    for (std::size_t i = 0; i < pins.size(); ++i) e.PinInfo.push_back({static_cast<int>(i), pins[i].first, pins[i].second});
    return e;
}

struct CheckerFixture : ::testing::Test {
    engine::Engine engine;
    // A new memory store for each test keeps the tests from seeing each other's values or a saved
    // game.
    void SetUp() override { PlayerPrefs::UseMemory(); }
    HeroPuzzleLevelChecker& Checker(std::vector<PuzzleLevels> builtIn) {
        auto* go = engine::GameObject::Create("Checker");
        // The object stays inactive until its catalogue is assigned, so start-up code that runs on
        // activation doesn't find an empty list. EnsureStarted then starts the component at once
        // instead of waiting for a frame.
        go->SetActive(false);
        auto* c = go->AddComponent<HeroPuzzleLevelChecker>();
        c->puzzleLevels = std::move(builtIn);
        go->SetActive(true);
        c->EnsureStarted();
        return *c;
    }
};

}  // namespace

TEST(PuzzleCatalogue, WritesCompactJsonInTheStoredMemberOrderAndReadsItBack) {
    const std::vector<PuzzleLevels> levels = {Entry(1, 4, true, {{true, false}})};
    const std::string text = PuzzleCatalogue::ToJson(levels);
    // The exact text is compared, so a changed key name, member order or added space fails here.
    EXPECT_EQ(text, R"({"items":[{"Level":1,"HeroPuzzleLevelNumber":4,"isLevelComplete":true,"PinInfo":[{"_pinId":0,"isPinCollected":true,"isPlaced":false}]}]})");
    const auto back = PuzzleCatalogue::FromJson(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(PuzzleCatalogue::ToJson(*back), text);
}

TEST(PuzzleCatalogue, BadTextNamesTheFieldAndIdsAreRenumberedToTheirPositions) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"{not json", "not valid JSON"},
        {R"({"items":[]})", "field 'items': the catalogue is empty"},
        {R"({"items":[{"Level":1,"HeroPuzzleLevelNumber":"2","isLevelComplete":false,"PinInfo":[]}]})", "field 'items[0].HeroPuzzleLevelNumber': must be a whole number"},
        {R"({"items":[{"Level":1,"HeroPuzzleLevelNumber":0,"isLevelComplete":false,"PinInfo":[]}]})", "field 'items[0].HeroPuzzleLevelNumber': must be 1 or more"},
        {R"({"items":[{"Level":1,"HeroPuzzleLevelNumber":2,"isLevelComplete":false,"PinInfo":[{"_pinId":0,"isPinCollected":1,"isPlaced":false}]}]})", "field 'items[0].PinInfo[0].isPinCollected': must be true or false"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The result is empty on bad text and the error names the path to the field, with
        // positions counted from 0.
        EXPECT_FALSE(PuzzleCatalogue::FromJson(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    std::vector<std::string> warnings;
    const auto fixed = PuzzleCatalogue::FromJson(
        R"({"items":[{"Level":7,"HeroPuzzleLevelNumber":2,"isLevelComplete":false,"PinInfo":[{"_pinId":9,"isPinCollected":true,"isPlaced":false}]}]})", nullptr, &warnings);
    ASSERT_TRUE(fixed);
    // Level 7 in first place becomes 1 and pin id 9 in first place becomes 0. Levels count from 1
    // and pins from 0, and each correction gives one warning.
    EXPECT_EQ((*fixed)[0].Level, 1);
    EXPECT_EQ((*fixed)[0].PinInfo[0]._pinId, 0);
    EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(CheckerFixture, FirstStartStoresTheBuiltInCatalogueAndLaterStartsIgnoreAChangedOne) {
    HeroPuzzleLevelChecker& first = Checker({Entry(1, 1, false, {{false, false}})});
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::HeroPuzzle_CurrentLevel_), 1);
    EXPECT_EQ(PlayerPrefs::GetString(Keys::HeroPuzzle_LevelInfo), PuzzleCatalogue::ToJson(first.puzzleLevels));
    // The store is kept while the object goes, much like a restart of the game. Destroy needs a
    // frame to take effect, and Instance is cleared by hand so the second checker doesn't meet the
    // first.
    engine::Destroy(first.gameObject());
    engine.Frame(0.02f);
    HeroPuzzleLevelChecker::Instance = nullptr;
    HeroPuzzleLevelChecker& second = Checker({Entry(1, 9, false, {}), Entry(2, 9, false, {})});
    // One entry with hero number 1 shows that the stored catalogue was used, not the two entries
    // with number 9.
    ASSERT_EQ(second.puzzleLevels.size(), 1u);
    EXPECT_EQ(second.puzzleLevels[0].HeroPuzzleLevelNumber, 1);
}

TEST_F(CheckerFixture, ACorruptStoredCatalogueFallsBackToTheBuiltInOne) {
    // Sets the state a first start leaves behind, except that the stored text breaks off in the
    // middle of an entry.
    PlayerPrefs::SetInt(Keys::HeroPuzzle_CurrentLevel_, 1);
    PlayerPrefs::SetString(Keys::HeroPuzzle_LevelInfo, "{\"items\":[{\"Level\":");
    HeroPuzzleLevelChecker& c = Checker({Entry(1, 3, false, {{true, false}})});
    ASSERT_EQ(c.puzzleLevels.size(), 1u);
    EXPECT_EQ(c.puzzleLevels[0].HeroPuzzleLevelNumber, 3);
    // Positions outside the catalogue are refused rather than read.
    EXPECT_EQ(c.Entry(-1), nullptr);
    EXPECT_EQ(c.Entry(1), nullptr);
}

TEST_F(CheckerFixture, PlayableWalkSkipsCompletedAndInstalledEntriesAndReturnsTheFrontier) {
    // Entry 1 won; entry 2 all collected and placed (installed: it does not stop the walk);
    // entry 3 all collected, none placed: the playable level.
    HeroPuzzleLevelChecker& c = Checker({Entry(1, 5, true, {{true, true}}), Entry(2, 6, false, {{true, true}}),
                                         Entry(3, 7, false, {{true, false}, {true, false}}), Entry(4, 8, false, {{false, false}})});
    // The walk starts at 1 and the frontier is 4. Entries 1 and 2 are passed over and entry 3 is
    // kept, so the stored playable level becomes 3, counted from 1.
    PlayerPrefs::SetInt(Keys::HeroPuzzle_CurrentPlayableLevel_, 1);
    PlayerPrefs::SetInt(Keys::HeroPuzzle_CurrentLevel_, 4);
    EXPECT_EQ(c.GetCurrentLevelIndex(), 3);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::HeroPuzzle_CurrentPlayableLevel_), 3);
    EXPECT_EQ(c.GetIndexOfLevel(7), 2);
    // An unknown number gives 0, the same answer as a match on the first entry, so a caller can't
    // tell the two apart.
    EXPECT_EQ(c.GetIndexOfLevel(99), 0);
}

TEST(PuzzleBars, FillInWholeHundredthsPerItemAndStayEmptyWithNothingToCount) {
    struct Case {
        int count, total;
        float fill;
    } cases[] = {{1, 3, 0.33f}, {3, 3, 0.99f}, {4, 5, 0.8f}, {0, 2, 0.0f}, {1, 0, 0.0f}, {0, 0, 0.0f}};
    // Each item is worth 100 / total hundredths, rounded down. With a total of 3 that is 33, so 3
    // of 3 fills 0.99 and not 1; with a total of 5 it is 20, so 4 fill 0.8. A total of 0 gives 0
    // instead of dividing by it.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Glintfield::Scripts::Puzzle::PuzzleLockUnlock::BarFill(c.count, c.total), c.fill) << c.count << "/" << c.total;
}
