#pragma once
// Finds the stored definition of a level: the per-level asset "Levels/Level_" + n first, the
// combined list "Levels/LevelScriptable" only when there is no per-level asset.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "match3/level/LevelData.h"
#include "match3/level/LevelProblem.h"

namespace Glintfield::Scripts::Level {

class ScriptableLevelManager {
public:
    // A copy of the stored definition numbered `level`, or null when there is none or it cannot be
    // played; `error` then names the file and the field. Mended values (a clamped colorLimit) are
    // logged as warnings.
    static std::shared_ptr<LevelData> LoadLevel(int level, std::string* error = nullptr);

    // The stored definition as read, with the file it came from and the problems its values have.
    struct Found {
        LevelData level;
        std::string file;
        std::string prefix;  // field path of the definition inside the file
    };
    static std::optional<Found> FindStored(int level, std::string* error = nullptr);
};

}  // namespace Glintfield::Scripts::Level
