#pragma once
// The level's coin heap and its pools of water or lava: both fill themselves from templates.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Glintfield::HeroGame {

class GoalSpawner : public engine::Cloneable<GoalSpawner> {
public:
    std::string coin1 = "Hero/Coin1", coin2 = "Hero/Coin2", coin3 = "Hero/Coin3", coin4 = "Hero/Coin4";
    int totalCoin = 30;
    void Awake() override;
};

class DropSpawner : public engine::Cloneable<DropSpawner> {
public:
    std::string DropObject = "Hero/WaterDrop";
    int sizeOfLiquid = 0;
    float size = 0.45f;
    engine::Vector2 initSpeed{1, -1.8f};
    // Half the spread of the drops around the spawner on each axis (a pool fills its basin).
    engine::Vector2 spread{0.25f, 0.25f};
    void Start() override;
};

}  // namespace Glintfield::HeroGame
