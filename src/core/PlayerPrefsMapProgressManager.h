#pragma once
// The map's stars in the key-value store, under the same key the economy uses.
#include <string>

#include "core/IMapProgressManager.h"

namespace Glintfield::Scripts::MapScripts {

class PlayerPrefsMapProgressManager : public IMapProgressManager {
public:
    static std::string GetLevelKey(int number);
    int LoadLevelStarsCount(int level) override;
    // No save: the caller saves with the rest of the level's results.
    void SaveLevelStarsCount(int level, int starsCount) override;
    void ClearLevelProgress(int level) override;
};

}  // namespace Glintfield::Scripts::MapScripts
