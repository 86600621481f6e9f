/*
 * Assembles a playable game from a HostConfig and runs it, in a window or headless. The
 * constructor applies folders, settings and the save store, builds the engine, then adds the
 * modules, the scenes and the driver. Run loads the first scene, starts a level if the options ask
 * for one, and hands the loop to the driver; a bad level option makes it print the reason and
 * return 2. Paths, settings, the store and the application state are reached through static calls,
 * so the order in which they are set up and released matters.
 */
#include "scenes/GameHost.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "ads_analytics/AnalyticsLog.h"
#include "core/EconomySnapshot.h"
#include "core/SaveProblemNotice.h"
#include "platform/audio/AudioModule.h"
#include "platform/driver/PlatformAssets.h"
#include "platform/engine/Debug.h"
#include "platform/input/Input.h"
#include "platform/io/Application.h"
#include "platform/io/Paths.h"
#include "platform/io/Resources.h"
#include "platform/io/Settings.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/render/RenderModule.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/TweenModule.h"
#include "platform/ui/UIModule.h"
#include "platform/window/WindowModule.h"
#include "match3/level/LoadingManager.h"
#include "scenes/AutoplayOptions.h"
#include "scenes/GameScenes.h"
#include "scenes/HeroScenes.h"
#include "scenes/Match3Glue.h"
#include "scenes/SoundGlue.h"
#include "scenes/TutorialOverlay.h"

#ifndef GF_VERSION
// Used only when the build does not define the version itself.
#define GF_VERSION "0.1.0"
#endif

namespace Glintfield::Scenes {

std::vector<engine::OptionSpec> GameHost::GameOptions() {
    std::vector<engine::OptionSpec> specs = AutoplayOptions::Specs();
    specs.push_back({"hero-level", true, "N", "start hero level N at once, its puzzle pins counted as installed"});
    specs.push_back({"hero-solve", true, "N|a-b|all", "with --headless: play every order of each hero level's actions and report wins, losses and hangs"});
    return specs;
}

// Keeps the base's folders and settings but clears what would pick a scene, run a script, write
// output or limit the time.
HostConfig HostConfig::FreshRun(const engine::LaunchOptions& base, uint64_t seed) {
    HostConfig config;
    config.options = base;
    config.options.headless = true;
    config.options.seed = seed;
    config.options.scene.clear();
    config.options.script.clear();
    config.options.screenshot.clear();
    config.options.dump.clear();
    config.options.seconds.reset();
    config.options.extra.clear();
    // Keeps the run off the prefs.db in the data folder, so it neither reads nor changes a
    // player's progress.
    config.memoryStore = true;
    return config;
}

GameHost::GameHost(HostConfig config) : config_(std::move(config)) {
    const engine::LaunchOptions& o = config_.options;
    // Must come before the settings are loaded and the store is opened, as both depend on the data
    // folder.
    if (!o.dataDir.empty()) engine::Paths::SetDataDir(o.dataDir);
    if (!o.assetsDir.empty()) {
        std::error_code ec;
        // The error_code form makes a failed lookup count as "not a folder" instead of throwing.
        if (!std::filesystem::is_directory(o.assetsDir, ec)) {
            error_ = "--assets: '" + o.assetsDir + "' is not a folder";
            return;
        }
        engine::Resources::SetOverrideRoot(o.assetsDir);
    }
    // The order sets the priority: defaults, then the data folder's settings, then the command
    // line's overrides. The reset also drops overrides left by an earlier host in the same
    // process.
    engine::Settings::Reset();
    engine::Settings::LoadFromDataDir();
    for (const auto& [name, value] : o.settings) engine::Settings::Override(name, value);
    if (config_.memoryStore) {
        engine::PlayerPrefs::UseMemory();
    } else {
        // The folder has to exist before the database file can be created in it.
        engine::Paths::EnsureDir(engine::Paths::DataDir());
        // A locked file holds each attempt for the busy timeout, so attempts are spaced out.
        engine::PlayerPrefs::SetRetryInterval(kStoreRetrySeconds);
        engine::PlayerPrefs::OpenFile(engine::Paths::DataDir() / "prefs.db");
    }
    engine::Application::SetVersion(GF_VERSION);

    // A player's run differs each time; headless runs are repeatable unless a seed says otherwise.
    uint64_t seed = 1;
    if (o.seed) {
        seed = *o.seed;
    } else if (!o.headless) {
        seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    engine::EngineConfig ec;
    ec.headless = o.headless;
    ec.seed = seed;
    engine_ = std::make_unique<engine::Engine>(ec);
    // Services belong to the engine: the play records are installed into this game's.
    analytics_ = Scripts::Integrations::AnalyticsLog::Install();
    // Comes before SetUpDriver, which looks up the window module and takes the options in which
    // this step may have switched headless on.
    SetUpModules();
    engine::InstallAssetProviders();
    RegisterGameScenes(*engine_);
    SetUpDriver();
}

// The driver refers to the engine, so it goes first. The store is closed after the engine is gone,
// so anything that runs during the engine's teardown still finds it open.
GameHost::~GameHost() {
    driver_.reset();
    engine_.reset();
    Scripts::Integrations::AnalyticsLog::Uninstall(analytics_);
    engine::PlayerPrefs::Close();
    // Undoes the spacing set for the file store, so a later host in this process does not inherit
    // it.
    engine::PlayerPrefs::SetRetryInterval(0);
    // The handler holds a reference to the engine just destroyed and must not outlive it.
    engine::Application::SetQuitHandler(nullptr);
}

// Chooses between window and headless, adds the modules and connects the window's events to the
// input. A missing display is not an error: the run goes on headless.
void GameHost::SetUpModules() {
    engine::Engine& e = *engine_;
    std::unique_ptr<engine::Window> window;
    if (!config_.options.headless) {
        const engine::DisplayProbe probe = engine::Window::TryOpen();
        std::string why = probe.reason;
        // Either step may fail, the probe or the creation, and each can leave its reason for the
        // message below.
        if (probe.available) window = engine::Window::Create({}, &why);
        if (!window) {
            std::fprintf(stderr, "glintfield: no display available (%s): running headless\n", why.c_str());
            // Written back into the options because the driver is built from them later.
            config_.options.headless = true;
        }
    }
    // Recorded now because the window is moved into its module below, after which this pointer is
    // null. The backend is created before that move for the same reason.
    windowed_ = window != nullptr;
    engine::Application::SetHeadless(!windowed_);

    std::unique_ptr<engine::RenderBackend> backend;
    if (window) backend = window->CreateBackend();
    // Serves headless runs and also a window that yields no backend.
    if (!backend) backend = engine::RenderModule::Offscreen(720, 1280);
    // Modules run in the order they are added within each phase, and are torn down in reverse.
    // The window's events must be queued before input is read, input before the interface routes
    // the pointer; and the renderer must go before the window it draws into.
    engine::WindowModule* windowModule = nullptr;
    // Added before the renderer exists, so the link between the two is made by set_render below.
    if (window) windowModule = &e.AddModule<engine::WindowModule>(std::move(window), nullptr);
    auto& render = e.AddModule<engine::RenderModule>(std::move(backend));
    // Headless frames are drawn only when a picture is asked for.
    render.set_drawEveryFrame(windowed_);
    if (windowModule) windowModule->set_render(&render);
    auto& input = e.AddModule<engine::InputModule>();
    e.AddModule<engine::UIModule>();
    e.AddModule<engine::PhysicsModule>();
    e.AddModule<engine::TweenModule>();
    e.AddModule<engine::AudioModule>(windowed_ ? engine::AudioBackendKind::Device : engine::AudioBackendKind::Null);

    if (windowModule) {
        engine::WindowEvents& ev = windowModule->events();
        ev.onMouseButton = [&input](const engine::MouseButtonEvent& m) {
            // Button 1 alone acts as the pointer; presses of the others are dropped here.
            if (m.button != 1) return;
            input.Push(engine::PointerEvent{m.down ? engine::PointerAction::Down : engine::PointerAction::Up, m.position, 0});
        };
        ev.onMouseMove = [&input](const engine::MouseMoveEvent& m) {
            input.Push(engine::PointerEvent{engine::PointerAction::Move, m.position, 0});
        };
        ev.onKey = [&input](const engine::WindowKeyEvent& k) {
            // Dropping repeats means a held key gives one press and one release.
            if (!k.repeat) input.Push(engine::KeyEvent{k.key, k.down});
        };
    }
    engine::Application::SetQuitHandler([&e] { e.RequestQuit(); });
}

// Builds the driver over the finished engine and registers what it can report and do. The lambdas
// capture this host or its modules, which is why the destructor releases the driver before the
// engine.
void GameHost::SetUpDriver() {
    driver_ = std::make_unique<engine::Driver>(*engine_, config_.options);
    driver_->snapshot().AddSection("physics", [] {
        return nlohmann::json{{"queriesStartInColliders", engine::Physics2D::queriesStartInColliders()},
                              {"reuseCollisionCallbacks", engine::Physics2D::reuseCollisionCallbacks()},
                              {"autoSyncTransforms", engine::Physics2D::autoSyncTransforms()}};
    });
    driver_->snapshot().AddSection("economy", [] { return Scripts::Core::EconomySnapshot(); });
    driver_->snapshot().AddSection("analytics", [this]() -> nlohmann::json {
        // Without play records the section is a JSON null instead of being left out.
        if (!analytics_) return nullptr;
        return analytics_->Snapshot();
    });
    RegisterMatch3Driver(*driver_);
    RegisterHeroDriver(*driver_);
    RegisterSoundDump(*driver_);
    RegisterTutorialDriver(*driver_);
    driver_->SetScreenshotWriter([this](const std::string& path, std::string& error) {
        auto* render = engine_->GetModule<engine::RenderModule>();
        // A missing render module and a failed write are reported the same way, through the error
        // text.
        if (!render || !render->Screenshot(path)) {
            error = "cannot write the screenshot to '" + path + "'";
            return false;
        }
        return true;
    });
    // The module is present only when a window was opened, so headless runs get no window pump.
    if (auto* window = engine_->GetModule<engine::WindowModule>()) {
        window->pacer().set_targetFrameRate(engine::Application::targetFrameRate() > 0 ? engine::Application::targetFrameRate() : 60);
        driver_->SetWindowPump([this, window](float& delta) {
            // Read again on every pump, so a frame rate changed during play takes effect; zero or
            // less means 60.
            const int fps = engine::Application::targetFrameRate();
            window->pacer().set_targetFrameRate(fps > 0 ? fps : 60);
            delta = window->pacer().Tick();
            // Turns false once a quit is requested, whether by the game or through the quit
            // handler.
            return !engine_->quitRequested();
        });
    }
}

// The scene is loaded before any level is started, and --hero-level takes precedence: when it is
// given, --level is not looked at.
void GameHost::StartFirstScene() {
    const engine::LaunchOptions& o = config_.options;
    engine_->LoadSceneNow(o.scene.empty() ? kStartupScene : o.scene);
    Scripts::Core::SaveProblemNotice::Place();
    if (o.Has("hero-level")) {
        const std::string text = o.Get("hero-level");
        // At most five digits and nothing else, so std::stoi can neither throw nor overflow. "0"
        // passes this test and is refused by the next one.
        const bool digits = !text.empty() && text.size() < 6 && text.find_first_not_of("0123456789") == std::string::npos;
        if (!digits || std::stoi(text) < 1) {
            error_ = "--hero-level: give a level number, not '" + text + "'";
            return;
        }
        StartHeroLevel(std::stoi(text));
        return;
    }
    // --level N plays that level at once instead of the start-up flow's first scene (the bot
    // starts its own levels).
    if (!o.Has("level") || o.Has("autoplay")) return;
    std::vector<int> levels;
    std::string why;
    // A range can parse well and still be refused: "3-5" gives three levels and leaves no reason,
    // so the general message is used. "4-4" is accepted as one level.
    if (!AutoplayOptions::ParseLevels(o.Get("level"), Scripts::Level::LoadingManager::GetLastLevelNum(), levels, why) ||
        levels.size() != 1) {
        error_ = why.empty() ? "--level: give one level number" : why;
        return;
    }
    if (!StartMatch3Level(levels.front(), why)) error_ = "--level " + std::to_string(levels.front()) + ": " + why;
}

// Returns 2 when the first scene or level could not be set up as asked; otherwise the exit code is
// the driver's.
int GameHost::Run() {
    StartFirstScene();
    if (!ok()) {
        std::fprintf(stderr, "glintfield: %s\n", error_.c_str());
        return 2;
    }
    return driver_->Run();
}

}  // namespace Glintfield::Scenes
