/*
 * Drives a complete game host through start-up, scene switches, saving and a windowed run, and
 * checks the engine's state after the driver has advanced some frames. Tests start from the
 * Headless settings and change only what they need. The tests about saved preferences build two
 * hosts on one data folder, the first destroyed before the second is created, so a value can reach
 * the second only through the disk.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "core/CrosssceneData.h"
#include "core/SaveProblemNotice.h"
#include "core/SceneEventHandler.h"
#include "platform/engine/AllEngine.h"
#include "platform/io/Application.h"
#include "platform/physics/Physics2D.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "scenes/GameHost.h"
#include "support/TempDir.h"

using Glintfield::Scenes::GameHost;
using Glintfield::Scenes::HostConfig;
using Glintfield::Scripts::Core::SceneEventHandler;

namespace {

// Without a folder the preferences live in memory, so tests neither leave files nor see each
// other's values. Naming a folder turns the memory store off, which a test needs when a later host
// has to read what an earlier one saved.
HostConfig Headless(const std::string& dataDir = "") {
    HostConfig c;
    c.options.headless = true;
    c.options.seed = 3;
    c.options.dataDir = dataDir;
    c.memoryStore = dataDir.empty();
    return c;
}

TEST(StartUp, HeroHomeTwoSecondsAfterLaunch) {
    GameHost host(Headless());
    ASSERT_TRUE(host.ok()) << host.error();
    host.StartFirstScene();
    EXPECT_EQ(host.engine().activeSceneName(), GameHost::kStartupScene);
    // Together the two waits bracket the switch: the start-up scene must still be active at 1.95
    // seconds, and MainHome must follow within the next 0.2.
    host.driver().RunUntil([] { return engine::Time::time() >= 1.95f; }, 3);
    EXPECT_EQ(host.engine().activeSceneName(), GameHost::kStartupScene);
    ASSERT_TRUE(host.driver().RunUntil([&] { return host.engine().activeSceneName() == "MainHome"; }, 0.2f));
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
}

TEST(StartUp, ServiceInTwoScenesExistsOnceAfterSwitchingBackAndForth) {
    GameHost host(Headless());
    host.StartFirstScene();
    // The order enters "game" from two different scenes and returns to MainHome at the end, so a
    // second copy of the service left by a repeated visit would show in the count.
    for (const char* scene : {"MainHome", "game", "MainGame", "game", "main", "MainHome"}) {
        host.engine().LoadScene(scene);
        host.driver().Frames(2);
        ASSERT_EQ(host.engine().activeSceneName(), scene);
        EXPECT_EQ(host.engine().FindObjectsOfType<SceneEventHandler>().size(), 1u) << scene;
        EXPECT_EQ(SceneEventHandler::Instance->currentScene, scene);
    }
}

TEST(StartUp, EachSceneGroupGetsItsPhysicsSettingsAndOthersKeepThem) {
    GameHost host(Headless());
    // This scene sets nothing up, so it shows which values the scene before it left behind.
    host.engine().RegisterScene("Elsewhere", [] {});
    struct Case {
        const char* scene;
        bool startInColliders, reuseCallbacks, autoSync;
    };
    // The order matters, because each "Elsewhere" row expects the settings of the row above it:
    // false, false, true after "game", but true, true, false after "MainHome".
    const Case cases[] = {{"MainGame", true, true, false}, {"game", false, false, true}, {"Elsewhere", false, false, true},
                          {"MainHome", true, true, false}, {"Elsewhere", true, true, false}, {"main", false, false, true}};
    for (const Case& c : cases) {
        host.engine().LoadSceneNow(c.scene);
        EXPECT_EQ(engine::Physics2D::queriesStartInColliders(), c.startInColliders) << c.scene;
        EXPECT_EQ(engine::Physics2D::reuseCollisionCallbacks(), c.reuseCallbacks) << c.scene;
        EXPECT_EQ(engine::Physics2D::autoSyncTransforms(), c.autoSync) << c.scene;
    }
    // The last row loaded "main", which turns autoSyncTransforms on, so the dump has to report
    // true.
    const auto dump = host.driver().Dump();
    EXPECT_EQ(dump["physics"]["autoSyncTransforms"], true);
}

TEST(StartUp, HeroHomeButtonLandsInTheMatch3SceneWithTheNextLevelFlag) {
    GameHost host(Headless());
    host.engine().LoadSceneNow("MainGame");
    std::string error;
    ASSERT_TRUE(host.driver().Press("Canvas/Buttons/Home", error)) << error;
    host.driver().Frames(1);
    EXPECT_EQ(host.engine().activeSceneName(), "game");
    // Checked after the switch, because the flag has to survive the change of scene to be of use
    // there.
    EXPECT_TRUE(Glintfield::Scripts::Core::CrosssceneData::openNextLevel);
}

TEST(StartUp, PrefsWrittenInOneRunAreReadInTheNext) {
    const gftest::TempDir temp;
    const auto dir = temp / "data";
    {
        GameHost host(Headless(dir.string()));
        ASSERT_TRUE(host.ok());
        host.StartFirstScene();
        engine::PlayerPrefs::SetInt("Marker", 41);
        host.driver().Frames(1);
        // The run ends as the application quits: close handlers, then the save.
        engine::LaunchOptions o;
        o.seconds = 0.1;
        o.headless = true;
        engine::Driver(host.engine(), o).Run();
    }
    {
        // The first host has been destroyed at the end of its block, so 41 can come only from the
        // saved store.
        GameHost host(Headless(dir.string()));
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Marker"), 41);
    }
}

// The player is told when progress cannot be saved: the message stays until dismissed, and once
// the store file can be written again everything of the run reaches it.
TEST(StartUp, SaveThatCannotBeWrittenIsShownUntilDismissedAndWrittenOnceItCan) {
    using Glintfield::Scripts::Core::SaveProblemNotice;
    const gftest::TempDir temp;
    const auto dir = temp / "data";
    // A folder that is not empty takes the name of the store file, so that path can be neither
    // opened for writing nor replaced by renaming a file over it.
    std::filesystem::create_directories(dir / "prefs.db" / "in-the-way");
    {
        GameHost host(Headless(dir.string()));
        // A store that cannot be written does not stop the host from starting; the problem is
        // reported through the notice instead.
        ASSERT_TRUE(host.ok());
        engine::PlayerPrefs::SetRetryInterval(0);  // real seconds between attempts; none here
        host.StartFirstScene();
        host.driver().Frames(2);
        ASSERT_TRUE(SaveProblemNotice::Showing());
        const auto* message = engine::GameObject::Find("SaveProblemNotice/Canvas/Message");
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->GetComponent<engine::Text>()->text(),
                  "Your progress could not be saved. The game keeps trying and saves it as soon as it can.");
        // Set while saving fails, so the value has to be held in memory until a later attempt
        // succeeds.
        engine::PlayerPrefs::SetInt("Marker", 9);
        host.driver().Frames(300);  // across scene switches of the start-up flow
        EXPECT_TRUE(SaveProblemNotice::Showing());
        std::string error;
        ASSERT_TRUE(host.driver().Press(SaveProblemNotice::kDismissPath, error)) << error;
        host.driver().Frames(1);
        EXPECT_FALSE(SaveProblemNotice::Showing());

        // With the folder gone and a retry interval of 0, the next two frames are enough for a new
        // attempt to succeed and clear the problem text.
        std::filesystem::remove_all(dir / "prefs.db");
        host.driver().Frames(2);
        EXPECT_TRUE(engine::PlayerPrefs::SaveProblem().empty());
        EXPECT_FALSE(SaveProblemNotice::Showing()) << "dismissed, and nothing failed since";
        engine::LaunchOptions o;
        o.seconds = 0.1;
        o.headless = true;
        EXPECT_EQ(engine::Driver(host.engine(), o).Run(), 0);
    }
    GameHost host(Headless(dir.string()));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Marker"), 9);
}

TEST(StartUp, BadAssetsFolderIsABadArgument) {
    HostConfig c = Headless();
    c.options.assetsDir = "/nonexistent/folder";
    GameHost host(c);
    // The constructor reports a bad folder through ok() and error(), and the message has to name
    // the option the user must correct.
    EXPECT_FALSE(host.ok());
    EXPECT_NE(host.error().find("--assets"), std::string::npos);
}

// A windowed run on SDL's dummy drivers has no vsync to hold it back: the pacer alone keeps game
// time to the wall clock and the loop to its 60 frames a second.
TEST(Window, GameTimeKeepsToWallTimeWithoutVsync) {
    // Sets an environment variable for the length of the test. Both objects are declared before
    // the host, so the variables are in place when it starts and are put back only after it has
    // been destroyed.
    struct Env {
        const char* name;
        std::optional<std::string> old;
        Env(const char* n, const char* value) : name(n) {
            if (const char* v = std::getenv(n)) old = v;
            setenv(n, value, 1);
        }
        // An empty optional means the variable was not set before, so it is removed rather than
        // left as an empty string.
        ~Env() { old ? setenv(name, old->c_str(), 1) : unsetenv(name); }
    } video("SDL_VIDEODRIVER", "dummy"), audio("SDL_AUDIODRIVER", "dummy");
    HostConfig config = Headless();
    config.options.headless = false;
    config.options.seconds = 3.0;
    // A scene that stays: a scene switch is one long frame, which the engine cuts to a third of a second.
    config.options.scene = "MainHome";
    GameHost host(config);
    ASSERT_TRUE(host.ok()) << host.error();
    if (!host.windowed()) GTEST_SKIP() << "no window on the dummy video driver";
    host.StartFirstScene();
    // Clocks read at the first and the last frame's update, so start-up and shut-down stay out.
    struct Reading {
        std::optional<std::chrono::steady_clock::time_point> firstWall;
        std::chrono::steady_clock::time_point lastWall;
        double firstGame = 0, lastGame = 0;
        int frames = 0;
    } read;
    struct Clocks : engine::Component {
        Reading* out = nullptr;
        void Update() override {
            out->lastWall = std::chrono::steady_clock::now();
            out->lastGame = engine::Time::timeAsDouble();
            // Both starting points come from the same update, so the wall and game spans cover
            // exactly the same frames.
            if (!out->firstWall) {
                out->firstWall = out->lastWall;
                out->firstGame = out->lastGame;
            }
            // Counts updates; n updates have n - 1 intervals between them, hence the one taken off
            // in the rate check below.
            ++out->frames;
        }
    };
    engine::GameObject* clocks = engine::GameObject::Create("Clocks");
    clocks->AddComponent<Clocks>()->out = &read;
    // Keeps the counter alive if a scene loads during the run, which would otherwise destroy it
    // and cut the measurement short.
    engine::DontDestroyOnLoad(*clocks);
    ASSERT_EQ(host.driver().Run(), 0);
    ASSERT_TRUE(read.firstWall);
    const double wall = std::chrono::duration<double>(read.lastWall - *read.firstWall).count();
    const double game = read.lastGame - read.firstGame;
    // Most of the 3 second run has to be measured, or the 2 percent tolerance would be too small
    // to mean anything: over 3 seconds it is 0.06 seconds.
    ASSERT_GT(wall, 2.5);
    EXPECT_NEAR(game, wall, 0.02 * wall) << "game " << game << " s, wall " << wall << " s";
    // Never faster than the target rate (a slow machine may give fewer frames).
    EXPECT_LE(read.frames - 1, static_cast<int>(60 * wall * 1.03) + 1);
}

}  // namespace
