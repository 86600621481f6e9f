#pragma once
// Gold coins (tag "Coin") and chests (tag "Chest"): they know when they rest on the ground, and
// lava melts them, which costs the hero his prize and the level.
#include <string>

#include "platform/engine/Component.h"

namespace Glintfield::HeroGame {

class Gold : public engine::Cloneable<Gold> {
public:
    bool isGround = false;
    std::string goldEffect = "Hero/Effects/Sparkle";
    std::string magmaEffect = "Hero/Effects/Melt";

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void Touch(engine::GameObject& other);
    bool melted_ = false;
};

}  // namespace Glintfield::HeroGame
