#pragma once
// Puts the game together: data folder, settings, save, the engine with its modules, the asset
// sources, the scenes and the driver. main() and the in-process tests both start the game here.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/driver/Driver.h"
#include "platform/driver/LaunchOptions.h"
#include "platform/engine/Engine.h"

namespace Glintfield::Scripts::Integrations {
class AnalyticsLog;
}

namespace Glintfield::Scenes {

struct HostConfig {
    engine::LaunchOptions options;
    // Tests keep the save in memory instead of the data folder.
    bool memoryStore = false;

    // A headless run of its own for tools that play levels (bot, solver): the command line's folders
    // and settings, this seed, a fresh in-memory save, and no scene, script, output or game flag of
    // the command line (the tool starts its level itself).
    static HostConfig FreshRun(const engine::LaunchOptions& base, uint64_t seed);
};

class GameHost {
public:
    static constexpr const char* kStartupScene = "Startup";
    // Real seconds between attempts on a store file that refuses writes.
    static constexpr double kStoreRetrySeconds = 3.0;

    explicit GameHost(HostConfig config);
    ~GameHost();
    GameHost(const GameHost&) = delete;

    // False when the set-up failed (a bad --assets folder, ...); error() says why in one line.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    bool windowed() const { return windowed_; }

    engine::Engine& engine() { return *engine_; }
    engine::Driver& driver() { return *driver_; }

    // Loads --scene, or the start-up scene.
    void StartFirstScene();
    // The whole run: first scene, then the driver's loop. Returns the exit code.
    int Run();

    // Options the game adds to the command line.
    static std::vector<engine::OptionSpec> GameOptions();

private:
    void SetUpModules();
    void SetUpDriver();

    HostConfig config_;
    std::string error_;
    bool windowed_ = false;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::Driver> driver_;
    // The analytics stand-in of this run (none when a test put its own service in place).
    std::shared_ptr<Scripts::Integrations::AnalyticsLog> analytics_;
};

}  // namespace Glintfield::Scenes
