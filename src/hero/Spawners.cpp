/*
 * Fills a spot in the level with copies of templates scattered at random around the spawner, coins
 * in Awake and drops in Start. The copies are handed to LevelPool.
 */
#include "hero/Spawners.h"

#include "hero/LevelPool.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefabs.h"
#include "platform/engine/Random.h"
#include "platform/physics/Rigidbody2D.h"

namespace Glintfield::HeroGame {

void GoalSpawner::Awake() {
    const engine::Vector3 p = transform()->position();
    const float angle = transform()->eulerZ();
    for (int i = 0; i < totalCoin; ++i) {
        const int r = engine::Random::Range(0, 10);
        // With r from 0 to 9, coin1 and coin2 get three values each (0-2 and 3-5), coin4 gets 6
        // and 7, and coin3 gets 8 and 9.
        const std::string& prefab = r < 3 ? coin1 : r <= 5 ? coin2 : r <= 7 ? coin4 : coin3;
        const engine::Vector3 at{p.x + engine::Random::Range(-0.25f, 0.25f), p.y + engine::Random::Range(-0.25f, 0.25f), 0};
        LevelPool::Register(engine::Prefabs::Instantiate(prefab, at, angle));
    }
}

void DropSpawner::Start() {
    const engine::Vector3 p = transform()->position();
    for (int i = 0; i < sizeOfLiquid; ++i) {
        const engine::Vector3 at{p.x + engine::Random::Range(-spread.x, spread.x), p.y + engine::Random::Range(-spread.y, spread.y), 0};
        engine::GameObject* drop = engine::Prefabs::Instantiate(DropObject, at);
        // The template is the same for each drop, so one failed copy ends the whole loop.
        if (!drop) return;
        drop->transform()->SetLocalScale({size, size, 1});
        if (auto* body = drop->GetComponent<engine::Rigidbody2D>()) body->set_velocity(initSpeed);
        LevelPool::Register(drop);
    }
}

}  // namespace Glintfield::HeroGame
