#pragma once
// The play flags of the command line: --level N|a-b|all, --autoplay, --runs K, --json, --bot
// strong|casual, --fast, --instant, --fidelity, --jobs N, --trace FILE, --trace-check FILE. Read once the level
// count is known; every bad value gives one line naming the flag.
#include <string>
#include <vector>

#include "match3/bot/BotPlayer.h"
#include "platform/driver/LaunchOptions.h"

namespace Glintfield::Scenes {

struct AutoplayOptions {
    std::vector<int> levels;  // requested levels in order; empty when --level is not given
    bool autoplay = false;
    int runs = 1;
    bool json = false;
    Scripts::Bot::BotProfile profile = Scripts::Bot::BotProfile::Strong;
    bool fast = false;      // play at logic speed (the rules model) instead of the full game
    bool instant = false;   // the full game with its start and end sequence in instant mode
    bool fidelity = false;  // play in the full game and at logic speed and compare the win rates
    int jobs = 1;           // worker processes (--jobs; the default is every core)
    std::string trace;      // --trace: where every turn played goes (JSON lines); empty: nowhere
    std::string traceCheck;  // --trace-check: a trace to replay on the rules model (--level: only those levels)

    // The flags as the driver's parser needs them.
    static std::vector<engine::OptionSpec> Specs();
    // "7", "3-12" or "all" over levels 1..lastLevel; false with the reason in `error`.
    static bool ParseLevels(const std::string& text, int lastLevel, std::vector<int>& out, std::string& error);
    // Checks the flags together (--autoplay needs --headless and --level, --runs and --json need
    // --autoplay, a window or a plain run starts one level).
    static bool Read(const engine::LaunchOptions& options, int lastLevel, AutoplayOptions& out, std::string& error);
};

}  // namespace Glintfield::Scenes
