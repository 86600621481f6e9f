#pragma once
// Where the level map keeps the stars earned per level.
namespace Glintfield::Scripts::MapScripts {

class IMapProgressManager {
public:
    virtual ~IMapProgressManager() = default;
    virtual int LoadLevelStarsCount(int level) = 0;
    virtual void SaveLevelStarsCount(int level, int starsCount) = 0;
    virtual void ClearLevelProgress(int level) = 0;
};

}  // namespace Glintfield::Scripts::MapScripts
