#pragma once
// The hero: looks for his goal (a chest, coins or the princess) and for a sword every half second,
// walks there, climbs rocks, fights goblins with a sword and dies to goblins, lava, saws and clouds.
#include "hero/Character.h"
#include "platform/physics/RaycastHit2D.h"

namespace Glintfield::HeroGame {

class Hero : public engine::Cloneable<Hero, Character> {
public:
    bool reachTarget = false;
    bool hasWeapon = false;
    engine::Handle<engine::GameObject> _coin, _sword, _princess, _chest, _target;
    engine::RaycastHit2D _hitWall;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    void SwitchState(PlayerState next);
    void SeekTarget();
    void SeekSword();
    engine::Routine ReleaseAttack();
    // Hazard deaths that cost a life (goblin, lava, saw, cloud).
    void DieBy(bool losesLife);

protected:
    void OnContact(engine::GameObject& other) override;

private:
    bool PathClear(float s, engine::Vector2 p) const;
    void PlayStateAnimation();
    bool hadGoal_ = false;
};

}  // namespace Glintfield::HeroGame
