/*
 * Reads, writes and deletes each level's star count in the key-value store, with GetLevelKey
 * giving all three operations the same key.
 */
#include "core/PlayerPrefsMapProgressManager.h"

#include "core/Keys.h"
#include "platform/store/PlayerPrefs.h"

namespace Glintfield::Scripts::MapScripts {

std::string PlayerPrefsMapProgressManager::GetLevelKey(int number) { return Core::Keys::LevelStarsCount(number); }

// A level without a key has 0 stars, so a cleared level reads like one saved with 0.
int PlayerPrefsMapProgressManager::LoadLevelStarsCount(int level) { return engine::PlayerPrefs::GetInt(GetLevelKey(level), 0); }

void PlayerPrefsMapProgressManager::SaveLevelStarsCount(int level, int starsCount) {
    engine::PlayerPrefs::SetInt(GetLevelKey(level), starsCount);
}

void PlayerPrefsMapProgressManager::ClearLevelProgress(int level) { engine::PlayerPrefs::DeleteKey(GetLevelKey(level)); }

}  // namespace Glintfield::Scripts::MapScripts
