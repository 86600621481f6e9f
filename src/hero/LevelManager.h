#pragma once
// The hero level loader of the play scene: copies the level asset named by "CurrentLevel" into the
// scene, shows the background of its range and knows each level's goal kind.
#include <functional>
#include <string>
#include <vector>

#include "hero/LevelType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Services.h"

namespace engine {
class GameObject;
}

namespace Glintfield::HeroGame::Manager {

class LevelManager : public engine::Component {
public:
    static inline engine::Service<LevelManager> _instance;

    engine::Handle<engine::GameObject> currentLevelObj;
    int currentLevel = 0;
    engine::Handle<engine::GameObject> bg1, bg2, bg3;
    std::vector<LEVEL_TYPE> levelTypeLst;
    // Called when the level has no asset (the scene sends the player home).
    std::function<void(const std::string& why)> onLevelMissing;

    void Awake() override;
    void LoadLevel();
    void CleanLevel();

    // The goal kind of a level; COIN for a number outside levelTypeLst.
    LEVEL_TYPE TypeOf(int level) const;
    LEVEL_TYPE CurrentType() const { return TypeOf(currentLevel); }

    // "levels/Level 7"
    static std::string AssetPath(int level);
    // 1-25 shows bg1 only, 26-50 bg2, 51-75 bg3; other numbers leave them as they are.
    static void ShowBackgrounds(int level, engine::GameObject* bg1, engine::GameObject* bg2, engine::GameObject* bg3);
    // The scene's goal list, from the asset "levels/LevelTypes" ({"levelTypeLst": ["COIN", ...]}).
    static std::vector<LEVEL_TYPE> LoadLevelTypes(std::string* error = nullptr);
};

}  // namespace Glintfield::HeroGame::Manager
