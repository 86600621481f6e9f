#pragma once
// Plays a hero level through the real game with every order of its actions (pin pulls, rope cuts,
// pad taps), each action started once the level has come to rest, and reports which orders win,
// which lose and which hang (no end within 60 s of game time).
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/driver/LaunchOptions.h"

namespace Glintfield::Scenes {

struct HeroSolveResult {
    int level = 0;
    int orders = 0;
    std::vector<std::vector<std::string>> wins, losses, hangs;
    std::string error;  // the level could not be played
    nlohmann::json ToJson() const;
};

class HeroSolver {
public:
    static constexpr float kHangSeconds = 60;
    static HeroSolveResult Solve(const engine::LaunchOptions& base, int level);
    // --hero-solve N|a-b|all [--json]: one line (or JSON object) per level. Exit code 0 when every
    // level has a win, a loss and no hang, else 1 (stderr says which), 2 for a bad argument.
    static int Run(const engine::LaunchOptions& options, std::FILE* out, std::FILE* err);
};

}  // namespace Glintfield::Scenes
