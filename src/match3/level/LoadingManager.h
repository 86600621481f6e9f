#pragma once
// Loads level definitions for play and counts the levels the game has.
#include <memory>
#include <string>

#include "match3/level/LevelData.h"

namespace Glintfield::Scripts::Level {

class LoadingManager {
public:
    static constexpr const char* kCombinedAssetPath = "Levels/LevelScriptable";
    static std::string LevelAssetPath(int level) { return "Levels/Level_" + std::to_string(level); }

    // The definition ready for play: converted to layers, a copy of its own, with its target
    // counters built. It is also LevelData::THIS. Null (THIS cleared) when the level cannot be
    // played; `error` then names the file and the field.
    static std::shared_ptr<LevelData> LoadForPlay(int level, std::string* error = nullptr);
    // The stored definition converted to layers, with the target catalogue attached.
    static std::shared_ptr<LevelData> LoadlLevel(int level, std::string* error = nullptr);
    // How many levels there are: level numbers from 1 upwards, without a gap, that have a
    // definition (a per-level asset or an entry of the combined list).
    static int GetLastLevelNum();
};

}  // namespace Glintfield::Scripts::Level
