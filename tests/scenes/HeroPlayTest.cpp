// The hero mode played through the real game: small fixture levels in an --assets folder, input
// through the driver as a finger would give it.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "core/Keys.h"
#include "hero/GameManager.h"
#include "hero/Goblin.h"
#include "hero/Gold.h"
#include "hero/Hero.h"
#include "hero/HeroTags.h"
#include "hero/PinLong.h"
#include "hero/Princess.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/AllEngine.h"
#include "platform/store/PlayerPrefs.h"
#include "puzzle_pins/PuzzleManager.h"
#include "scenes/GameHost.h"
#include "scenes/HeroScenes.h"
#include "scenes/HeroSolver.h"
#include "support/TempDir.h"

using namespace Glintfield;
using HeroGame::GameManager;
using HeroGame::PinLong;
using Scenes::GameHost;
namespace Keys = Scripts::Core::Keys;

namespace {

// Ends in a comma because Level() writes the test's own objects straight after it, so those must
// be non-empty and must not end in a comma themselves. The floor is centred at y -5 and 0.6 high,
// so its top is at -4.7, the height the fixtures give to characters standing on it.
constexpr const char* kWalls = R"(
    {"name": "Floor", "prefab": "Wall", "position": [0, -5], "size": [9.2, 0.6]},
    {"name": "Left Side", "prefab": "Wall", "position": [-4.45, -3.7], "size": [0.3, 2.0]},
    {"name": "Right Side", "prefab": "Wall", "position": [4.45, -3.7], "size": [0.3, 2.0]},)";

// Writes small levels to a temporary assets folder and plays them in a real host. A test calls
// Level() first and then Play(), or Start() when it chooses the level some other way. The folder
// is declared before the host, so it is removed only after the host has gone.
struct HeroPlay : ::testing::Test {
    gftest::TempDir assets;
    std::unique_ptr<GameHost> host;

    // forceInstalled is static and outlives the host, so it is cleared here to keep one test from
    // changing the next.
    void TearDown() override {
        host.reset();
        Scripts::Puzzle::PuzzleManager::forceInstalled = false;
    }
    // The first entry of the type list belongs to level 1, so with the default list level 2 is a
    // goblin hunt and level 3 a princess level. A test picks its level number to get the goal it
    // needs.
    void Level(int n, const std::string& objects, const char* types = R"(["COIN", "GOBLIN", "PRINCESS", "COIN", "COIN"])") {
        std::filesystem::create_directories(assets / "Resources/levels");
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before a host can read it.
        std::ofstream(assets / ("Resources/levels/Level " + std::to_string(n) + ".json")) << R"({"objects": [)" << kWalls << objects << "]}";
        std::ofstream(assets / "Resources/levels/LevelTypes.json") << R"({"levelTypeLst": )" << types << "}";
    }
    void Start() {
        Scenes::HostConfig c;
        c.options.headless = true;
        c.options.seed = 5;
        c.options.assetsDir = assets.path().string();
        c.memoryStore = true;
        host = std::make_unique<GameHost>(c);
        ASSERT_TRUE(host->ok()) << host->error();
        host->StartFirstScene();
    }
    // Starts a fresh host and goes straight to the level. The scene change takes some frames, so
    // it waits for a GameManager to exist, then gives the level ten more frames before any input.
    void Play(int level) {
        Start();
        Scenes::StartHeroLevel(level);
        ASSERT_TRUE(host->driver().RunUntil([] { return GameManager::instance.get() != nullptr; }, 2));
        host->driver().Frames(10);
    }
    engine::Driver& driver() { return host->driver(); }
    // Gives null when the object no longer exists, which the tests take to mean that the pin has
    // been pulled out and destroyed. Look the pin up again after running frames in which it may
    // have gone, rather than keeping an old pointer.
    PinLong* Pin(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        return go ? go->GetComponent<PinLong>() : nullptr;
    }
    // Maps world units to pixels of the 720 by 1280 screen at 80 pixels a unit, with the world
    // origin in the middle. World (-2, 1) becomes 360 - 160 = 200 and 640 + 80 = 720.
    engine::Vector2 Screen(engine::Vector3 world) const { return {360 + world.x * 80, 640 + world.y * 80}; }
    // A swipe from the pin's middle: `widths` of the screen width along `dir`, over `seconds`.
    void Swipe(const std::string& pin, engine::Vector2 dir, float widths, float seconds) {
        const engine::Vector2 from = Screen(engine::GameObject::Find(pin)->transform()->position());
        // Both axes are scaled by the 720-pixel width, so a swipe of 0.3 is 216 pixels long
        // whether it goes sideways or upwards.
        driver().Drag(from, {from.x + dir.x * widths * 720, from.y + dir.y * widths * 720}, seconds);
    }
    // Counts how often a clip appears in the played log. The log builds up as the game runs, so a
    // test that wants the sounds of one action clears it just before.
    static int Sounds(const std::string& clip) {
        int n = 0;
        for (const auto& e : engine::AudioSystem::Instance()->PlayedLog()) n += e.clip == clip ? 1 : 0;
        return n;
    }
    bool Until(const std::function<bool()>& done, float seconds) { return driver().RunUntil(done, seconds); }
    // Usable only while a GameManager exists, which Play() waits for.
    static GameManager& Gm() { return *GameManager::instance.get(); }
};

// The pin is 3 units long and centred at x 0, so it reaches from -1.5 to 1.5. The post stands
// between the hero at x -3 and the chest at x 3.
constexpr const char* kOnePin = R"({"name": "Pin 1", "prefab": "Pin", "position": [0, 0], "length": 3, "out": "right"},
    {"name": "Hero", "prefab": "Hero", "position": [-3, -4.7]},
    {"name": "Chest", "prefab": "Chest", "position": [3, -4.7]},
    {"name": "Post", "prefab": "Wall", "position": [1.5, -4.0], "size": [0.4, 1.2]})";

}  // namespace

TEST_F(HeroPlay, SwipesCountWhenQuickAndLongEnoughInScreenWidths) {
    // Each failing case breaks one condition only: the first is long enough but takes 0.6 seconds,
    // the second is quick but covers just 0.12 of the width, about 86 pixels. The third covers 216
    // pixels in 0.15 seconds and has to pull the pin.
    struct Case {
        const char* what;
        engine::Vector2 dir;
        float widths, seconds;
        bool pulled;
        int pinSounds;
    } cases[] = {
        {"too slow", {1, 0}, 0.3f, 0.6f, false, 0},
        {"too short", {1, 0}, 0.12f, 0.1f, false, 0},
        {"quick and long", {1, 0}, 0.3f, 0.15f, true, 1},
    };
    for (const Case& c : cases) {
        Level(1, kOnePin);
        Play(1);
        // Drops the sounds of the level's start, so that only those of the swipe are counted.
        engine::AudioSystem::Instance()->ClearPlayedLog();
        const engine::Vector3 start = Pin("Level 1/Pin 1")->transform()->position();
        Swipe("Level 1/Pin 1", c.dir, c.widths, c.seconds);
        driver().Frames(30);
        PinLong* pin = Pin("Level 1/Pin 1");
        // After 30 frames a pulled pin may still be sliding or may already be destroyed, and both
        // count as pulled.
        EXPECT_EQ(pin == nullptr || pin->isMoving, c.pulled) << c.what;
        // Compared exactly, because a swipe that does not count must not move the pin at all, not
        // even for a shake.
        if (pin && !c.pulled) EXPECT_EQ(pin->transform()->position().x, start.x) << c.what;
        EXPECT_EQ(Sounds("_pin"), c.pinSounds) << c.what;
        // Each case gets a new host, so a pin pulled or a sound played in one cannot affect the
        // next.
        host.reset();
    }
}

TEST_F(HeroPlay, ASwipeTheWrongWayShakesThePinAndLeavesItInPlace) {
    Level(1, kOnePin);
    Play(1);
    PinLong* pin = Pin("Level 1/Pin 1");
    const engine::Vector3 start = pin->transform()->position();
    Swipe("Level 1/Pin 1", {-1, 0}, 0.3f, 0.15f);
    // Three frames are few enough to catch the shake while it lasts; the 30 that follow give it
    // time to end.
    driver().Frames(3);
    EXPECT_TRUE(pin->isShake);
    EXPECT_EQ(Sounds("_pinRefuse"), 1);
    driver().Frames(30);
    EXPECT_FALSE(pin->isShake);
    EXPECT_FALSE(pin->isMoving);
    // Allows a tiny rounding error, since the pin has been shaken and brought back to its place.
    EXPECT_NEAR(pin->transform()->position().x, start.x, 1e-4);
}

TEST_F(HeroPlay, AVerticalSwipeIsMeasuredInScreenWidthsOnATallScreen) {
    // 0.1 of the 1280-pixel height is 0.178 of the 720-pixel width: long enough.
    Level(1, R"({"name": "Pin 1", "prefab": "Pin", "position": [0, 0], "length": 3, "out": "up"},
                {"name": "Hero", "prefab": "Hero", "position": [-3, -4.7]}, {"name": "Chest", "prefab": "Chest", "position": [3, 2]})");
    Play(1);
    const engine::Vector2 from = Screen(engine::GameObject::Find("Level 1/Pin 1")->transform()->position());
    // Calls Drag directly because Swipe() measures in widths. Taken against the height, these 128
    // pixels would be 0.1, less than the 0.12 that is too short in the sideways test, so the pin
    // moves only if the width is the measure.
    driver().Drag(from, {from.x, from.y + 128}, 0.15f);
    driver().Frames(5);
    EXPECT_TRUE(Pin("Level 1/Pin 1")->isMoving);
}

TEST_F(HeroPlay, APinBehindAnotherShakesUntilTheFrontOneHasGone) {
    // Both pins are 2.8 long and leave to the right. Rear reaches from -2.9 to -0.1 and Front from
    // 0.1 to 2.9, so a gap of only 0.2 separates them and Rear would run into Front.
    Level(1, R"({"name": "Rear", "prefab": "Pin", "position": [-1.5, 0], "length": 2.8, "out": "right"},
                {"name": "Front", "prefab": "Pin", "position": [1.5, 0], "length": 2.8, "out": "right"},
                {"name": "Hero", "prefab": "Hero", "position": [-3, -4.7]}, {"name": "Chest", "prefab": "Chest", "position": [3, 2]})");
    Play(1);
    Swipe("Level 1/Rear", {1, 0}, 0.3f, 0.15f);
    driver().Frames(40);
    ASSERT_NE(Pin("Level 1/Rear"), nullptr);
    EXPECT_FALSE(Pin("Level 1/Rear")->isMoving);
    Swipe("Level 1/Front", {1, 0}, 0.3f, 0.15f);
    // Waits until Front has been destroyed, not merely started moving, because a pin still sliding
    // out could be in the way.
    EXPECT_TRUE(Until([&] { return Pin("Level 1/Front") == nullptr; }, 3));  // out and gone
    Swipe("Level 1/Rear", {1, 0}, 0.3f, 0.15f);
    driver().Frames(3);
    EXPECT_TRUE(Pin("Level 1/Rear") == nullptr || Pin("Level 1/Rear")->isMoving);
}

TEST_F(HeroPlay, PinsAndRopesStayInertUntilTheLevelsPuzzlePinsAreIn) {
    Level(1, R"({"name": "Pin 1", "prefab": "Pin", "position": [0, 0], "length": 3, "out": "right"},
                {"name": "Rope 1", "prefab": "Rope", "position": [-2, 0], "length": 2},
                {"name": "Hero", "prefab": "Hero", "position": [-3, -4.7]}, {"name": "Chest", "prefab": "Chest", "position": [3, 2]})");
    // Start() is used instead of Play() because the level has to be chosen from the saved puzzle
    // state when MainGame loads. The preferences are written after the host and its memory store
    // exist, and before that scene is loaded.
    Start();
    // The catalogue's frontier entry plays hero level 1 and misses a pin.
    engine::PlayerPrefs::SetInt(Keys::HeroPuzzle_CurrentLevel_, 1);
    engine::PlayerPrefs::SetString(Keys::HeroPuzzle_LevelInfo,
        R"({"items":[{"Level":1,"HeroPuzzleLevelNumber":1,"isLevelComplete":false,"PinInfo":[{"_pinId":0,"isPinCollected":false,"isPlaced":false}]}]})");
    host->engine().LoadScene("MainGame");
    ASSERT_TRUE(Until([] { return GameManager::instance.get() != nullptr; }, 2));
    driver().Frames(5);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Keys::CurrentLevel), 1);
    EXPECT_FALSE(Scripts::Puzzle::PuzzleManager::_isDragStarted);
    ASSERT_NE(engine::GameObject::Find("Canvas/PinsMissing"), nullptr);
    Swipe("Level 1/Pin 1", {1, 0}, 0.3f, 0.15f);
    // Pixel (200, 720), in line with the rope at x -2 and clear of the pin, whose left end is at
    // -1.5.
    driver().Tap(Screen({-2, 1, 0}));
    driver().Frames(20);
    // The same swipe pulls a pin in the tests above, so only the missing puzzle pin can account
    // for this one staying still.
    EXPECT_FALSE(Pin("Level 1/Pin 1")->isMoving);
    EXPECT_NE(engine::GameObject::Find("Level 1/Rope 1"), nullptr);
}

TEST_F(HeroPlay, ThePullStepWinsALevelThroughTheScriptAndTheDump) {
    Level(1, kOnePin);
    Play(1);
    std::string error;
    ASSERT_TRUE(driver().script().Load(nlohmann::json::parse(R"([{"pull": "Level 1/Pin 1"}])"), error)) << error;
    // Each pass lets the script act once and then runs a frame for the game to respond. The limit
    // of 120 passes makes a step that never finishes fail the check below instead of looping for
    // ever.
    for (int frame = 0; frame < 120 && !driver().script().done(); ++frame) {
        ASSERT_TRUE(driver().script().Tick(error)) << error;
        driver().Frames(1);
    }
    EXPECT_TRUE(driver().script().done());
    const nlohmann::json hero = driver().Dump()["hero"];
    // The pulled pin has to stay in the dump with its state, even if its object has left the
    // scene.
    ASSERT_EQ(hero["pins"].size(), 1u);
    EXPECT_EQ(hero["pins"][0]["path"], "Level 1/Pin 1");
    EXPECT_EQ(hero["pins"][0]["pulled"], true);
    // A pull step needs a path, so a number is refused when the script is loaded, before anything
    // runs, and the error names the step.
    EXPECT_FALSE(driver().script().Load(nlohmann::json::parse(R"([{"pull": 3}])"), error));
    EXPECT_NE(error.find("pull"), std::string::npos);
}

TEST_F(HeroPlay, AFallingCoinIsNotWalkedToUntilItRests) {
    // The pin spans x 0.5 to 3.5 at height 2, and the two walls just above it keep the coins from
    // rolling off its ends. The gold can therefore reach the ground only once the pin is pulled.
    Level(1, R"({"name": "Pin 1", "prefab": "Pin", "position": [2, 2], "length": 3, "out": "right"},
                {"name": "Gold Left", "prefab": "Wall", "position": [0.9, 2.9], "size": [0.2, 1.6]},
                {"name": "Gold Right", "prefab": "Wall", "position": [3.3, 2.9], "size": [0.2, 1.6]},
                {"name": "Gold", "prefab": "Coins", "position": [2, 2.6], "count": 6},
                {"name": "Hero", "prefab": "Hero", "position": [-3, -4.7], "scale": [-1, 1]})");
    Play(1);
    HeroGame::Hero* hero = engine::GameObject::FindWithTag("Hero")->GetComponent<HeroGame::Hero>();
    // The condition is never true, so this simply runs three seconds of game time.
    driver().RunUntil([] { return false; }, 3);
    EXPECT_EQ(hero->state, HeroGame::PlayerState::Idle);  // gold resting on a pin is not on the ground
    Swipe("Level 1/Pin 1", {1, 0}, 0.3f, 0.15f);
    bool movedEarly = false;
    // The condition doubles as a probe: it looks at the hero at every check and remembers a single
    // early step, which a look at the final state would miss.
    const bool won = Until([&] {
        const auto* gold = hero->_target ? hero->_target->GetComponent<HeroGame::Gold>() : nullptr;
        if (hero->state == HeroGame::PlayerState::Move && gold && !gold->isGround) movedEarly = true;
        return Gm().isGameWin;
    }, 20);
    EXPECT_TRUE(won);
    EXPECT_FALSE(movedEarly);
}

TEST_F(HeroPlay, InAGoblinHuntARockKillWinsAtOnce) {
    // The rock's lowest point is at -0.5 - 0.4 = -0.9, just above the pin at -1, with the goblin
    // straight below. The post at x 0 stands between the hero and the goblin, from the floor up to
    // y -2.3.
    Level(2, R"({"name": "Rock Pin", "prefab": "Pin", "position": [2, -1], "length": 3, "out": "right"},
                {"name": "Rock", "prefab": "Rock", "position": [2, -0.5], "radius": 0.4},
                {"name": "Goblin", "prefab": "Goblin", "position": [2, -4.7]},
                {"name": "Post", "prefab": "Wall", "position": [0, -3.5], "size": [0.4, 2.4]},
                {"name": "Hero", "prefab": "Hero", "position": [-3, -4.7]})");
    Play(2);
    EXPECT_EQ(Gm()._totalGoblin, 1);
    Swipe("Level 2/Rock Pin", {1, 0}, 0.3f, 0.15f);
    bool sameStep = false;
    ASSERT_TRUE(Until([&] {
        // Stops at the first check that sees the kill and records whether the win is already set.
        // Waiting for the win itself would also accept one that comes some frames later.
        if (Gm()._totalGoblinKilled == 1) {
            sameStep = Gm().isGameWin;
            return true;
        }
        return false;
    }, 10));
    EXPECT_TRUE(sameStep);
    EXPECT_EQ(engine::GameObject::FindWithTag("Hero")->GetComponent<HeroGame::Hero>()->state, HeroGame::PlayerState::Win);
}

TEST_F(HeroPlay, ARockMustComeFromHalfAUnitAboveThePrincessToKillHer) {
    // The first rock lies beside the princess with its centre at -4.45, only 0.25 above her
    // position of -4.7, so touching her must do no harm. The second starts at -1.0, which is 3.7
    // above her, and falls on her.
    struct Case {
        const char* rock;
        bool dies;
    } cases[] = {
        {R"({"name": "Rock", "prefab": "Rock", "position": [1.9, -4.45], "radius": 0.25, "body": {"gravityScale": 1}})", false},
        {R"({"name": "Rock", "prefab": "Rock", "position": [1.5, -1.0], "radius": 0.25})", true},
    };
    for (const Case& c : cases) {
        Level(3, std::string(R"({"name": "Princess", "prefab": "Princess", "position": [1.5, -4.7]},
                                {"name": "Post", "prefab": "Wall", "position": [0, -3.5], "size": [0.4, 2.4]},
                                {"name": "Pin 1", "prefab": "Pin", "position": [-2, 2], "length": 2, "out": "left"},
                                {"name": "Hero", "prefab": "Hero", "position": [-3, -4.7]},)") + c.rock);
        Play(3);
        driver().RunUntil([] { return false; }, 3);
        auto* princess = engine::GameObject::FindWithTag("Princess")->GetComponent<HeroGame::Princess>();
        EXPECT_EQ(princess->isDied, c.dies) << c.rock;
        // The game is over exactly when she dies; a harmless touch must leave the level running.
        EXPECT_EQ(Gm().isGameOver, c.dies) << c.rock;
        host.reset();
    }
}

TEST_F(HeroPlay, LavaMeetingWaterLeavesAStoneWithOneSoundAndMeetingARockLeavesOneSilently) {
    // The two meetings happen 3 units apart, lava over water at x 0 and lava over a rock at x 3,
    // so neither disturbs the other.
    Level(1, R"({"name": "Lava", "prefab": "Lava", "position": [0, -2.5], "count": 1},
                {"name": "Water", "prefab": "Water", "position": [0, -4.2], "count": 1},
                {"name": "Lava 2", "prefab": "Lava", "position": [3, -2.5], "count": 1},
                {"name": "Rock", "prefab": "Rock", "position": [3, -4.3], "radius": 0.4},
                {"name": "Pin 1", "prefab": "Pin", "position": [-2, 2], "length": 2, "out": "left"},
                {"name": "Hero", "prefab": "Hero", "position": [-3, -4.7]}, {"name": "Chest", "prefab": "Chest", "position": [-1.5, 2]})");
    Play(1);
    engine::AudioSystem::Instance()->ClearPlayedLog();
    driver().RunUntil([] { return false; }, 2);
    EXPECT_TRUE(engine::GameObject::FindGameObjectsWithTag(HeroGame::Tags::Magma).empty());
    EXPECT_TRUE(engine::GameObject::FindGameObjectsWithTag(HeroGame::Tags::Water).empty());
    // Two stones, one from each meeting, and the rock they fell on.
    EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag(HeroGame::Tags::Rock).size(), 3u);
    // Two stones have formed but only one sound may be logged, which is what shows that the
    // meeting with the rock is silent.
    EXPECT_EQ(Sounds("_rock"), 1);
}

TEST_F(HeroPlay, AMissingLevelSendsThePlayerHome) {
    // A valid level is played first, so the request for the missing one comes from a running game.
    Level(1, kOnePin);
    Play(1);
    Scenes::StartHeroLevel(77);
    EXPECT_TRUE(Until([&] { return host->engine().activeSceneName() == "MainHome"; }, 2));
    bool said = false;
    // The dump is kept in a variable because the loop refers to a part of it; a temporary could be
    // destroyed before the loop has read it.
    const nlohmann::json dump = driver().Dump();
    for (const auto& line : dump["log"]) said = said || line.get<std::string>().find("no level asset 'levels/Level 77.json'") != std::string::npos;
    EXPECT_TRUE(said);
}

TEST_F(HeroPlay, ALevelPlaysTheSameForTheSameSeedAndInput) {
    // Thirty drops resting on a pin and then falling make many contacts, so a small difference
    // between the runs would soon spread and show.
    Level(1, R"({"name": "Pin 1", "prefab": "Pin", "position": [0, 0], "length": 3, "out": "right"},
                {"name": "Water", "prefab": "Water", "position": [0, 1], "count": 30, "spread": [1, 0.5]},
                {"name": "Hero", "prefab": "Hero", "position": [-3, -4.7]}, {"name": "Chest", "prefab": "Chest", "position": [3, -4.7]})");
    nlohmann::json runs[2];
    for (auto& run : runs) {
        Play(1);
        Swipe("Level 1/Pin 1", {1, 0}, 0.3f, 0.15f);
        driver().RunUntil([] { return false; }, 3);
        run = driver().Dump()["hero"];
        // The second run starts from a new host with the same seed, so nothing carries over from
        // the first.
        host.reset();
    }
    EXPECT_EQ(runs[0], runs[1]);
}

// Every shipped level can be won and lost, and no order of its actions leaves it undecided.
class ShippedHeroLevel : public ::testing::TestWithParam<int> {};

// The solver sorts the orders it tries into wins, losses and hangs. A level needs at least one win
// and one loss and must have no hang; on failure the whole result is printed, so the order
// responsible can be played again.
TEST_P(ShippedHeroLevel, HasAWinningAndALosingOrderAndNoneHangs) {
    engine::LaunchOptions options;
    options.headless = true;
    options.seed = 1;
    const Scenes::HeroSolveResult r = Scenes::HeroSolver::Solve(options, GetParam());
    // Compared with an empty string rather than tested for emptiness, so that a failure prints the
    // error text.
    EXPECT_EQ(r.error, "");
    EXPECT_FALSE(r.wins.empty()) << r.ToJson().dump();
    EXPECT_FALSE(r.losses.empty()) << r.ToJson().dump();
    EXPECT_TRUE(r.hangs.empty()) << r.ToJson().dump();
}

// The end of the range is excluded, so this covers levels 1 to 10. A new shipped level is tested
// only once the upper bound is raised.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedHeroLevel, ::testing::Range(1, 11));
