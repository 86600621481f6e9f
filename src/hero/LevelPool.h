#pragma once
// Objects spawned during a level (drops, coins, stones, effects), removed with the level.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Services.h"

namespace engine {
class GameObject;
}

namespace Glintfield::HeroGame {

class LevelPool : public engine::Component {
public:
    static inline engine::Service<LevelPool> _instance;
    std::vector<engine::Handle<engine::GameObject>> pooledObjects;

    void Awake() override;
    void AddObject(engine::GameObject* item);
    void CleanAlllObjects();
    // Registers with the scene's pool when there is one.
    static void Register(engine::GameObject* item);
};

}  // namespace Glintfield::HeroGame
