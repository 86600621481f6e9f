#pragma once
// The princess: waits to be rescued; dies to lava and to rocks, weights and saws falling on her.
#include "hero/Character.h"

namespace Glintfield::HeroGame {

class Princess : public engine::Cloneable<Princess, Character> {
public:
    std::string fireEffect = "Hero/Effects/Fire";  // copied at her place when lava reaches her

    void Start() override;
    void SwitchState(PlayerState next);

protected:
    void OnContact(engine::GameObject& other) override;
};

}  // namespace Glintfield::HeroGame
