/*
 * Checks how Resources finds, lists and parses assets named without an extension. The fixture
 * writes a small tree with a shipped root and two possible override roots; a lookup goes through
 * the override first and the shipped root second. Both roots are static, so SetUp points the
 * shipped one at the temp tree and TearDown clears both. Text, JSON and typed loads share the same
 * path check, and failures come back as empty results with an error in the log or the error
 * string.
 */
#include "platform/io/Resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Debug.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct LevelInfo {
    // Differs from each moves value in the files, so a result of 20 would mean that the file was
    // not read.
    int moves = 20;
    std::vector<int> colors;
};
GF_JSON_RECORD(LevelInfo, moves, colors)

class ResourcesTest : public ::testing::Test {
protected:
    // Level_1 exists in several roots with different numbers, 1, 99 and 7, so the value read tells
    // which root supplied it.
    void SetUp() override {
        Write("shipped/Resources/Levels/Level_1.json", R"({"moves": 1})");
        Write("shipped/Resources/Levels/Level_2.txt", "two");
        Write("shipped/Resources/Levels/Level_2.bytes", "two as bytes");
        Write("shipped/Resources/Levels/Extra/Level_9.json", "{}");
        // The closing parenthesis ends the raw string, so the file holds an object cut off after
        // the colon.
        Write("shipped/Resources/Broken.json", R"({"moves": )");
        Write("shipped/Resources/BadField.json", R"({"colors": [1, "red"]})");
        Write("mod/Resources/Levels/Level_1.json", R"({"moves": 99})");
        Write("mod/Resources/Levels/Level_3.bytes", "three");
        Write("mod/Resources/Levels/.hidden", "x");
        Write("mod/Resources/Sprites/hero.png", "PNG");
        Write("plain/Levels/Level_1.json", R"({"moves": 7})");
        ASSERT_TRUE(Resources::SetShippedRoot(dir_ / "shipped"));
    }
    void TearDown() override {
        // An empty path clears the setting, so later tests do not look into a temp folder that is
        // gone.
        Resources::SetOverrideRoot({});
        Resources::SetShippedRoot({});
    }
    // Creates the parent folders as needed, so a test can add a file anywhere below the temp
    // folder.
    void Write(const std::string& relative, const std::string& text) {
        const fs::path file = dir_ / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    gftest::TempDir dir_;
};

TEST_F(ResourcesTest, OverrideRootWinsAndExtensionsAreFoundInOrder) {
    EXPECT_EQ(Resources::LoadText("Levels/Level_1"), R"({"moves": 1})");
    ASSERT_TRUE(Resources::SetOverrideRoot(dir_ / "mod"));
    // A root that contains a Resources folder is narrowed to that folder, and the order of this
    // list is the search order.
    EXPECT_EQ(Resources::Roots(), (std::vector<fs::path>{dir_ / "mod/Resources", dir_ / "shipped/Resources"}));
    EXPECT_EQ(Resources::LoadText("Levels/Level_1"), R"({"moves": 99})");
    EXPECT_EQ(Resources::LoadText("Levels/Level_2"), "two");  // .txt before .bytes, from the shipped root
    EXPECT_EQ(Resources::LoadText("Levels/Level_3"), "three");
    EXPECT_FALSE(Resources::LoadText("Levels/Level_4"));
    EXPECT_FALSE(Resources::LoadText("Sprites/hero"));  // not a text asset
    EXPECT_EQ(Resources::ResolveFile("Sprites/hero"), dir_ / "mod/Resources/Sprites/hero.png");
    EXPECT_TRUE(Resources::Exists("Sprites/hero"));
    EXPECT_FALSE(Resources::Exists("Sprites/villain"));

    // The override may also point straight at a Resources-style folder.
    ASSERT_TRUE(Resources::SetOverrideRoot(dir_ / "plain"));
    EXPECT_EQ(Resources::Load<LevelInfo>("Levels/Level_1")->moves, 7);

    LogCapture log;
    EXPECT_FALSE(Resources::SetOverrideRoot(dir_ / "missing"));
    EXPECT_TRUE(log.Contains((dir_ / "missing").string(), LogLevel::Error));
    // A failed call does not keep the previous override: "plain" is dropped too and only the
    // shipped root remains.
    EXPECT_EQ(Resources::Roots().size(), 1u);
}

TEST_F(ResourcesTest, ListMergesRootsOnceEachSorted) {
    ASSERT_TRUE(Resources::SetOverrideRoot(dir_ / "mod"));
    // Level_1 is in both roots and Level_2 has two extensions, yet each name appears once. The
    // hidden file and the Extra subfolder are left out.
    EXPECT_EQ(Resources::List("Levels"),
              (std::vector<std::string>{"Levels/Level_1", "Levels/Level_2", "Levels/Level_3"}));
    // The second argument makes the listing descend into subfolders, and the trailing slash
    // changes nothing in the names.
    EXPECT_EQ(Resources::List("Levels/", true),
              (std::vector<std::string>{"Levels/Extra/Level_9", "Levels/Level_1", "Levels/Level_2", "Levels/Level_3"}));
    EXPECT_TRUE(Resources::List("Nothing").empty());
}

TEST_F(ResourcesTest, PathsLeavingTheAssetsAreRefused) {
    Write("secret.json", R"({"moves": 5})");
    for (const char* path : {"../secret", "Levels/../../secret", "..", "/etc/passwd", ""}) {
        LogCapture log;
        EXPECT_FALSE(Resources::LoadText(path)) << path;
        EXPECT_FALSE(Resources::LoadJson(path)) << path;
        EXPECT_FALSE(Resources::ResolveFile(path)) << path;
        // The log is checked as well because a file that is merely absent would also give an empty
        // result.
        EXPECT_TRUE(log.Contains("refusing asset path", LogLevel::Error)) << path;
    }
    LogCapture log;
    EXPECT_TRUE(Resources::List("../").empty());
    EXPECT_TRUE(log.Contains("refusing asset path", LogLevel::Error));
    // Names that merely contain dots are fine.
    Write("shipped/Resources/Levels/a..b.json", "{}");
    EXPECT_TRUE(Resources::LoadText("Levels/a..b"));
}

TEST_F(ResourcesTest, BadJsonIsReportedWithFileAndField) {
    std::string error;
    LogCapture log;
    EXPECT_FALSE(Resources::LoadJson("Broken", &error));
    const std::string broken = (dir_ / "shipped/Resources/Broken.json").string();
    EXPECT_NE(error.find(broken), std::string::npos) << error;
    // The full path is expected in both the error string and the log, so the faulty file can be
    // told apart from one of the same name in another root.
    EXPECT_TRUE(log.Contains(broken, LogLevel::Error));

    EXPECT_FALSE(Resources::Load<LevelInfo>("BadField", &error));
    EXPECT_NE(error.find("BadField.json"), std::string::npos) << error;
    // The text is valid JSON but fails on conversion: "red" is the second element of colors, hence
    // index 1.
    EXPECT_NE(error.find("field 'colors[1]': expected number, got string"), std::string::npos) << error;

    EXPECT_FALSE(Resources::LoadJson("Absent", &error));
    EXPECT_NE(error.find("not found"), std::string::npos);
}

TEST(ResourcesShippedTest, ShippedAssetsAreFoundWithoutConfiguration) {
    // With the shipped root cleared, Resources has to locate the assets folder by itself.
    Resources::SetShippedRoot({});
    const auto roots = Resources::Roots();
    ASSERT_FALSE(roots.empty());
    // The shipped root is searched last, so it is at the back even if an override comes before it.
    EXPECT_EQ(roots.back().filename(), "Resources");
    EXPECT_EQ(roots.back().parent_path().filename(), "assets");
    EXPECT_TRUE(fs::is_directory(roots.back()));
}

}  // namespace
}  // namespace engine
