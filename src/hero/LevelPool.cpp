#include "hero/LevelPool.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace Glintfield::HeroGame {

void LevelPool::Awake() { _instance = engine::Handle<LevelPool>(this); }

void LevelPool::AddObject(engine::GameObject* item) {
    // Drop entries whose objects are gone, so a long level does not grow the list without end.
    if (pooledObjects.size() >= 256) {
        std::erase_if(pooledObjects, [](const engine::Handle<engine::GameObject>& h) { return !h; });
    }
    pooledObjects.emplace_back(item);
}

void LevelPool::CleanAlllObjects() {
    for (const auto& h : pooledObjects) {
        if (engine::GameObject* go = h.get()) engine::Destroy(go);
    }
    pooledObjects.clear();
}

void LevelPool::Register(engine::GameObject* item) {
    if (LevelPool* pool = _instance.get(); pool && item) pool->AddObject(item);
}

}  // namespace Glintfield::HeroGame
