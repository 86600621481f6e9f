// Glintfield: parses the command line and runs the game, in a window or headless.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/driver/LaunchOptions.h"
#include "scenes/GameHost.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto options = Glintfield::Scenes::GameHost::GameOptions();
    const engine::ParseResult parsed = engine::ParseCommandLine(args, options);
    if (!parsed.ok()) {
        std::fprintf(stderr, "glintfield: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(engine::UsageText("glintfield", options).c_str(), stdout);
        return 0;
    }
    Glintfield::Scenes::GameHost host({parsed.options});
    if (!host.ok()) {
        std::fprintf(stderr, "glintfield: %s\n", host.error().c_str());
        return 2;
    }
    std::string error;
    if (!host.driver().LoadScript(error)) {
        std::fprintf(stderr, "glintfield: %s\n", error.c_str());
        return 2;
    }
    if (!parsed.options.scene.empty() && !host.engine().HasScene(parsed.options.scene)) {
        std::fprintf(stderr, "glintfield: --scene: no scene named '%s'\n", parsed.options.scene.c_str());
        return 2;
    }
    return host.Run();
}
