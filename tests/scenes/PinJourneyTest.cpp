// The two modes joined, played through the driver on a fresh save by presses, swaps, pulls and pin
// placements: a three-star match-3 win finds a puzzle pin, its popup leads to the hero level that
// misses it, the pin goes into its slot and the level is won by pulling its pins.
#include <gtest/gtest.h>

#include <string>

#include "core/CrosssceneData.h"
#include "core/Keys.h"
#include "hero/GameManager.h"
#include "match3/bot/BotPlayer.h"
#include "match3/core/LevelManager.h"
#include "platform/engine/AllEngine.h"
#include "platform/store/PlayerPrefs.h"
#include "puzzle_pins/PuzzleLevels.h"
#include "scenes/GameHost.h"

using namespace Glintfield;
using Scripts::Core::GameState;
using Scripts::Core::LevelManager;
namespace Keys = Scripts::Core::Keys;
using engine::PlayerPrefs;

namespace {

class PinJourney : public ::testing::Test {
protected:
    void SetUp() override {
        Scripts::Core::CrosssceneData::Reset();
        Scenes::HostConfig c;
        c.options.headless = true;
        c.options.seed = kSeed;
        c.memoryStore = true;
        host_ = std::make_unique<Scenes::GameHost>(c);
        ASSERT_TRUE(host_->ok()) << host_->error();
        host_->StartFirstScene();
    }
    static constexpr int kSeed = 1;
    // The bot three-stars level 2 about half the time; a player replays it for the pin.
    static constexpr int kPlays = 8;

    engine::Driver& driver() { return host_->driver(); }
    std::string Scene() const { return host_->engine().activeSceneName(); }
    bool Until(const std::function<bool()>& done, float seconds = 10) { return driver().RunUntil(done, seconds); }
    void Press(const std::string& path) {
        std::string error;
        ASSERT_TRUE(driver().Press(path, error)) << error;
        driver().Frames(1);
    }
    void Run(const std::string& script) {
        std::string error;
        ASSERT_TRUE(driver().script().Load(nlohmann::json::parse(script), error)) << error;
        for (int frame = 0; frame < 3000 && !driver().script().done(); ++frame) {
            ASSERT_TRUE(driver().script().Tick(error)) << error;
            driver().Frames(1);
        }
        ASSERT_TRUE(driver().script().done());
    }
    static GameState State() { return LevelManager::GetGameStatus(); }
    // The bot swaps until the level is decided (a lesson's move included).
    void PlayOut() {
        Scripts::Bot::BotPlayer bot;
        ASSERT_TRUE(Until([&] {
            const GameState s = State();
            if (s != GameState::Playing && s != GameState::Tutorial)
                return s == GameState::Win || s == GameState::PreFailed || s == GameState::GameOver;
            bot.Step();
            return false;
        }, 300));
    }
    bool Shown(const std::string& menu) {
        const nlohmann::json dump = driver().Dump();
        for (const auto& m : dump["menus"]) {
            if (m == menu) return true;
        }
        return false;
    }
    static Scripts::Puzzle::PuzzleLevels Stored(int index) {
        const auto levels = Scripts::Puzzle::PuzzleCatalogue::FromJson(PlayerPrefs::GetString(Keys::HeroPuzzle_LevelInfo));
        return levels && index < static_cast<int>(levels->size()) ? (*levels)[static_cast<std::size_t>(index)] : Scripts::Puzzle::PuzzleLevels{};
    }
    // The hero-mode keys, unchanged by everything before the hero win.
    static void HeroKeys(int coin, int life, int lockLevel) {
        EXPECT_EQ(PlayerPrefs::GetInt(Keys::Coin), coin);
        EXPECT_EQ(PlayerPrefs::GetInt(Keys::Life), life);
        EXPECT_EQ(PlayerPrefs::GetInt(Keys::LockLevel), lockLevel);
    }

    std::unique_ptr<Scenes::GameHost> host_;
};

}  // namespace

TEST_F(PinJourney, AThreeStarWinFindsAPinThatIsPlacedInItsHeroLevelBeforeThePullsWinIt) {
    ASSERT_TRUE(Until([&] { return Scene() == "MainHome"; }, 5));
    driver().Frames(2);
    HeroKeys(200, 3, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::HeroPuzzle_CurrentLevel_), 1);
    EXPECT_EQ(Stored(1).CollectedPins(), 0) << "the second puzzle level starts without its pin";

    // Across to the match-3 mode: level 1 (a first run plays it at once), then level 2.
    // The home's back button (inside its panel once the home has one).
    Press(engine::GameObject::Find("Canvas/HomePanel/Back") ? "Canvas/HomePanel/Back" : "Canvas/Back");
    ASSERT_TRUE(Until([&] { return Scene() == "main"; }, 3));
    Press("Canvas/Buttons/Play");
    ASSERT_TRUE(Until([&] { return Scene() == "game"; }, 3));
    PlayOut();
    ASSERT_EQ(State(), GameState::Win);
    ASSERT_TRUE(Until([] { return engine::GameObject::Find("CanvasGlobal/Menus/MenuComplete/Image/Buttons/Next") != nullptr; }, 20));
    EXPECT_FALSE(Shown("PuzzlePinGift")) << "no pin for the first level";
    Press("CanvasGlobal/Menus/MenuComplete/Image/Buttons/Next");
    ASSERT_TRUE(Until([&] { return Shown("MenuPlay"); }, 15)) << "the character walks to level 2, then its popup opens";
    // Level 2 is played again from the map until it gives three stars, as a player after the pin would.
    for (int play = 1;; ++play) {
        ASSERT_LE(play, kPlays) << "no three stars on level 2 in " << kPlays << " plays";
        Press("CanvasGlobal/Menus/MenuPlay/Image/Play");
        PlayOut();
        ASSERT_EQ(State(), GameState::Win);
        ASSERT_TRUE(Until([] { return engine::GameObject::Find("CanvasGlobal/Menus/MenuComplete/Image/Buttons/Next") != nullptr; }, 20));
        // The found pin follows the stars.
        if (Until([&] { return Shown("PuzzlePinGift"); }, 4)) break;
        EXPECT_LT(PlayerPrefs::GetInt(Keys::LevelStarsCount(2)), 3) << "three stars find a pin";
        Press("CanvasGlobal/Menus/MenuComplete/Image/Buttons/Next");
        ASSERT_TRUE(Until([&] { return Shown("MenuPlay"); }, 15));
        Press("CanvasGlobal/Menus/MenuPlay/Image/Close");
        Press("LevelsMap/Points/Level2");
        ASSERT_TRUE(Until([&] { return Shown("MenuPlay"); }, 3));
        driver().Frames(30);
    }
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::LevelStarsCount(2)), 3);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::LastPassedLevelNumber), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::HeroPuzzle_CurrentLevel_), 2) << "the first puzzle level misses nothing";
    EXPECT_TRUE(Stored(1).AllCollected());
    EXPECT_EQ(Stored(1).PlacedPins(), 0);
    HeroKeys(200, 3, 1);

    // The popup's continue opens the hero level with the pin.
    Press("CanvasGlobal/Menus/PuzzlePinGift/Image/Continue");
    ASSERT_TRUE(Until([&] { return Scene() == "MainGame" && HeroGame::GameManager::instance.get(); }, 5));
    driver().Frames(45);
    nlohmann::json hero = driver().Dump()["hero"];
    EXPECT_EQ(hero["level"], 2);
    EXPECT_EQ(hero["placement"]["bar"], nlohmann::json::array({0}));
    EXPECT_EQ(hero["placement"]["started"], false);
    Run(R"([{"place_pin": 0}])");
    EXPECT_EQ(driver().Dump()["hero"]["placement"]["started"], true);
    EXPECT_EQ(Stored(1).PlacedPins(), 1);
    HeroKeys(200, 3, 1);

    Run(R"([{"pull": "Level 2/Gold Pin"}, {"wait_until": {"hero.isGameWin": true}, "timeout": 30}, {"wait": 2}])");
    hero = driver().Dump()["hero"];
    EXPECT_EQ(hero["isGameOver"], false);
    EXPECT_GT(PlayerPrefs::GetInt(Keys::Coin), 200) << "the win's bonus";
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::Life), 3);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::LockLevel), 1) << "level 2 is not the newest open level";
    EXPECT_TRUE(Stored(1).isLevelComplete);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::LevelStarsCount(2)), 3);
}
