#pragma once
// Lava and water particles, the stone lava turns into, and the sword's meeting with lava.
#include <string>

#include "platform/engine/Component.h"

namespace Glintfield::HeroGame {

class Magma : public engine::Cloneable<Magma> {
public:
    std::string _rock = "Hero/Stone";
    bool convert = false;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

class Water : public engine::Cloneable<Water> {
public:
    std::string _smoke = "Hero/Effects/Steam";
    bool removed = false;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

class Sword : public engine::Cloneable<Sword> {
public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    bool burning_ = false;
};

}  // namespace Glintfield::HeroGame
