// Debug settings: the shipped asset, defaults without one, key names, and broken files reported
// with their file and field.
#include <gtest/gtest.h>

#include <fstream>

#include "core/DebugSettings.h"
#include "platform/io/Resources.h"
#include "support/TempDir.h"

namespace {

using Glintfield::Scripts::Core::DebugSettings;
using engine::Resources;

// Gives each test its own asset folder. The resource roots are static and outlive a test, so the
// destructor clears them; its body runs before dir is destroyed, so the roots are reset while the
// folder still exists.
class DebugSettingsTest : public ::testing::Test {
protected:
    DebugSettingsTest() { std::filesystem::create_directories(dir / "Resources/Scriptable"); }
    ~DebugSettingsTest() override {
        Resources::SetOverrideRoot({});
        Resources::SetShippedRoot({});
    }
    // An asset folder holding only this settings text (or none), searched alone.
    void Only(const char* text) {
        // Null writes no file, which is the missing-asset case. Opening the stream truncates
        // earlier text, and the temporary closes at the end of the statement, so the file is
        // complete before anything loads it.
        if (text) std::ofstream(dir / "Resources/Scriptable/DebugSettings.json") << text;
        ASSERT_TRUE(Resources::SetShippedRoot(dir / "Resources"));
    }
    gftest::TempDir dir;
};

// Does not call Only, so this reads the asset that ships with the game and fails if someone leaves
// hotkeys or AI switched on in it.
TEST_F(DebugSettingsTest, ShippedAssetKeepsHotkeysOff) {
    std::string error;
    const DebugSettings s = DebugSettings::Load(&error);
    EXPECT_EQ(error, "");
    EXPECT_FALSE(s.enableHotkeys);
    EXPECT_FALSE(s.AI);
    for (const std::string* key : {&s.Regen, &s.Win, &s.Lose, &s.Restart, &s.SubSwitch, &s.Back}) {
        EXPECT_FALSE(key->empty());
    }
}

// A missing file is not an error: the message stays blank and the defaults apply.
TEST_F(DebugSettingsTest, MissingAssetGivesDefaults) {
    Only(nullptr);
    std::string error;
    const DebugSettings s = DebugSettings::Load(&error);
    EXPECT_EQ(error, "");
    EXPECT_FALSE(s.enableHotkeys);
    EXPECT_EQ(s.Win, DebugSettings{}.Win);
    EXPECT_EQ(s.Back, "Escape");
}

// Loading turns the spellings people write into the input's own names: "f5" becomes "F5", "Alpha1"
// becomes "1" and "enter" becomes "Return".
TEST_F(DebugSettingsTest, ReadsKeysInTheInputsSpelling) {
    Only(R"({"enableHotkeys": true, "AI": true, "Regen": "f5", "Win": "w", "Lose": "Alpha1",
             "Restart": "enter", "SubSwitch": "", "Back": "esc"})");
    std::string error;
    const DebugSettings s = DebugSettings::Load(&error);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(s.enableHotkeys);
    EXPECT_TRUE(s.AI);
    EXPECT_EQ(s.Regen, "F5");
    EXPECT_EQ(s.Win, "W");
    EXPECT_EQ(s.Lose, "1");
    EXPECT_EQ(s.Restart, "Return");
    EXPECT_EQ(s.SubSwitch, "");  // no key for that one
    EXPECT_EQ(s.Back, "Escape");
}

// One bad field is enough to get the defaults, along with a message naming the file and the quoted
// field. The last two cases, JSON cut short and an array at the top, have no field to blame, so
// only the file name is checked.
TEST_F(DebugSettingsTest, BrokenAssetNamesFileAndFieldAndGivesDefaults) {
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {R"({"enableHotkeys": "yes"})", "enableHotkeys"},
        {R"({"Win": 7})", "Win"},
        {R"({"Restart": "Hyperspace"})", "Restart"},
        {R"({"Back": "F13"})", "Back"},
        {R"({"Regen": )", ""},  // cut short
        {R"([true])", ""},
    };
    for (const auto& c : cases) {
        // Overwrites the file of the previous pass, so each case is loaded on its own.
        Only(c.text);
        std::string error;
        const DebugSettings s = DebugSettings::Load(&error);
        EXPECT_NE(error.find("DebugSettings.json"), std::string::npos) << c.text << " -> " << error;
        if (*c.field) {
            EXPECT_NE(error.find(std::string("'") + c.field + "'"), std::string::npos) << error;
        }
        EXPECT_FALSE(s.enableHotkeys) << c.text;
        EXPECT_EQ(s.Win, DebugSettings{}.Win) << c.text;
    }
}

// Letters and names match in either case, and function keys stop at F12, so F0 and F13 are
// unknown. Spaces are not trimmed and combinations are refused. An empty name is valid and stays
// empty, meaning no key, which differs from the null result for a name that does not exist.
TEST(DebugKeyNames, MapToTheInputsNames) {
    const struct {
        const char* written;
        const char* key;  // null: no such key
    } cases[] = {
        {"r", "R"},          {"R", "R"},           {"7", "7"},         {"Alpha3", "3"},     {"F1", "F1"},
        {"f12", "F12"},      {"Escape", "Escape"}, {"ESC", "Escape"},  {"space", "Space"},  {"Return", "Return"},
        {"LeftArrow", "Left"}, {"Backspace", "Backspace"}, {"", ""},
        {"F0", nullptr},     {"F13", nullptr},     {"RR", nullptr},    {"Ctrl+R", nullptr}, {" R", nullptr},
    };
    for (const auto& c : cases) {
        const auto key = DebugSettings::KeyName(c.written);
        if (c.key) {
            EXPECT_EQ(key, std::optional<std::string>(c.key)) << c.written;
        } else {
            EXPECT_FALSE(key.has_value()) << c.written << " -> " << key.value_or("");
        }
    }
}

}  // namespace
