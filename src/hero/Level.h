#pragma once
// On the root of every hero level: finds the level's hero once, for the actors that must reach him.
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Services.h"

namespace Glintfield::HeroGame {

class Hero;

class Level : public engine::Cloneable<Level> {
public:
    static inline engine::Service<Level> _instance;
    engine::Handle<Hero> _hero;

    void Awake() override;
    void Update() override;
    // The hero, looked up now when not yet found.
    Hero* hero();
};

}  // namespace Glintfield::HeroGame
