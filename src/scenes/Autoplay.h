#pragma once
// The bot's runs, seeded from the command's seed, the level and the run number. Each run is a fresh
// headless game on an in-memory save that starts the level and lets the bot play it to the win or
// the loss. At logic speed the bot plays on the engine-free rules model instead, without starting
// a game; with instant start and end, the full game's frames outside play (the level's start, the
// end-of-level sequence) run with the engine in instant mode. The report gives per level the win
// rate and the averages of stars, score, moves left and game time; the fidelity report compares
// the win rates of the full game and logic speed.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/driver/LaunchOptions.h"
#include "match3/bot/BotPlayer.h"
#include "scenes/AutoplayOptions.h"

namespace Glintfield::Scenes {

struct AutoplayRun {
    int level = 0;
    int run = 0;
    uint64_t seed = 0;
    bool ended = false;  // reached Win or GameOver
    bool won = false;
    int stars = 0;
    int score = 0;
    int movesLeft = 0;  // moves (or seconds) left when the targets were met or the level was lost
    double gameSeconds = 0;  // game time from the level's start to its end
    int moves = 0;           // swaps the bot started
    std::string state;       // the level state the run ended in, or what a hung run was waiting for
    std::string error;       // why the level could not start
    bool instant = false;    // the full game with its start and end in instant mode
    bool fast = false;       // played at logic speed, on the engine-free rules model
    double wallSeconds = 0;  // real time the run took
    std::vector<std::string> trace;  // with --trace: one JSON line per turn played (TurnTrace)
};

struct LevelReport {
    int level = 0;
    int runs = 0;
    int wins = 0;
    int threeStarWins = 0;  // wins that earned all three stars
    double avgStars = 0;
    double avgScore = 0;
    double avgMovesLeft = 0;
    double avgGameSeconds = 0;
    double runsPerSecond = 0;
    // What each won run needed, in ascending order: a designer reads the win rate a shorter limit
    // would give off a measurement with a generous one.
    std::vector<int> winMoves;
    std::vector<double> winSeconds;
    std::vector<int> winScores;
};

class Autoplay {
public:
    // Game time after which a run that has not ended counts as hung.
    static constexpr float kGameSecondsCap = 600.0f;

    // The seed of run `run` of level `level`: a pure function of the three.
    static uint64_t RunSeed(uint64_t seed, int level, int run);

    // One run of one level. `base` gives the data and asset folders and settings; the run is
    // always headless, on a memory save, with its own seed. The cap counts the frames that much
    // game time takes at 60 a second.
    static AutoplayRun PlayOnce(const engine::LaunchOptions& base, int level, int run,
                                float capGameSeconds = kGameSecondsCap,
                                Scripts::Bot::BotProfile profile = Scripts::Bot::BotProfile::Strong,
                                bool instantEnds = false, bool trace = false);

    // One run at logic speed, on the engine-free rules model: no game is started; `error` names the
    // level and the feature when the model cannot play it.
    static AutoplayRun PlayOnModel(const engine::LaunchOptions& base, int level, int run,
                                   Scripts::Bot::BotProfile profile = Scripts::Bot::BotProfile::Strong);

    // `wallSeconds`: the real time the runs took together (on one core).
    static LevelReport Summarise(int level, const std::vector<AutoplayRun>& runs, double wallSeconds);
    static std::string TextLine(const LevelReport& report);
    static nlohmann::ordered_json JsonLine(const LevelReport& report);

    // Win rates of one level in the full game and at logic speed.
    struct FidelityRow {
        int level = 0;
        int runs = 0;
        double fullWinRate = 0, fastWinRate = 0;  // 0 to 1
        std::string fastError;  // the rules model cannot play the level: why
    };
    static constexpr double kFidelityTolerance = 0.05;
    static std::string FidelityText(const FidelityRow& row);
    static nlohmann::ordered_json FidelityJson(const FidelityRow& row);

    // Plays every requested level `runs` times, over `request.jobs` processes; one line per level
    // on `out` (or the fidelity table's row), hung runs and levels that cannot start on `err`;
    // with `request.trace`, every turn of every run to that file, in level and run order.
    // Exit code: 0 when every run ended (and, for --fidelity, every level's two win rates are
    // within 5 points), 1 otherwise.
    static int Run(const AutoplayOptions& request, const engine::LaunchOptions& base, std::FILE* out, std::FILE* err,
                   float capGameSeconds = kGameSecondsCap);
};

}  // namespace Glintfield::Scenes
