/*
 * Loads one level's target list by its number.
 */
#include "match3/level/TargetLevel.h"

#include "match3/level/LevelAssets.h"

namespace Glintfield::Scripts::TargetScripts {

std::optional<TargetLevel> TargetLevel::Load(int level, std::string* error) {
    const std::string path = AssetPath(level);
    Level::AssetStatus status{};
    auto targets = Level::LevelAssets::Load<TargetLevel>(path, error, &status);
    // Only a missing asset gets this wording; with another status the loader's result and `error`
    // are passed on untouched.
    if (status == Level::AssetStatus::Missing && error) {
        *error = Level::LevelAssets::DisplayName(path) + ": missing; every playable level needs its target list";
    }
    return targets;
}

}  // namespace Glintfield::Scripts::TargetScripts
