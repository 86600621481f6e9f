#pragma once
// What the hero, the princess and the goblins share: the states, a skeleton to animate, facing by
// the horizontal scale, contacts routed by the other object's tag, and the walk along the ground.
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace engine {
class GameObject;
class Rigidbody2D;
class SkeletonAnimation;
}  // namespace engine

namespace Glintfield::HeroGame {

enum class PlayerState { Idle = 0, Move = 1, Crouch = 2, Jump = 3, Die = 4, Win = 5, Attack = 6 };

const char* PlayerStateName(PlayerState s);

class Character : public engine::Component {
public:
    float speed = 15;
    // Upward push per physics step while walking against a rock, so the character climbs it.
    float climbForce = 150;
    PlayerState state = PlayerState::Idle;
    bool _isWin = false;
    bool isDied = false;
    float moveHorizontal = 0;

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    engine::Vector2 position() const;
    // 1 faces left, -1 faces right.
    float facing() const;
    void Face(float direction);
    engine::SkeletonAnimation* skeleton() const;
    engine::Rigidbody2D* body() const;
    // The name of the animation now playing, for tests and the dump.
    std::string animation() const;

protected:
    virtual void OnContact(engine::GameObject& other) = 0;
    void Play(std::string_view animation, bool loop);
    // Steps 2-4 of the walk: face the way, Move or Idle, push.
    void Walk();
    bool CanWalk() const;
    engine::Handle<engine::Rigidbody2D> body_;
    engine::Handle<engine::SkeletonAnimation> skeleton_;
    engine::Handle<engine::GameObject> fire_;
};

}  // namespace Glintfield::HeroGame
