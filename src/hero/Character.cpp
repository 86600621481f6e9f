/*
 * Holds the behaviour shared by the game's characters, leaving reactions to touch to each subclass
 * through OnContact. Awake caches the body, skeleton and fire object as handles, and the movement
 * and animation helpers do nothing when theirs is empty. Collisions and triggers both end in
 * OnContact, while lasting contact with a rock adds the climbing push.
 */
#include "hero/Character.h"

#include "hero/GameManager.h"
#include "hero/HeroTags.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace Glintfield::HeroGame {

const char* PlayerStateName(PlayerState s) {
    switch (s) {
        case PlayerState::Move: return "Move";
        case PlayerState::Crouch: return "Crouch";
        case PlayerState::Jump: return "Jump";
        case PlayerState::Die: return "Die";
        case PlayerState::Win: return "Win";
        case PlayerState::Attack: return "Attack";
        default: return "Idle";
    }
}

void Character::Awake() {
    body_ = engine::Handle<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>());
    skeleton_ = engine::Handle<engine::SkeletonAnimation>(GetComponentInChildren<engine::SkeletonAnimation>(true));
    // The child is optional; without it the handle stays empty.
    if (engine::Transform* fire = transform()->Find("Fire")) fire_ = engine::Handle<engine::GameObject>(&fire->gameObject());
}

void Character::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (engine::GameObject* other = collision.gameObject()) OnContact(*other);
}

void Character::OnTriggerEnter2D(engine::Collider2D& other) { OnContact(*other.gameObject()); }

void Character::OnCollisionStay2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject();
    if (!other || !other->CompareTag(Tags::Rock)) return;
    // The push needs the Move state, so a character standing idle against a rock is not lifted.
    if (_isWin || isDied || state != PlayerState::Move || !body_) return;
    body_->AddForce({0, climbForce});
}

engine::SkeletonAnimation* Character::skeleton() const { return skeleton_.get(); }
engine::Rigidbody2D* Character::body() const { return body_.get(); }

engine::Vector2 Character::position() const {
    const engine::Vector3 p = transform()->position();
    return {p.x, p.y};
}

float Character::facing() const { return transform()->localScale().x < 0 ? -1.0f : 1.0f; }

void Character::Face(float direction) {
    // Zero keeps the last facing, so a character that stops does not turn.
    if (direction == 0) return;
    engine::Vector3 s = transform()->localScale();
    // The sign is opposite to the direction: Face(-1) sets the scale to 1, which facing() reports
    // as 1, meaning left. Any other horizontal scale is replaced by exactly 1 or -1.
    const float x = direction < 0 ? 1.0f : -1.0f;
    if (s.x == x) return;
    s.x = x;
    transform()->SetLocalScale(s);
}

std::string Character::animation() const { return skeleton_ ? skeleton_->AnimationName() : std::string(); }

void Character::Play(std::string_view animation, bool loop) {
    if (engine::SkeletonAnimation* s = skeleton_.get()) s->SetAnimation(0, animation, loop);
}

bool Character::CanWalk() const {
    // Walk() does not test this itself, so it is for the caller to ask first.
    return !GameManager::LevelEnded() && !_isWin && !isDied && state != PlayerState::Attack;
}

void Character::Walk() {
    // Neither state nor animation changes here. With moveHorizontal at -1 and speed at 15 the
    // character turns left and gets a force of -15; at 0 it keeps its facing and gets no push.
    Face(moveHorizontal);
    // The state's own switch decides the animation (the hero's depends on his sword).
    if (body_) body_->AddForce({moveHorizontal * speed, 0});
}

}  // namespace Glintfield::HeroGame
