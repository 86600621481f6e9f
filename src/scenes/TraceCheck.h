#pragma once
// --autoplay --trace-check FILE: every turn of a trace the full game recorded (--trace) is played
// again on the rules model, and what the model left is compared with what the game left. One line
// per turn that differs (its first difference: level, run, turn, what and where, the game's and
// the model's value, and how many more) and a line per level: turns, turns replayed, turns that
// match, those of them that matched only with another draw of the model's random choices (the game
// chose at random too: where a cascade's bonus piece forms, a marmalade's target, ...), the
// mismatch rate, the mean game time of a replayed turn in the game and on the model, and the turns
// that could not be replayed and why; then the same for the whole trace, and how the turns did by
// the kinds of the two pieces swapped. With --json the turn lines
// carry every difference and the three boards' pictures.
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "match3/model/TurnReplay.h"

namespace Glintfield::Scenes {

struct TraceLevelReport {
    int level = 0;  // 0: every level of the trace together
    int turns = 0;
    int replayed = 0;
    int matching = 0;
    int byChance = 0;  // of `matching`: only with another draw of the model's random choices
    // Replayed turns with swaps the game called off in them, and how many of those match.
    int withTaken = 0, withTakenSame = 0;
    std::vector<std::pair<std::string, int>> skipped;  // why, how many turns
    // Game time of the replayed turns, summed: as the game took them and as the model counts them.
    double gameSeconds = 0, modelSeconds = 0;
    // Replayed turns and those that match, by the kinds of the two pieces swapped ("NONE + PACKAGE").
    std::vector<std::pair<std::string, std::pair<int, int>>> pairs;
    void Add(const TraceLevelReport& other);
    double MismatchRate() const { return replayed ? 1.0 - static_cast<double>(matching) / replayed : 0.0; }
};

class TraceCheck {
public:
    // The first difference of a turn, as its line shows it.
    static std::string TurnLine(const Scripts::Model::TurnRecord& record, const Scripts::Model::ReplayOutcome& outcome);
    static nlohmann::ordered_json TurnJson(const Scripts::Model::TurnRecord& record,
                                           const Scripts::Model::ReplayOutcome& outcome);
    static std::string LevelLine(const TraceLevelReport& report);
    static nlohmann::ordered_json LevelJson(const TraceLevelReport& report);

    // Replays every record of `path` (only those of `levels`, unless empty). Exit code 0 when every
    // replayed turn matches, 1 when one differs, 2 when the file cannot be read or a level has no
    // model.
    static int Run(const std::string& path, const std::vector<int>& levels, bool json, std::FILE* out, std::FILE* err);

    // Draws of the model's random choices a turn is tried with before it counts as different.
    static constexpr int kTries = 32;
};

}  // namespace Glintfield::Scenes
