#pragma once
// A goblin: chases the hero or the princess when it sees them on its level, fights, patrols between
// way points, and dies to lava, saws, clouds, the hero's sword and things falling on it.
#include "hero/Character.h"

namespace Glintfield::HeroGame {

class Goblin : public engine::Cloneable<Goblin, Character> {
public:
    enum class GoblinType { NO_WEAPON = 0, SWORD = 1, BOW = 2 };

    bool runWayPoint = false;
    GoblinType _currentType = GoblinType::NO_WEAPON;
    engine::Handle<engine::GameObject> _hero, _princess;

    // The sword's knock-back, scaled to the goblin's body (the hit reads as a shove, not a launch).
    static constexpr float kPushScale = 0.05f;

    Goblin() { speed = 25; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    void SwitchState(PlayerState next);
    void SeekTarget();
    void GetDamage();
    engine::Routine GetDamageIE();
    engine::Routine EndTheLevel();
    // Lava, saws, clouds and falling things: counted once, whatever hits it later.
    void Kill();

protected:
    void OnContact(engine::GameObject& other) override;

private:
    void CountKill();
    bool killCounted_ = false;
};

}  // namespace Glintfield::HeroGame
