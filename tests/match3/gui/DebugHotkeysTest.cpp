// Developer keys on the level: which key fires which action, only when switched on, the back key
// on release, and what the actions that need no board do.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/IMenus.h"
#include "match3/core/DebugHotkeys.h"
#include "match3/core/LevelManager.h"
#include "match3/level/LevelData.h"
#include "platform/engine/AllEngine.h"
#include "platform/input/Input.h"
#include "platform/io/Application.h"

namespace {

using namespace Glintfield::Scripts;
using Core::DebugAction;
using Core::DebugHotkeys;
using Core::GameState;

// Keeps the requested panel names in call order, so a test can compare the whole list and would
// notice an extra or repeated panel.
struct MenuLog : Core::IMenus {
    std::vector<std::string> shown;
    // Builds an owned string from the view, so the log stays valid after the caller's text is
    // gone.
    void ShowPanel(std::string_view name) override { shown.emplace_back(name); }
};

// The hotkeys component sits on the level manager's own object. Its act callback is set to a
// recorder, so the key tests compare the fired list, while the last test calls Perform directly
// and checks real effects.
class DebugHotkeysTest : public ::testing::Test {
protected:
    DebugHotkeysTest() : engine(engine::EngineConfig{.headless = true, .seed = 2}), input(engine.AddModule<engine::InputModule>()) {
        lm = engine::GameObject::Create("LevelManager")->AddComponent<Core::LevelManager>();
        lm->enterMapOnStart = false;  // no map and no board here: the labels and keys alone
        lm->levelData = std::make_shared<Level::LevelData>();
        keys = lm->gameObject()->AddComponent<DebugHotkeys>();
        keys->settings.enableHotkeys = true;
        keys->act = [this](DebugAction a) { fired.push_back(a); };
    }

    // One frame runs after the event so the key is handled before the test looks. The key then
    // counts as held until Release is called.
    void Press(const std::string& key) {
        input.Push(engine::KeyEvent{key, true});
        engine.RunFrames(1);
    }
    void Release(const std::string& key) {
        input.Push(engine::KeyEvent{key, false});
        engine.RunFrames(1);
    }

    // Members are built in declaration order, so engine must stay above input, which refers to a
    // module added to it.
    engine::Engine engine;
    engine::InputModule& input;
    Core::LevelManager* lm = nullptr;
    DebugHotkeys* keys = nullptr;
    std::vector<DebugAction> fired;
};

TEST_F(DebugHotkeysTest, EachKeyFiresItsActionOnce) {
    const struct {
        const char* key;
        DebugAction action;
    } cases[] = {{"R", DebugAction::Regen},   {"W", DebugAction::Win},       {"L", DebugAction::Lose},
                 {"T", DebugAction::Restart}, {"S", DebugAction::SubSwitch}};
    // Clearing the list for each key makes the comparison exact: a repeat while held, or a second
    // firing on release, would leave two entries and fail.
    for (const auto& c : cases) {
        fired.clear();
        Press(c.key);
        engine.RunFrames(3);  // held: no repeats
        Release(c.key);
        EXPECT_EQ(fired, std::vector<DebugAction>{c.action}) << c.key;
    }
    fired.clear();
    Press("Q");
    Release("Q");
    EXPECT_TRUE(fired.empty());
}

TEST_F(DebugHotkeysTest, BackActsOnReleaseOnly) {
    Press("Escape");
    EXPECT_TRUE(fired.empty());
    Release("Escape");
    EXPECT_EQ(fired, std::vector<DebugAction>{DebugAction::Back});
}

TEST_F(DebugHotkeysTest, NothingWhenSwitchedOffOrUnbound) {
    keys->settings.enableHotkeys = false;
    // Escape is in the list so that the switch is tested for the key that acts on release too.
    for (const char* key : {"R", "W", "Escape"}) {
        Press(key);
        Release(key);
    }
    EXPECT_TRUE(fired.empty());

    keys->settings.enableHotkeys = true;
    // The switch is on again here, so only the changed binding can keep W silent.
    keys->settings.Win = "";
    Press("W");
    Release("W");
    EXPECT_TRUE(fired.empty());
}

TEST_F(DebugHotkeysTest, LoseLeavesOneMoveAndBackPausesOrQuits) {
    lm->levelData->limit = 17;
    DebugHotkeys::Perform(DebugAction::Lose);
    EXPECT_EQ(lm->levelData->limit, 1);

    auto menus = std::make_shared<MenuLog>();
    Core::IMenus::SetInstance(menus);
    int quits = 0;
    // The handler refers to a local counter, so it must be removed before the test returns.
    engine::Application::SetQuitHandler([&] { ++quits; });

    // The three states share one log and one counter, so the checks add up: the panel count stays
    // at 1 after Playing, and quits reaches 1 only on the map.
    lm->GameStatus = GameState::Playing;
    DebugHotkeys::Perform(DebugAction::Back);
    EXPECT_EQ(menus->shown, std::vector<std::string>{"MenuPause"});
    EXPECT_EQ(quits, 0);

    lm->GameStatus = GameState::PreFailed;  // neither in play nor on the map
    DebugHotkeys::Perform(DebugAction::Back);
    EXPECT_EQ(menus->shown.size(), 1u);
    EXPECT_EQ(quits, 0);

    lm->GameStatus = GameState::Map;
    DebugHotkeys::Perform(DebugAction::Back);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(menus->shown.size(), 1u);

    engine::Application::SetQuitHandler(nullptr);
}

}  // namespace
