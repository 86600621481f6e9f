/*
 * Tracks whether a coin or chest has reached the ground and handles its melting. Update probes
 * downwards until isGround is set, and the hero reads that flag before he walks to the prize.
 * Collisions and triggers both lead to Touch, which reacts to magma once, swaps the object for an
 * effect and, if the play is still open, ends it as lost.
 */
#include "hero/Gold.h"

#include "hero/GameManager.h"
#include "hero/Hero.h"
#include "hero/HeroTags.h"
#include "hero/Level.h"
#include "hero/LevelPool.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefabs.h"
#include "platform/engine/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"

namespace Glintfield::HeroGame {

void Gold::Start() {
    if (engine::Random::Range(0, 20) == 5) engine::Prefabs::Instantiate(goldEffect, transform()->position(), 0, transform());
    isGround = false;
}

void Gold::Update() {
    if (isGround) return;
    engine::Vector3 p = transform()->position();
    if (CompareTag(Tags::Chest)) p.y -= 0.5f;
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast({p.x, p.y}, {0, -1}, 1.0f, engine::LayerMask::GetMask(Layers::Static));
    // Only the Ground tag counts, so a piece resting on a closed pin is not yet grounded. Once
    // set, the flag ends the probing for good.
    if (hit && hit.collider()->gameObject()->CompareTag(Tags::Ground)) isGround = true;
}

void Gold::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (engine::GameObject* other = collision.gameObject()) Touch(*other);
}
void Gold::OnTriggerEnter2D(engine::Collider2D& other) { Touch(*other.gameObject()); }

void Gold::Touch(engine::GameObject& other) {
    if (melted_ || !other.CompareTag(Tags::Magma)) return;
    melted_ = true;
    const engine::Vector3 p = transform()->position();
    engine::Destroy(gameObject());
    if (engine::GameObject* fx = engine::Prefabs::Instantiate(magmaEffect, {p.x, p.y, -0.1f})) {
        // The effect is created apart from the piece being destroyed, so it is registered with the
        // pool and given its own one-second life.
        LevelPool::Register(fx);
        engine::Destroy(fx, 1.0f);
    }
    // Once the level is decided a late melt changes nothing: the win stands, coins and all.
    if (GameManager::LevelEnded()) return;
    Level* level = Level::_instance.get();
    Hero* hero = level ? level->hero() : nullptr;
    if (hero && !hero->isDied) {
        // The hero dies here without DieBy, so a melted prize ends the level but takes no life.
        hero->isDied = true;
        hero->SwitchState(PlayerState::Die);
    }
    if (GameManager* gm = GameManager::instance.get()) gm->GameOver();
}

}  // namespace Glintfield::HeroGame
