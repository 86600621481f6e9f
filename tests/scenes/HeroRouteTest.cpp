// The hero mode's screens reached by taps alone, on a fresh save: the home screen, a level and its
// result panels, and the way across to the match-3 map, with the mode's keys checked on the way.
#include <gtest/gtest.h>

#include <memory>

#include "core/CrosssceneData.h"
#include "core/Keys.h"
#include "hero/Gadgets.h"
#include "hero/GameManager.h"
#include "hero/PinLong.h"
#include "hero/SoundManager.h"
#include "match3/sound/MusicBase.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/AllEngine.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/store/PlayerPrefs.h"
#include "puzzle_pins/HeroPuzzleLevelChecker.h"
#include "platform/input/Input.h"
#include "scenes/GameHost.h"
#include "support/TempDir.h"

using namespace Glintfield;
using engine::PlayerPrefs;
using Scenes::GameHost;
namespace Keys = Scripts::Core::Keys;

namespace {

struct HeroRoute : ::testing::Test {
    std::unique_ptr<GameHost> host;

    void Start(const char* scene = nullptr, const std::string& dataDir = "") {
        Scenes::HostConfig c;
        c.options.dataDir = dataDir;
        c.options.headless = true;
        c.options.seed = 3;
        c.memoryStore = true;
        if (scene) c.options.scene = scene;
        host = std::make_unique<GameHost>(c);
        ASSERT_TRUE(host->ok()) << host->error();
        host->StartFirstScene();
    }
    engine::Driver& driver() { return host->driver(); }
    nlohmann::json Hero() { return driver().Dump()["hero"]; }
    std::string Scene() { return host->engine().activeSceneName(); }
    bool Until(const std::function<bool()>& done, float seconds) { return driver().RunUntil(done, seconds); }
    bool ScreenIs(const std::string& screen, float seconds) {
        return Until([&] { const auto h = Hero(); return h.is_object() && h["screen"] == screen; }, seconds);
    }
    void Press(const std::string& path) {
        std::string error;
        ASSERT_TRUE(driver().Press(path, error)) << error;
    }
    void Keys3(int coin, int life, int lock, const std::string& where) {
        EXPECT_EQ(PlayerPrefs::GetInt(Keys::Coin, -1), coin) << where;
        EXPECT_EQ(PlayerPrefs::GetInt(Keys::Life, -1), life) << where;
        EXPECT_EQ(PlayerPrefs::GetInt(Keys::LockLevel, -1), lock) << where;
    }
    // One music track at a time: the hero mode's in its scenes, the match-3 one elsewhere.
    static void HeroMusicOnly(bool hero, const std::string& where) {
        const auto* heroSound = HeroGame::SoundManager::Instance.get();
        const auto* match3 = Scripts::Core::MusicBase::Instance.get();
        EXPECT_EQ(heroSound && heroSound->MusicSource->isPlaying(), hero) << where;
        EXPECT_EQ(match3 && match3->IsPlaying(), !hero) << where;
    }
    static engine::Vector2 OnScreen(engine::Vector2 world) {
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    // Waits out the fade and the hero's first look about, as a player would.
    void LevelInPlay() {
        ASSERT_TRUE(Until([&] { return Scene() == "MainGame" && HeroGame::GameManager::instance.get(); }, 3));
        driver().RunUntil([] { return false; }, 3);
    }
    void PullPin(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        ASSERT_NE(go, nullptr) << path;
        const engine::Vector3 p = go->transform()->position();
        const engine::Vector2 from = OnScreen({p.x, p.y}), dir = go->GetComponent<HeroGame::PinLong>()->OutDirection();
        const float length = 0.3f * static_cast<float>(engine::Screen::width());
        driver().Drag(from, {from.x + dir.x * length, from.y + dir.y * length}, 0.15f);
    }
    void CutRope() {
        const auto ropes = host->engine().FindObjectsOfType<HeroGame::Rope>();
        ASSERT_EQ(ropes.size(), 1u);
        const engine::Rect b = ropes[0]->GetComponent<engine::Collider2D>()->bounds();
        driver().Tap(OnScreen({b.x + b.width / 2, b.y + b.height / 2}));
    }
};

}  // namespace

TEST_F(HeroRoute, FromStartUpThroughAWinALossAndAReplayToTheMatch3Map) {
    Scripts::Core::CrosssceneData::Reset();
    Start();
    ASSERT_TRUE(Until([&] { return Scene() == "MainHome"; }, 3));
    driver().Frames(2);
    Keys3(200, 3, 1, "first home");
    EXPECT_EQ(Hero()["screen"], "home");
    EXPECT_EQ(Hero()["page"], 0);

    // Home -> level 1.
    Press("Canvas/HomePanel/Play");
    driver().Frames(2);
    Press("Canvas/LevelSelector/Frame/Holder/Level1");
    LevelInPlay();
    EXPECT_EQ(Hero()["level"], 1);
    EXPECT_EQ(Hero()["screen"], "play");
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::CurrentLevel, 0), 1);

    // Win: the coin level's 60 coins, level 2 opens; the panel comes 2 s later.
    PullPin("Level 1/Pin 1");
    ASSERT_TRUE(Until([&] { return Hero()["isGameWin"] == true; }, 15));
    Keys3(260, 3, 2, "first win");
    const auto catalogue = nlohmann::json::parse(PlayerPrefs::GetString(Keys::HeroPuzzle_LevelInfo, "{}"));
    ASSERT_TRUE(catalogue.contains("items")) << catalogue.dump();
    EXPECT_EQ(catalogue["items"][0]["isLevelComplete"], true);
    EXPECT_EQ(catalogue["items"][1]["isLevelComplete"], false);
    EXPECT_EQ(Hero()["screen"], "play");
    ASSERT_TRUE(ScreenIs("win", 2.5f));

    // Next: across to the match-3 scene, where the puzzle screen opens with its cards.
    Press("Canvas/ResultPanel/Frame/NextLevel");
    ASSERT_TRUE(Until([&] { return Scene() == "game"; }, 1));
    EXPECT_TRUE(Scripts::Core::CrosssceneData::openNextLevel);
    driver().Frames(5);
    ASSERT_TRUE(engine::GameObject::Find("CanvasGlobal/Menus/PuzzleScreen/Image/Levels")) << "the puzzle screen is open";
    HeroMusicOnly(false, "match-3 scene");

    // The first card plays the collection frontier's hero level again (level 2 still waits for its pin).
    Press("CanvasGlobal/Menus/PuzzleScreen/Image/Levels/Viewport/Content/Card");
    LevelInPlay();
    EXPECT_EQ(Hero()["level"], 1);
    HeroMusicOnly(true, "back in a hero level");
    CutRope();
    ASSERT_TRUE(Until([&] { return Hero()["isGameOver"] == true; }, 15));
    ASSERT_TRUE(ScreenIs("gameover", 2.5f));
    Keys3(260, 2, 2, "loss");
    EXPECT_TRUE(engine::GameObject::Find("Canvas/FailResultPanel/Frame/Replay")) << "two lives left: replay offered";

    // Replay the same level and win it: coins again, but level 2 was already open.
    Press("Canvas/FailResultPanel/Frame/Replay");
    LevelInPlay();
    EXPECT_EQ(Hero()["level"], 1);
    EXPECT_EQ(Hero()["life"], 2);
    PullPin("Level 1/Pin 1");
    ASSERT_TRUE(Until([&] { return Hero()["isGameWin"] == true; }, 15));
    ASSERT_TRUE(ScreenIs("win", 2.5f));
    Keys3(320, 2, 2, "second win");

    // Home: the match-3 map, asked to open the next level's popup and the puzzle screen.
    Scripts::Core::CrosssceneData::openNextLevel = false;
    Press("Canvas/ResultPanel/Frame/Home");
    ASSERT_TRUE(Until([&] { return Scene() == "game"; }, 1));
    EXPECT_TRUE(Scripts::Core::CrosssceneData::openNextLevel);
    Keys3(320, 2, 2, "back on the map");
}

TEST_F(HeroRoute, TheTitleHeroButtonLeadsHomeAndThePanelsOpenAndCloseByTheirButtons) {
    Start("main");
    driver().Frames(2);
    Press("Canvas/Buttons/HeroRescue");
    ASSERT_TRUE(Until([&] { return Scene() == "MainHome"; }, 1));
    driver().Frames(2);
    struct Case {
        const char* open;
        const char* screen;
        const char* close;
    } cases[] = {{"Canvas/HomePanel/Settings", "settings", "Canvas/SettingPanel/Frame/Close"},
                 {"Canvas/MoreCoins", "moreCoins", "Canvas/MoreCoinPanel/Frame/Ok"},
                 {"Canvas/HomePanel/Play", "home", "Canvas/LevelSelector/Frame/Close"}};
    for (const Case& c : cases) {
        Press(c.open);
        driver().Frames(2);
        EXPECT_EQ(Hero()["screen"], c.screen) << c.open;
        Press(c.close);
        // The closing animation hides the panel.
        ASSERT_TRUE(Until([&] { return !engine::GameObject::Find(c.close); }, 1)) << c.close;
        EXPECT_EQ(Hero()["screen"], "home");
    }
    // No life left: the play button opens the out-of-lives panel, where 500 coins buy one.
    PlayerPrefs::SetInt(Keys::Life, 0);
    PlayerPrefs::SetInt(Keys::Coin, 650);
    Press("Canvas/HomePanel/Play");
    driver().Frames(2);
    EXPECT_EQ(Hero()["screen"], "outOfLives");
    EXPECT_FALSE(engine::GameObject::Find("Canvas/LevelSelector"));
    Press("Canvas/OutOfLifePanel/Frame/BuyLife");
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::Life, -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::Coin, -1), 150);
    EXPECT_TRUE(engine::GameObject::Find("Canvas/Life1"));
    EXPECT_FALSE(engine::GameObject::Find("Canvas/Life2"));
}

// A level opened from a puzzle card starts whatever "Life" holds; on a save that never opened the
// hero home there are no coins and no lives, so a loss offers neither replay nor skip.
TEST_F(HeroRoute, APuzzleCardStartsALevelWithNoLivesAndItsLossOffersOnlyHome) {
    Start("game");
    driver().Frames(2);
    auto& checker = Scripts::Puzzle::HeroPuzzleLevelChecker::Place();
    checker.isLevelStartFromPuzzleScreen = true;
    checker.levelNumberToStart = 0;
    host->engine().LoadScene("MainGame");
    LevelInPlay();
    EXPECT_EQ(Hero()["life"], 0);
    EXPECT_EQ(Hero()["dragStarted"], true);
    CutRope();
    ASSERT_TRUE(ScreenIs("gameover", 5));
    EXPECT_FALSE(engine::GameObject::Find("Canvas/FailResultPanel/Frame/Replay"));
    EXPECT_FALSE(engine::GameObject::Find("Canvas/FailResultPanel/Frame/Skip"));
    Press("Canvas/FailResultPanel/Frame/BuyLife");
    EXPECT_FALSE(engine::GameObject::Find("Canvas/FailResultPanel/Frame/Replay")) << "no coins: no life bought";
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::Life, -1), 0);
    Press("Canvas/FailResultPanel/Frame/Home");
    EXPECT_TRUE(Until([&] { return Scene() == "game"; }, 1));
}

TEST_F(HeroRoute, TheSpaceKeyInALevelSavesAPictureOfTheScreenInTheDataFolder) {
    const gftest::TempDir data;
    Start("game", data.path().string());
    host->engine().LoadScene("MainGame");
    LevelInPlay();
    engine::InputModule::Current()->Push(engine::KeyEvent{"Space", true});
    driver().Frames(2);
    int shots = 0;
    for (const auto& f : std::filesystem::directory_iterator(data.path())) {
        const std::string name = f.path().filename().string();
        if (name.rfind("shot_", 0) == 0 && f.path().extension() == ".png" && f.file_size() > 0) ++shots;
    }
    EXPECT_EQ(shots, 1);
}
