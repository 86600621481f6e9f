#pragma once
// How hard each level is meant to be, as the win rate a player profile of the bot should reach,
// and the check of measured bot results against it. The curve is level-design data
// (tools/levels/difficulty-curve.json); the results are the lines `glintfield --autoplay --json`
// prints, one object a level.
#include <optional>
#include <string>
#include <vector>

#include "match3/level/LevelProblem.h"

namespace Glintfield::Scripts::Level {

// The casual profile's win-rate band of one level, in percent.
struct DifficultyBand {
    int level = 0;
    double low = 0;
    double target = 0;
    double high = 100;
};

// One level's measured outcome from a results file.
struct LevelResult {
    int level = 0;
    int runs = 0;
    int wins = 0;
    std::optional<int> threeStarWins;  // wins that earned three stars, when the bot reports it
    std::string bot;                   // the profile named on the line; empty when it names none
    int line = 0;                      // line in its file, for messages

    double WinRate() const { return runs > 0 ? 100.0 * wins / runs : 0; }
};

struct BotResults {
    std::string file;
    std::vector<LevelResult> levels;
    const LevelResult* Find(int level) const;

    // Reads a results file; nullopt with "FILE: line N: problem" in `error`.
    static std::optional<BotResults> Load(const std::string& path, std::string* error = nullptr);
    static std::optional<BotResults> Parse(const std::string& text, const std::string& file,
                                           std::string* error = nullptr);
};

class DifficultyCurve {
public:
    std::vector<DifficultyBand> casual;  // by level, ascending
    double strongMin = 95;               // the strong profile's least win rate on every level
    double threeStarShareMax = 50;       // most of the casual profile's wins that may earn three stars

    const DifficultyBand* For(int level) const;

    // Reads the curve; nullopt with "FILE: field: problem" in `error` (bands must hold
    // 0 <= low <= target <= high <= 100, levels unique).
    static std::optional<DifficultyCurve> Load(const std::string& path, std::string* error = nullptr);
    static std::optional<DifficultyCurve> Parse(const std::string& text, const std::string& file,
                                                std::string* error = nullptr);

    // A warning for every level whose measured rates leave the curve: the casual rate outside
    // its band or winning three stars too often, the strong rate under its floor, a level of
    // `levels` without a result, and a result for a level the curve does not know. Either
    // results may be absent.
    std::vector<LevelProblem> Check(const std::vector<int>& levels, const BotResults* casualResults,
                                    const BotResults* strongResults) const;
};

}  // namespace Glintfield::Scripts::Level
