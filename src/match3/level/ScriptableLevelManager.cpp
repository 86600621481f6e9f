/*
 * Reads a level definition from its own asset or the combined list, checks it and hands out a
 * numbered copy. FindStored picks the source and records the file and field path, which LoadLevel
 * passes to the checker so that its messages point to the right place. Failures in either step are
 * logged and also written to the caller's error string, if there is one.
 */
#include "match3/level/ScriptableLevelManager.h"

#include "match3/level/LevelAssets.h"
#include "match3/level/LevelChecker.h"
#include "match3/level/LoadingManager.h"
#include "platform/engine/Debug.h"

namespace Glintfield::Scripts::Level {

std::optional<ScriptableLevelManager::Found> ScriptableLevelManager::FindStored(int level, std::string* error) {
    auto fail = [&](std::string message) -> std::optional<Found> {
        engine::Debug::LogError(message);
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    const std::string path = LoadingManager::LevelAssetPath(level);
    AssetStatus status{};
    std::string message;
    if (auto container = LevelAssets::Load<LevelContainer>(path, &message, &status)) {
        return Found{std::move(container->levelData), LevelAssets::DisplayName(path), "levelData"};
    }
    // Only a missing asset may fall back on the combined list. Falling back from a broken one
    // would hide the damage behind another definition.
    if (status == AssetStatus::Broken) return fail(message);

    const std::string combinedPath = LoadingManager::kCombinedAssetPath;
    auto combined = LevelAssets::Load<LevelScriptable>(combinedPath, &message, &status);
    if (!combined) {
        if (status == AssetStatus::Broken) return fail(message);
        return fail(LevelAssets::DisplayName(path) + ": missing, and there is no " + combinedPath +
                    " to fall back on: level " + std::to_string(level) + " has no definition");
    }
    // Level numbers start at 1 and list indexes at 0: level 3 is levels[2] and needs at least 3
    // entries. Level 0 has to be refused here, before the subtraction below turns it into a huge
    // index.
    if (level < 1 || level > static_cast<int>(combined->levels.size())) {
        return fail(LevelAssets::DisplayName(path) + ": missing, and " + LevelAssets::DisplayName(combinedPath) +
                    " has no entry for level " + std::to_string(level));
    }
    return Found{std::move(combined->levels[static_cast<std::size_t>(level - 1)]), LevelAssets::DisplayName(combinedPath),
                 "levels[" + std::to_string(level - 1) + "]"};
}

std::shared_ptr<LevelData> ScriptableLevelManager::LoadLevel(int level, std::string* error) {
    auto found = FindStored(level, error);
    if (!found) return nullptr;
    std::vector<LevelProblem> problems;
    LevelChecker::CheckDefinition(found->level, found->file, found->prefix, problems);
    std::string errors;
    for (const auto& p : problems) {
        if (p.warning) {
            engine::Debug::LogWarning(p.ToString());
        } else {
            errors += (errors.empty() ? "" : "\n") + p.ToString();
        }
    }
    if (!errors.empty()) {
        engine::Debug::LogError("level " + std::to_string(level) + " cannot be played:\n" + errors);
        if (error) *error = errors;
        return nullptr;
    }
    // Comes after CheckDefinition, which has to see the value as stored to warn about it.
    found->level.ClampColorLimit();
    return found->level.DeepCopy(level);
}

}  // namespace Glintfield::Scripts::Level
