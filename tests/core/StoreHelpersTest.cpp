/*
 * Checks the helpers that lie between game data and the key-value store: how keys are spelled, how
 * typed values and records become text, and what a reader gets when an entry is absent or
 * unreadable. Tests on the StoreHelpers fixture switch PlayerPrefs to memory first, so no file is
 * touched. The plain tests need no store, since they only build keys or convert JSON text. Several
 * checks read the raw stored text or key, because data already saved depends on that exact form.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/JsonHelper.h"
#include "core/Keys.h"
#include "core/PlayerPrefExtension.h"
#include "core/PlayerPrefsMapProgressManager.h"
#include "platform/engine/Debug.h"
#include "platform/json/JsonRecord.h"
#include "platform/store/PlayerPrefs.h"

using namespace Glintfield::Scripts;
using Core::PlayerPrefExtension;
using engine::PlayerPrefs;

namespace sample {
// Both defaults are non-empty, so a default can be told apart from a value that was read as zero
// or as an empty list.
struct Bag {
    int count = 3;
    std::vector<std::string> names{"a"};
    bool operator==(const Bag&) const = default;
};
GF_JSON_RECORD(Bag, count, names)
}  // namespace sample

namespace {

class StoreHelpers : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::UseMemory(); }
};

TEST(Keys, BuiltKeysPadOnlyTheStarKey) {
    // Padding is to three digits and never cuts: 7 gives 007 and 1234 stays whole. The sign is not
    // counted as a digit, so -5 gives -005.
    struct Case {
        int level;
        const char* stars;
    } cases[] = {{5, "Level.005.StarsCount"},
                 {7, "Level.007.StarsCount"},
                 {100, "Level.100.StarsCount"},
                 {1234, "Level.1234.StarsCount"},
                 {0, "Level.000.StarsCount"},
                 {-5, "Level.-005.StarsCount"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Core::Keys::LevelStarsCount(c.level), c.stars);
        // Both functions must spell the key alike, or stars saved through one would not be found
        // through the other.
        EXPECT_EQ(MapScripts::PlayerPrefsMapProgressManager::GetLevelKey(c.level), c.stars);
    }
    EXPECT_EQ(Core::Keys::Score(7), "Score7");
    EXPECT_EQ(Core::Keys::PowerOnceGet(12), "PowerOnceGet12");
    EXPECT_EQ(Core::Keys::Booster(Core::BoostType::MulticolorCandy), "MulticolorCandy");
}

TEST_F(StoreHelpers, OnlyAStoredOneIsTrue) {
    struct Case {
        int stored;
        bool expected;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& c : cases) {
        PlayerPrefs::SetInt("flag", c.stored);
        EXPECT_EQ(PlayerPrefExtension::GetBool("flag"), c.expected) << c.stored;
        // The default counts only for an absent key: a stored 0 stays false even when the default
        // is true.
        EXPECT_EQ(PlayerPrefExtension::GetBool("flag", true), c.expected) << c.stored;
    }
    EXPECT_FALSE(PlayerPrefExtension::GetBool("absent"));
    EXPECT_TRUE(PlayerPrefExtension::GetBool("absent", true));
    PlayerPrefExtension::SetBool("set", true);
    EXPECT_EQ(PlayerPrefs::GetInt("set"), 1);
}

TEST_F(StoreHelpers, MathValuesRoundTripAndDefault) {
    // Without a stored value each type has its own default: a zero vector, the identity rotation,
    // and a colour whose alpha is 0 as well.
    EXPECT_EQ(PlayerPrefExtension::GetVector3("v"), engine::Vector3{});
    EXPECT_EQ(PlayerPrefExtension::GetQuaternion("q"), engine::Quaternion::identity());
    EXPECT_EQ(PlayerPrefExtension::GetColor("c"), engine::Color(0, 0, 0, 0));
    EXPECT_EQ(PlayerPrefExtension::GetVector2("v2", {1, 2}), engine::Vector2(1, 2));

    PlayerPrefExtension::SetVector3("v", {1.5f, -2, 0.1f});
    PlayerPrefExtension::SetColor("c", {0.25f, 0.5f, 1, 0.75f});
    PlayerPrefExtension::SetVector4("v4", {1, 2, 3, 4});
    EXPECT_EQ(PlayerPrefExtension::GetVector3("v"), engine::Vector3(1.5f, -2, 0.1f));
    EXPECT_EQ(PlayerPrefExtension::GetColor("c"), engine::Color(0.25f, 0.5f, 1, 0.75f));
    EXPECT_EQ(PlayerPrefExtension::GetVector4("v4"), (engine::Vector4{1, 2, 3, 4}));
    // The colour is kept as JSON text with named channels, so the field name itself must appear in
    // the entry.
    EXPECT_NE(PlayerPrefs::GetString("c").find("\"r\""), std::string::npos);
}

TEST_F(StoreHelpers, AbsentRecordGivesFreshCopiesOfTheDefault) {
    const sample::Bag fallback{9, {"x", "y"}};
    sample::Bag first = PlayerPrefExtension::Get("bag", fallback);
    sample::Bag second = PlayerPrefExtension::Get("bag", fallback);
    EXPECT_EQ(first, fallback);
    // Changing one result must not show in the other, nor in the fallback; a shared names list
    // would fail here.
    first.names.push_back("changed");
    EXPECT_EQ(second, fallback);
    // Reading with a fallback must not write the fallback to the store.
    EXPECT_FALSE(PlayerPrefs::HasKey("bag"));

    // The empty names list must come back empty and not as the default {"a"}.
    PlayerPrefExtension::SetObject("bag", sample::Bag{4, {}});
    EXPECT_EQ(PlayerPrefExtension::GetObject<sample::Bag>("bag"), (sample::Bag{4, {}}));
    EXPECT_FALSE(PlayerPrefExtension::GetObject<sample::Bag>("none").has_value());
}

TEST_F(StoreHelpers, UnreadableRecordIsReportedAndDefaulted) {
    // The text is valid JSON, but count holds a string where an int is needed. The log has to name
    // both the store key and the field.
    PlayerPrefs::SetString("bag", R"({"count":"many"})");
    engine::LogCapture log;
    EXPECT_EQ(PlayerPrefExtension::Get("bag", sample::Bag{}), sample::Bag{});
    EXPECT_TRUE(log.Contains("\"bag\"", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("count", engine::LogLevel::Error));
    PlayerPrefs::SetString("bag", "not json");
    // GetObject has no fallback, so unreadable text gives an empty optional, the same as an absent
    // key.
    EXPECT_FALSE(PlayerPrefExtension::GetObject<sample::Bag>("bag").has_value());
}

TEST_F(StoreHelpers, ListsTravelInAListWrapper) {
    EXPECT_TRUE(PlayerPrefExtension::GetList<int>("l").empty());
    EXPECT_EQ(PlayerPrefExtension::GetList<int>("l", {1, 2}), (std::vector<int>{1, 2}));
    PlayerPrefExtension::SetList<int>("l", {3, 4, 5});
    // The exact text matters: the array sits under "list", unlike JsonHelper, which uses "items".
    EXPECT_EQ(PlayerPrefs::GetString("l"), R"({"list":[3,4,5]})");
    EXPECT_EQ(PlayerPrefExtension::GetList<int>("l"), (std::vector<int>{3, 4, 5}));
}

TEST(JsonHelper, WrapsArraysInAnItemsObject) {
    // WrapArray only puts text around the array, hence its spaces; ToJson writes its own compact
    // form without them.
    EXPECT_EQ(Core::JsonHelper::WrapArray("[1,2]"), "{ \"items\": [1,2]}");
    EXPECT_TRUE(Core::JsonHelper::FromJson<int>("[]").empty());
    EXPECT_EQ(Core::JsonHelper::ToJson(std::vector<int>{}), R"({"items":[]})");

    const std::vector<sample::Bag> bags{{1, {"a"}}, {2, {}}};
    const std::string text = Core::JsonHelper::ToJson(bags);
    // rfind with position 0 looks only at the start of the text, so this is a starts-with check.
    EXPECT_EQ(text.rfind("{\"items\":", 0), 0u);
    EXPECT_EQ(Core::JsonHelper::FromJsonWrapped<sample::Bag>(text), bags);
    // FromJson takes the bare array and FromJsonWrapped the object around it; both must give the
    // same list.
    EXPECT_EQ(Core::JsonHelper::FromJson<sample::Bag>(R"([{"count":1,"names":["a"]},{"count":2,"names":[]}])"), bags);
    EXPECT_NE(Core::JsonHelper::ToJson(bags, true).find('\n'), std::string::npos);
}

TEST(JsonHelper, BadArrayGivesEmptyListAndTheReason) {
    std::string error;
    // One bad item empties the whole list, even though the first item has a valid count. The path
    // in the error counts from 0 and includes the wrapper's name, so the second item is items[1].
    EXPECT_TRUE(Core::JsonHelper::FromJson<sample::Bag>(R"([{"count":1},{"count":true}])", &error).empty());
    EXPECT_NE(error.find("items[1].count"), std::string::npos) << error;
    // Cleared so that the last check cannot pass on the message left by the call before.
    error.clear();
    EXPECT_TRUE(Core::JsonHelper::FromJson<int>("[1,", &error).empty());
    EXPECT_FALSE(error.empty());
}

TEST_F(StoreHelpers, MapProgressUsesTheStarKey) {
    MapScripts::PlayerPrefsMapProgressManager progress;
    MapScripts::IMapProgressManager& map = progress;
    EXPECT_EQ(map.LoadLevelStarsCount(7), 0);
    map.SaveLevelStarsCount(7, 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Level.007.StarsCount"), 3);
    EXPECT_EQ(map.LoadLevelStarsCount(7), 3);
    // Clearing removes the key instead of storing 0; loading gives 0 for an absent key, so only
    // HasKey can show the difference.
    map.ClearLevelProgress(7);
    EXPECT_FALSE(PlayerPrefs::HasKey("Level.007.StarsCount"));
}

}  // namespace
