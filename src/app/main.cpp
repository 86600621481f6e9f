// Glintfield: parses the command line and runs the game, in a window or headless, or lets the bot
// play levels headless (--autoplay).
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "match3/level/LoadingManager.h"
#include "platform/driver/LaunchOptions.h"
#include "scenes/Autoplay.h"
#include "scenes/AutoplayOptions.h"
#include "scenes/GameHost.h"
#include "scenes/HeroSolver.h"

int main(int argc, char** argv) {
    using Glintfield::Scenes::AutoplayOptions;
    using Glintfield::Scenes::GameHost;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto options = GameHost::GameOptions();
    const engine::ParseResult parsed = engine::ParseCommandLine(args, options);
    if (!parsed.ok()) {
        std::fprintf(stderr, "glintfield: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(engine::UsageText("glintfield", options).c_str(), stdout);
        return 0;
    }
    // Caught before a window would open for nothing.
    if (parsed.options.Has("autoplay") && !parsed.options.headless) {
        std::fprintf(stderr, "glintfield: --autoplay: needs --headless\n");
        return 2;
    }
    if (parsed.options.Has("hero-solve")) {
        if (!parsed.options.headless) {
            std::fprintf(stderr, "glintfield: --hero-solve: needs --headless\n");
            return 2;
        }
        // The level count needs the asset folder: a host sets it up, then every play builds its own.
        auto probe = std::make_unique<GameHost>(Glintfield::Scenes::HostConfig{parsed.options, true});
        if (!probe->ok()) {
            std::fprintf(stderr, "glintfield: %s\n", probe->error().c_str());
            return 2;
        }
        probe.reset();
        return Glintfield::Scenes::HeroSolver::Run(parsed.options, stdout, stderr);
    }
    auto host = std::make_unique<GameHost>(Glintfield::Scenes::HostConfig{parsed.options});
    if (!host->ok()) {
        std::fprintf(stderr, "glintfield: %s\n", host->error().c_str());
        return 2;
    }
    // The level count needs the host's asset folder.
    AutoplayOptions play;
    std::string error;
    if (!AutoplayOptions::Read(parsed.options, Glintfield::Scripts::Level::LoadingManager::GetLastLevelNum(), play, error)) {
        std::fprintf(stderr, "glintfield: %s\n", error.c_str());
        return 2;
    }
    if (play.autoplay) {
        // Every run builds a game of its own.
        host.reset();
        return Glintfield::Scenes::Autoplay::Run(play, parsed.options, stdout, stderr);
    }
    if (!host->driver().LoadScript(error)) {
        std::fprintf(stderr, "glintfield: %s\n", error.c_str());
        return 2;
    }
    if (!parsed.options.scene.empty() && !host->engine().HasScene(parsed.options.scene)) {
        std::fprintf(stderr, "glintfield: --scene: no scene named '%s'\n", parsed.options.scene.c_str());
        return 2;
    }
    return host->Run();
}
