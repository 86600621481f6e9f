/*
 * Covers the way a text takes from a table to the screen: parsing, lookup by number, choice of
 * language and the labels that show the result. The current table is the static
 * LocalizationManager::_dic, so a test either sets it directly or loads a language before it looks
 * anything up. Texts passed as "x" or "fallback" differ from the table's, which shows where a
 * result came from.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/CrosssceneData.h"
#include "core/LanguageSelectionGame.h"
#include "core/LifeTimerDouble.h"
#include "core/LocalizationManager.h"
#include "core/LocalizeText.h"
#include "core/TextIds.h"
#include "platform/engine/AllEngine.h"
#include "platform/io/Resources.h"
#include "platform/ui/Text.h"

using namespace Glintfield::Scripts::Localization;
using Glintfield::Scripts::Core::CrosssceneData;

namespace {

class LocalizationTest : public ::testing::Test {
protected:
    engine::Engine engine;
};

// A line is a number, a colon and a text, with spaces around both parts trimmed. A second colon
// ends the text, so "12:Time: 30 s" gives only "Time". Reading stops at the first faulty line and
// keeps what came before it: in "1:a\nno colon\n2:b" entry 1 stays and 2 is not reached.
TEST(TextTable, LineRules) {
    struct Case {
        const char* content;
        bool ok;
        std::map<int, std::string> table;  // what was read, also after a fault
    } cases[] = {
        {"86:You got life", true, {{86, "You got life"}}},
        {"86:  You got life  \r", true, {{86, "You got life"}}},
        {"12:Time: 30 s", true, {{12, "Time"}}},
        {"1:a\n2:", true, {{1, "a"}, {2, ""}}},
        {" 7 :x", true, {{7, "x"}}},
        {"1:a\n\n2:b", false, {{1, "a"}}},      // empty line
        {"1:a\n", false, {{1, "a"}}},           // the last line is empty too
        {"1:a\nno colon\n2:b", false, {{1, "a"}}},
        {"1:a\nx1:b", false, {{1, "a"}}},       // number does not parse
        {"1:a\n1:b", false, {{1, "a"}}},        // repeated number
        {"", false, {}},
    };
    for (const auto& c : cases) {
        std::map<int, std::string> table;
        std::string error;
        EXPECT_EQ(LocalizationManager::ParseTable(c.content, "Localization/Test", table, &error), c.ok) << c.content;
        EXPECT_EQ(table, c.table) << c.content;
        if (!c.ok) {
            // The message has to name the table and the line, so a translator can find the fault.
            EXPECT_NE(error.find("Localization/Test line"), std::string::npos) << error;
        }
    }
}

TEST_F(LocalizationTest, LookupRules) {
    // With no table loaded the result is empty, not the fallback.
    EXPECT_EQ(LocalizationManager::GetText(47, "You got coins"), "") << "before any table";
    LocalizationManager::_dic = std::map<int, std::string>{{47, "Coins for you"}, {2, ""}};
    EXPECT_EQ(LocalizationManager::GetText(47, "You got coins"), "Coins for you");
    // An entry that exists but is empty gives the fallback, the same as a missing number; for the
    // missing one an error in the log is required too.
    EXPECT_EQ(LocalizationManager::GetText(2, "fallback"), "fallback");
    engine::LogCapture log;
    EXPECT_EQ(LocalizationManager::GetText(999, "fallback"), "fallback");
    EXPECT_TRUE(log.Contains("999", engine::LogLevel::Error));
}

// The second manager must give way to the first, which stays THIS and is marked persistent so that
// a scene change does not remove it.
TEST_F(LocalizationTest, ManagerLoadsEnglishOnceAndSurvivesScenes) {
    auto* first = engine::GameObject::Create("Localization")->AddComponent<LocalizationManager>();
    EXPECT_EQ(LocalizationManager::THIS.get(), first);
    EXPECT_EQ(CrosssceneData::selectedLanguage, "English");
    EXPECT_EQ(LocalizationManager::GetText(TextIds::YouGotLife, "x"), "You got life");
    engine::GameObject::Create("Copy")->AddComponent<LocalizationManager>();
    engine.Frame(1.0f / 60);
    EXPECT_EQ(LocalizationManager::THIS.get(), first);
    EXPECT_EQ(engine.FindObjectsOfType<LocalizationManager>().size(), 1u);
    EXPECT_TRUE(first->gameObject()->persistent());
}

TEST_F(LocalizationTest, EveryShippedTableIsWellFormedAndComplete) {
    const int used[] = {TextIds::CollectItemsDescription, TextIds::SugarSquareFailed, TextIds::KeptTitle,
                        TextIds::KeptVersion, TextIds::YouGotCoins, TextIds::YouGotTheBoost, TextIds::YouGotLife,
                        TextIds::Coins, TextIds::Life, TextIds::LifeAfter, TextIds::Day};
    std::map<int, std::string> english;
    ASSERT_TRUE(LocalizationManager::ParseTable(*engine::Resources::LoadText("Localization/English"), "English", english));
    int tables = 0;
    for (const std::string& path : engine::Resources::List("Localization")) {
        SCOPED_TRACE(path);
        std::map<int, std::string> table;
        ASSERT_TRUE(LocalizationManager::ParseTable(*engine::Resources::LoadText(path), path, table));
        // Indexing adds a missing number with an empty text, so an absent entry fails here just
        // like an empty one.
        for (int id : used) EXPECT_FALSE(table[id].empty()) << id;
        // Equal size together with the loop below means the same set of numbers as in English,
        // with none missing and none extra.
        EXPECT_EQ(table.size(), english.size());
        for (const auto& [id, text] : english) EXPECT_TRUE(table.count(id)) << id;
        ++tables;
    }
    EXPECT_GE(tables, 2);
}

// Numbers 33 and 45 keep the text set on the label even though the table has entries for them.
TEST_F(LocalizationTest, LabelsTakeTheTableTextExceptThirtyThreeAndFortyFive) {
    LocalizationManager::_dic = std::map<int, std::string>{{86, "You got life"}, {33, "Table title"}, {45, "Table"}};
    struct Case {
        int id;
        const char* authored;
        const char* shown;
    } cases[] = {{86, "authored", "You got life"}, {33, "Glintfield", "Glintfield"}, {45, "v1", "v1"}};
    for (const auto& c : cases) {
        engine::GameObject* go = engine::GameObject::Create("Label");
        // Inactive while it is put together, because the label looks up its text when it is
        // enabled and instanceID must be set by then.
        go->SetActive(false);
        go->AddComponent<engine::Text>()->set_text(c.authored);
        go->AddComponent<LocalizeText>()->instanceID = c.id;
        go->SetActive(true);
        EXPECT_EQ(go->GetComponent<engine::Text>()->text(), c.shown) << c.id;
    }
}

TEST_F(LocalizationTest, DropDownListsLanguagesWithTablesAndSwitches) {
    engine::GameObject::Create("Localization")->AddComponent<LocalizationManager>();
    auto* dropDown = engine::GameObject::Create("Languages")->AddComponent<LanguageSelectionGame>();
    engine.Frame(1.0f / 60);
    ASSERT_GE(dropDown->options.size(), 2u);
    // Checked before the cast below, which would turn -1 into a huge index.
    ASSERT_GE(dropDown->value, 0);
    EXPECT_EQ(dropDown->options[static_cast<std::size_t>(dropDown->value)], "English");
    // Stays -1 if German is not offered, and the assert after the loop then stops the test.
    int german = -1;
    for (std::size_t i = 0; i < dropDown->options.size(); ++i) {
        if (dropDown->options[i] == "German") german = static_cast<int>(i);
    }
    ASSERT_GE(german, 0);
    // Choosing an entry changes both the remembered language and the loaded table.
    dropDown->Select(german);
    EXPECT_EQ(CrosssceneData::selectedLanguage, "German");
    EXPECT_EQ(LocalizationManager::GetText(TextIds::YouGotLife, "x"), "Du hast ein Leben bekommen");
    // A language without a table falls back to English.
    EXPECT_TRUE(LocalizationManager::LoadLanguage(SystemLanguage::Thai));
    EXPECT_EQ(LocalizationManager::GetText(TextIds::Life, "x"), "Life");
}

TEST_F(LocalizationTest, SecondTimerLabel) {
    // The words around the time come from the table, so one has to be loaded first.
    LocalizationManager::LoadLanguage(SystemLanguage::English);
    EXPECT_EQ(Glintfield::Scripts::GUI::LifeTimerDouble::Compose("12:34"), "+1 life after 12:34");
}

}  // namespace

namespace {

// A switch redraws the labels on screen at once; a hidden one takes the language when shown, and a
// label's default stays its authored text.
TEST_F(LocalizationTest, SwitchRedrawsShownLabels) {
    // Entry 402 is empty, so its label starts with the authored "Clear" and must still pick up the
    // German text after the switch.
    LocalizationManager::_dic = std::map<int, std::string>{{401, "Language"}, {402, ""}};
    // Sets text and number while the object is inactive; a label made with shown set to false is
    // therefore not enabled before the test does it.
    auto label = [](const char* authored, int id, bool shown) {
        engine::GameObject* go = engine::GameObject::Create("Label");
        go->SetActive(false);
        go->AddComponent<engine::Text>()->set_text(authored);
        go->AddComponent<LocalizeText>()->instanceID = id;
        go->SetActive(shown);
        return go;
    };
    engine::GameObject* shown = label("authored", 401, true);
    engine::GameObject* empty = label("Clear", 402, true);
    engine::GameObject* hidden = label("authored", 401, false);
    engine::GameObject* kept = label("Glintfield", 33, true);
    ASSERT_TRUE(LocalizationManager::LoadLanguage(SystemLanguage::German));
    EXPECT_EQ(shown->GetComponent<engine::Text>()->text(), "Sprache");
    EXPECT_EQ(empty->GetComponent<engine::Text>()->text(), "Fortschritt löschen");
    // A hidden label is left alone by the switch and catches up when it is activated below.
    EXPECT_EQ(hidden->GetComponent<engine::Text>()->text(), "authored");
    EXPECT_EQ(kept->GetComponent<engine::Text>()->text(), "Glintfield");
    hidden->SetActive(true);
    EXPECT_EQ(hidden->GetComponent<engine::Text>()->text(), "Sprache");
    engine::Destroy(shown);
    // Lets the destruction finish, so the next switch runs with the label really gone.
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(LocalizationManager::LoadLanguage(SystemLanguage::English));  // a destroyed label is not called
    EXPECT_EQ(empty->GetComponent<engine::Text>()->text(), "Clear progress");
}

}  // namespace
