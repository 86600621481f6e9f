/*
 * Decides what happens when lava, water, stone and swords touch, going by the other object's tag.
 * Lava meeting water or stone becomes stone, water meeting lava becomes steam, and water meeting
 * stone disappears. Each class sets a flag on its first reaction, so further contacts before the
 * object is gone have no effect.
 */
#include "hero/Liquid.h"

#include "hero/HeroTags.h"
#include "hero/LevelPool.h"
#include "hero/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefabs.h"
#include "platform/physics/Collision2D.h"
#include "platform/render/ParticleSystem.h"

namespace Glintfield::HeroGame {

namespace {
// Registers the new object with the level's pool so that it goes when the level is cleaned. A
// lifetime of 0 means no timed removal.
engine::GameObject* SpawnAt(const std::string& prefab, engine::Vector3 p, float lifetime = 0) {
    engine::GameObject* go = engine::Prefabs::Instantiate(prefab, {p.x, p.y, 0});
    if (!go) return nullptr;
    LevelPool::Register(go);
    if (lifetime > 0) engine::Destroy(go, lifetime);
    return go;
}
}  // namespace

void Magma::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject();
    if (!other || convert) return;
    const bool water = other->CompareTag(Tags::Water);
    if (!water && !other->CompareTag(Tags::Rock)) return;
    // Both particles hear the same contact; the lava side makes the stone whichever runs first.
    if (water) engine::Destroy(other);
    // Set before the stone is created: a drop touching several particles at once still leaves just
    // one stone.
    convert = true;
    SpawnAt(_rock, transform()->position());
    // Only water makes the sound; lava hardening against a stone is silent.
    if (water) SoundManager::PlayEffect("_rock");
    engine::Destroy(gameObject());
}

void Water::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject();
    if (!other || removed) return;
    if (other->CompareTag(Tags::Magma)) {
        removed = true;
        SpawnAt(_smoke, transform()->position(), 3.0f);
        engine::Destroy(gameObject());
    } else if (other->CompareTag(Tags::Rock)) {
        removed = true;
        engine::Destroy(gameObject());
    }
}

void Sword::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject();
    if (!other || burning_ || !other->CompareTag(Tags::Magma)) return;
    burning_ = true;
    if (engine::Transform* fire = transform()->Find("Fire")) {
        fire->gameObject().SetActive(true);
        if (auto* ps = fire->gameObject().GetComponent<engine::ParticleSystem>()) ps->Play();
    }
    // The sword stays for 2 seconds while it burns, and later lava contacts do not extend that.
    engine::Destroy(gameObject(), 2.0f);
}

}  // namespace Glintfield::HeroGame
