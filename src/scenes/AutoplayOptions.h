#pragma once
// The play flags of the command line: --level N|a-b|all, --autoplay, --runs K, --json. Read once
// the level count is known; every bad value gives one line naming the flag.
#include <string>
#include <vector>

#include "platform/driver/LaunchOptions.h"

namespace Glintfield::Scenes {

struct AutoplayOptions {
    std::vector<int> levels;  // requested levels in order; empty when --level is not given
    bool autoplay = false;
    int runs = 1;
    bool json = false;

    // The flags as the driver's parser needs them.
    static std::vector<engine::OptionSpec> Specs();
    // "7", "3-12" or "all" over levels 1..lastLevel; false with the reason in `error`.
    static bool ParseLevels(const std::string& text, int lastLevel, std::vector<int>& out, std::string& error);
    // Checks the flags together (--autoplay needs --headless and --level, --runs and --json need
    // --autoplay, a window or a plain run starts one level).
    static bool Read(const engine::LaunchOptions& options, int lastLevel, AutoplayOptions& out, std::string& error);
};

}  // namespace Glintfield::Scenes
