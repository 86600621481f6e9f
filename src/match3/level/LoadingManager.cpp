/*
 * Takes a level from its stored definition to the one being played, and counts the levels there
 * are. LoadForPlay builds on LoadlLevel, then attaches the target catalogue, checks the target
 * list and builds the counters on a copy. LevelData::THIS is set only when all of that has worked,
 * so it does not point to a half-prepared level.
 */
#include "match3/level/LoadingManager.h"

#include <set>

#include "match3/level/LevelAssets.h"
#include "match3/level/LevelChecker.h"
#include "match3/level/ScriptableLevelManager.h"
#include "platform/engine/Debug.h"
#include "platform/io/Resources.h"

namespace Glintfield::Scripts::Level {

// The result of attaching the catalogue is not checked here; LoadForPlay attaches it again on its
// copy and stops if that fails.
std::shared_ptr<LevelData> LoadingManager::LoadlLevel(int level, std::string* error) {
    auto stored = ScriptableLevelManager::LoadLevel(level, error);
    if (!stored) return nullptr;
    stored->CheckLayers();
    stored->LoadTargetEditor();
    return stored;
}

std::shared_ptr<LevelData> LoadingManager::LoadForPlay(int level, std::string* error) {
    auto fail = [&](const std::string& message) -> std::shared_ptr<LevelData> {
        if (error) *error = message;
        // Clears the current level too, so that a failed load does not leave the previous one in
        // place.
        LevelData::THIS.reset();
        return nullptr;
    };
    std::string message;
    const auto stored = LoadlLevel(level, &message);
    if (!stored) return fail(message);
    auto play = stored->DeepCopy(level);
    if (!play->LoadTargetEditor(&message)) {
        engine::Debug::LogError(message);
        return fail(message);
    }
    // Runs after LoadTargetEditor has succeeded, because the lookup needs the catalogue object. A
    // level without a target skips it.
    if (play->target && !play->targetEditorObject()->Find(play->target->name)) {
        message = LevelAssets::DisplayName(LevelAssetPath(level)) + ": field 'levelData.target.name': \"" +
                  play->target->name + "\" is not a kind of the target catalogue";
        engine::Debug::LogError(message);
        return fail(message);
    }
    // The same checks as glintfield-levels: a target list that cannot be met (none at all, a
    // negative or endless count) never starts.
    const std::string targetFile = LevelAssets::DisplayName(TargetScripts::TargetLevel::AssetPath(level));
    const auto list = TargetScripts::TargetLevel::Load(level, &message);
    if (!list) {
        engine::Debug::LogError(message);
        return fail(message);
    }
    std::vector<LevelProblem> problems;
    LevelChecker::CheckTargets(*play, *list, *play->targetEditorObject(), targetFile, problems);
    std::string errors;
    for (const auto& p : problems) {
        // Warnings do not stop the level; errors are gathered one per line so that they are
        // reported together.
        if (!p.warning) errors += (errors.empty() ? "" : "\n") + p.ToString();
    }
    if (!errors.empty()) {
        engine::Debug::LogError("level " + std::to_string(level) + " cannot be played:\n" + errors);
        return fail(errors);
    }
    if (!play->InitTargetObjects(*list, &message)) return fail(message);
    LevelData::THIS = play;
    return play;
}

int LoadingManager::GetLastLevelNum() {
    std::set<std::string> assets;
    for (auto& a : engine::Resources::List("Levels")) assets.insert(std::move(a));
    int combined = 0;
    if (engine::Resources::LoadText(kCombinedAssetPath)) {
        if (const auto list = LevelAssets::Load<LevelScriptable>(kCombinedAssetPath)) {
            combined = static_cast<int>(list->levels.size());
        }
    }
    // A number counts if either source has it, and the first gap ends the count. With 2 combined
    // entries and assets for 3, 4 and 6 the result is 4; with no list and assets 1, 2 and 4 it is
    // 2.
    int n = 0;
    while (n < combined || assets.count(LevelAssetPath(n + 1))) ++n;
    return n;
}

}  // namespace Glintfield::Scripts::Level
