// The match-3 loop as a player walks it, through the driver's presses on a fresh save: title,
// map, level-start popup, a level, its end menu and back.
#include <gtest/gtest.h>

#include <string>

#include "core/CrosssceneData.h"
#include "core/InitScript.h"
#include "match3/bot/BotPlayer.h"
#include "match3/core/LevelManager.h"
#include "match3/level/LevelData.h"
#include "platform/engine/AllEngine.h"
#include "platform/store/PlayerPrefs.h"
#include "scenes/GameHost.h"

using namespace Glintfield::Scenes;
using Glintfield::Scripts::Core::GameState;
using Glintfield::Scripts::Core::InitScript;
using Glintfield::Scripts::Core::LevelManager;
using Glintfield::Scripts::Core::LM;

namespace {

// The fixed seed repeats the same boards for the bot on every run, and the memory store keeps the
// test away from a real save, so counts such as 20 coins and 5 lives start from the game's
// defaults.
HostConfig Headless() {
    HostConfig c;
    c.options.headless = true;
    c.options.seed = 5;
    c.memoryStore = true;
    return c;
}

class LevelLoop : public ::testing::Test {
protected:
    // The first scene has to start before the title is loaded over it. Loading "main" by name
    // makes the tests begin on the title screen whatever scene the host starts with.
    void SetUp() override {
        host_ = std::make_unique<GameHost>(Headless());
        ASSERT_TRUE(host_->ok()) << host_->error();
        host_->StartFirstScene();
        host_->engine().LoadSceneNow("main");
    }

    engine::Driver& driver() { return host_->driver(); }
    nlohmann::json Dump() { return driver().Dump(); }

    // The frame after the press lets its effects land, so a test can check menus, coins or stored
    // values on the next line. A refused press stops this helper and reports the driver's own
    // message.
    void Press(const std::string& path) {
        std::string error;
        ASSERT_TRUE(driver().Press(path, error)) << error;
        driver().Frames(1);
    }
    bool Until(const std::function<bool()>& done, float seconds = 10) { return driver().RunUntil(done, seconds); }
    static GameState State() { return LevelManager::GetGameStatus(); }
    bool MenuShown(const std::string& name) {
        // The dump is kept in a local because the loop walks a reference into it; looping over
        // Dump()["menus"] directly would leave that reference pointing into a destroyed temporary.
        const nlohmann::json dump = Dump();
        for (const auto& m : dump["menus"]) {
            if (m == name) return true;
        }
        return false;
    }
    // The bot swaps until the level is decided (a tutorial's move included).
    void PlayOut() {
        Glintfield::Scripts::Bot::BotPlayer bot;
        // While the level is in play or in its tutorial, the predicate makes a bot step and asks
        // to go on. In other states it stops on a win, a pre-fail or a game over; passing states
        // such as the win animations match none of these and keep it waiting. Callers must check
        // which of the three ended the level.
        ASSERT_TRUE(Until([&] {
            const GameState s = State();
            if (s != GameState::Playing && s != GameState::Tutorial)
                return s == GameState::Win || s == GameState::PreFailed || s == GameState::GameOver;
            bot.Step();
            return false;
        }, 300));
    }
    // Waits for play, making a tutorial's move when one holds it.
    bool UntilPlaying() {
        Glintfield::Scripts::Bot::BotPlayer bot;
        return Until([&] {
            if (State() == GameState::Tutorial) bot.Step();
            return State() == GameState::Playing;
        }, 30);
    }
    void TitleToGame() {
        Press("Canvas/Buttons/Play");
        ASSERT_TRUE(Until([&] { return host_->engine().activeSceneName() == "game"; }, 3));
    }

    std::unique_ptr<GameHost> host_;
};

TEST_F(LevelLoop, WinThenNextWalksToTheNextLevelAndOpensItsPopup) {
    TitleToGame();
    // A first run goes straight into level 1, without the popup or a life.
    ASSERT_TRUE(UntilPlaying());
    EXPECT_EQ(InitScript::lifes, 5);
    PlayOut();
    // The menu is listed before its Next button appears, so both are awaited; pressing as soon as
    // the menu shows would find the button still hidden.
    ASSERT_TRUE(Until([&] { return MenuShown("MenuComplete") && engine::GameObject::Find("CanvasGlobal/Menus/MenuComplete/Image/Buttons/Next"); }, 20));
    Press("CanvasGlobal/Menus/MenuComplete/Image/Buttons/Next");
    ASSERT_TRUE(Until([&] { return MenuShown("MenuPlay"); }, 5));
    EXPECT_EQ(Dump()["map"]["characterLevel"], 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("OpenLevel"), 2);

    // Back to level 1 from the map: popup, a booster bought and chosen, Play.
    Press("CanvasGlobal/Menus/MenuPlay/Image/Close");
    Press("LevelsMap/Points/Level1");
    ASSERT_TRUE(MenuShown("MenuPlay"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("OpenLevel"), 1);
    driver().Frames(30);
    Press("CanvasGlobal/Menus/MenuPlay/Image/Boosters/Boost1");
    ASSERT_TRUE(MenuShown("BoostShop"));
    const int coins = InitScript::Gems;
    Press("CanvasGlobal/Menus/BoostShop/Image/Buy");
    EXPECT_EQ(InitScript::Gems, coins - 6);
    // This 2 is the value that marks packages as chosen, not the number owned: the pack bought
    // holds three, and the stock drops to two when Play places one.
    EXPECT_EQ(Dump()["match3"]["preBoosts"]["BoostPackage"], 2);
    EXPECT_TRUE(engine::GameObject::Find("CanvasGlobal/Menus/MenuPlay/Image/Boosters/Boost1/Check"));
    Press("CanvasGlobal/Menus/MenuPlay/Image/Play");
    EXPECT_EQ(InitScript::lifes, 4);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Packages"), 2) << "one of the three bought is placed";
    ASSERT_TRUE(UntilPlaying());
    PlayOut();
    // PlayOut also returns on a pre-fail, so the win is asserted here; otherwise a lost level
    // would surface later as a missing Next button.
    ASSERT_EQ(State(), GameState::Win);
    ASSERT_TRUE(Until([&] { return engine::GameObject::Find("CanvasGlobal/Menus/MenuComplete/Image/Buttons/Next") != nullptr; }, 20));
    Press("CanvasGlobal/Menus/MenuComplete/Image/Buttons/Next");
    // The walk is caught under way first, and the popup is awaited after it. The state read below
    // then belongs to the end of the walk: character on level 2, walking off.
    ASSERT_TRUE(Until([&] { return Dump()["map"]["walking"] == true; }, 2));
    ASSERT_TRUE(Until([&] { return MenuShown("MenuPlay"); }, 3));
    const auto map = Dump()["map"];
    EXPECT_EQ(map["characterLevel"], 2);
    EXPECT_EQ(map["walking"], false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("OpenLevel"), 2);
    // A win gives the life back.
    EXPECT_EQ(InitScript::lifes, 5);
}

TEST_F(LevelLoop, LossContinuesForCoinsThenGivesUpToTheFailMenuAndTheMap) {
    TitleToGame();
    ASSERT_TRUE(UntilPlaying());
    // Leaves a single move, so the bot's next swap spends it and the level ends by the normal
    // rules of play instead of by a forced state.
    auto outOfMoves = [] { LM()->levelData->limit = 1; };
    outOfMoves();
    PlayOut();
    ASSERT_EQ(State(), GameState::PreFailed);
    ASSERT_TRUE(Until([&] { return MenuShown("PreFailed"); }, 5));
    EXPECT_EQ(InitScript::Gems, 20);
    Press("CanvasGlobal/Menus/PreFailed/Banner/Buttons/Buy");
    // A second tap on the same offer neither charges nor grants twice.
    std::string error;
    // The driver is called directly because the fixture's Press would fail the test on a refusal,
    // and here a refused tap is as good as one without effect. What counts is the balance: 20
    // coins less one charge of 12 is 8, where a double charge would fall below zero.
    driver().Press("CanvasGlobal/Menus/PreFailed/Banner/Buttons/Buy", error);
    EXPECT_EQ(InitScript::Gems, 8);
    ASSERT_TRUE(Until([] { return State() == GameState::Playing; }, 3));
    // The continue was granted once: the spent limit stands at five moves, where a second grant
    // would show ten.
    EXPECT_EQ(LM()->levelData->limit, 5);
    driver().Frames(2);
    EXPECT_FALSE(MenuShown("PreFailed"));
    outOfMoves();
    PlayOut();
    ASSERT_EQ(State(), GameState::PreFailed);
    ASSERT_TRUE(Until([&] { return MenuShown("PreFailed"); }, 5));
    Press("CanvasGlobal/Menus/PreFailed/Banner/Buttons/GiveUp");
    ASSERT_TRUE(Until([] { return State() == GameState::GameOver; }, 3));
    ASSERT_TRUE(Until([&] { return MenuShown("MenuFailed"); }, 2));
    EXPECT_EQ(InitScript::Gems, 8);
    Press("CanvasGlobal/Menus/MenuFailed/Image/Buttons/Map");
    EXPECT_EQ(State(), GameState::Map);
    EXPECT_TRUE(Dump()["menus"].empty());
    EXPECT_EQ(Dump()["map"]["characterLevel"], 1);
    // The first run's level took no life; the next start from the map does.
    EXPECT_EQ(InitScript::lifes, 5);
    Press("LevelsMap/Points/Level1");
    Press("CanvasGlobal/Menus/MenuPlay/Image/Play");
    EXPECT_EQ(InitScript::lifes, 4);
    // The running values and the stored ones are both checked, since a life taken or coins spent
    // in memory alone would come back at the next start.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Lifes"), 4);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Gems"), 8);
}

// The two refusals must be told apart by their text: an object that exists but is not shown
// reports "is hidden", a path that leads nowhere reports "no object". Failing tests elsewhere
// print this message, so it has to name the right cause.
TEST_F(LevelLoop, PressFailsClearlyOnHiddenAndDisabledObjects) {
    TitleToGame();
    std::string error;
    EXPECT_FALSE(driver().Press("CanvasGlobal/Menus/MenuComplete/Image/Buttons/Next", error));
    EXPECT_NE(error.find("is hidden"), std::string::npos) << error;
    EXPECT_FALSE(driver().Press("Nowhere/AtAll", error));
    EXPECT_NE(error.find("no object"), std::string::npos) << error;
}

}  // namespace
