#pragma once
// Checks level definitions, their target lists and the target catalogue for values the game
// cannot play: sizes, square counts, directions, teleports, block bodies, placed pieces, limits,
// colours, stars and targets that name nothing on the boards. Used by the loader (a level with
// errors does not start) and by the glintfield-levels tool.
#include <string>
#include <vector>

#include "match3/level/LevelData.h"
#include "match3/level/LevelProblem.h"
#include "match3/level/TargetEditorScriptable.h"
#include "match3/level/TargetLevel.h"

namespace Glintfield::Scripts::Level {

struct LevelSummary {
    int level = 0;
    std::string file;
    int boards = 0;
    std::string sizes;    // "9x9, 8x9"
    std::string limit;    // "25 moves" / "90 s"
    int colours = 0;
    std::string targets;  // "CollectItems piece_2 x20, SugarSquare"
};

struct LevelCheckReport {
    std::vector<LevelProblem> problems;
    std::vector<LevelSummary> levels;
    int ErrorCount() const;
    int WarningCount() const;
};

class LevelChecker {
public:
    // The definition's own values. `prefix` is the field path of the definition in its file
    // ("levelData" or "levels[6]").
    static void CheckDefinition(const LevelData& level, const std::string& file, const std::string& prefix,
                                std::vector<LevelProblem>& out);
    // The level's target list against the catalogue and the level's boards.
    static void CheckTargets(const LevelData& level, const TargetScripts::TargetLevel& targets,
                             const TargetScripts::TargetEditorScriptable& catalogue, const std::string& file,
                             std::vector<LevelProblem>& out);
    static void CheckCatalogue(const TargetScripts::TargetEditorScriptable& catalogue, const std::string& file,
                               std::vector<LevelProblem>& out);
    // Every text number of the catalogue (none when it did not load) and of the code against every
    // language table; each missing one is reported on the table's file with its number.
    static void CheckTexts(const TargetScripts::TargetEditorScriptable* catalogue, const std::string& file,
                           std::vector<LevelProblem>& out);

    // Every level asset under the current resource roots: the catalogue, each "Levels/Level_" + n,
    // the combined list when there is one, and each level's target list.
    static LevelCheckReport CheckAll();

    static bool HasErrors(const std::vector<LevelProblem>& problems);
};

}  // namespace Glintfield::Scripts::Level
