/*
 * Checks the hero level data in two ways: the shipped levels must pass the checker without a
 * problem, and a deliberately broken level must produce an exact list of messages. Both tests go
 * through HeroLevelAsset and its report. The second one redirects the resource root to a temporary
 * folder and has to set it back, because that setting is shared by the whole process.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "hero/HeroLevelAsset.h"
#include "hero/LevelManager.h"
#include "platform/driver/PlatformAssets.h"
#include "platform/engine/AllEngine.h"
#include "platform/io/Resources.h"
#include "puzzle_pins/PuzzleLevels.h"
#include "support/TempDir.h"

using namespace Glintfield;

TEST(ShippedHeroLevels, PassTheLevelCheckerAndHaveATypeAndACatalogueEntryEach) {
    engine::Engine engine;
    // Needed before CheckAll, which reads the shipped files through these providers.
    engine::InstallAssetProviders();
    const HeroGame::HeroLevelReport report = HeroGame::HeroLevelAsset::CheckAll();
    for (const auto& p : report.problems) ADD_FAILURE() << p.ToString();
    ASSERT_EQ(report.levels.size(), 10u);
    EXPECT_EQ(HeroGame::Manager::LevelManager::LoadLevelTypes().size(), report.levels.size());
    const auto catalogue = Scripts::Puzzle::PuzzleCatalogue::BuiltIn();
    ASSERT_EQ(catalogue.size(), report.levels.size());
    for (const auto& entry : catalogue) {
        EXPECT_FALSE(entry.PinInfo.empty()) << "catalogue level " << entry.Level;
        // Equal counts would still let an entry name a level that does not exist, so each number
        // is looked up.
        EXPECT_TRUE(std::find(report.levels.begin(), report.levels.end(), entry.HeroPuzzleLevelNumber) != report.levels.end());
    }
}

TEST(HeroLevelChecker, NamesTheFileAndWhatALevelOfItsKindLacks) {
    engine::Engine engine;
    gftest::TempDir dir;
    std::filesystem::create_directories(dir / "Resources/levels");
    // A single kind, which makes level 1 a GOBLIN level and brings in the goblin rules.
    std::ofstream(dir / "Resources/levels/LevelTypes.json") << R"({"levelTypeLst": ["GOBLIN"]})";
    // The two pins share a name but are declared differently, one by prefab and one by component;
    // the count of 0 breaks the range 1 to 200.
    std::ofstream(dir / "Resources/levels/Level 1.json") << R"({"objects": [
        {"name": "Pin", "prefab": "Pin"},
        {"name": "Pin", "components": {"PinLong": {}}},
        {"name": "Gold", "prefab": "Coins", "count": 0}]})";
    engine::Resources::SetOverrideRoot(dir.path());
    HeroGame::HeroLevelReport report;
    HeroGame::HeroLevelAsset::Check(1, report);
    // Cleared before the comparison, while the folder still exists, so later loads do not look
    // there.
    engine::Resources::SetOverrideRoot({});
    std::vector<std::string> text;
    for (const auto& p : report.problems) text.push_back(p.ToString());
    const std::vector<std::string> expected = {
        "levels/Level 1.json: field 'objects[2].count': must be 1 to 200",
        "levels/Level 1.json: field 'objects': two pins are named 'Pin' (a touch finds a pin by its name)",
        "levels/Level 1.json: field 'Pin': a pin needs the children Path/To, Path/From and Box/Edge",
        "levels/Level 1.json: field 'objects': needs exactly one object tagged \"Hero\", has 0",
        "levels/Level 1.json: field 'objects': a GOBLIN level needs at least one object tagged \"Goblin\"",
        "levels/Level 1.json: field 'objects': a GOBLIN level is won by its goblins alone: it must have no princess, chest or coins",
    };
    // Comparing whole lists fixes the order of the messages as well as their wording.
    EXPECT_EQ(text, expected);
}
