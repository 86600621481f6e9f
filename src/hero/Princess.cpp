/*
 * Plays the princess's animations and ends her part of the level when something touches her. Each
 * contact goes through OnContact, which sorts the other object by tag: lava and falling objects
 * kill her and report the loss to GameManager, while touching the hero marks her as won. The
 * isDied flag lets a death be handled once, and SwitchState ignores a change to the state she is
 * already in.
 */
#include "hero/Princess.h"

#include "hero/GameManager.h"
#include "hero/HeroTags.h"
#include "hero/LevelPool.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefabs.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"

namespace Glintfield::HeroGame {

void Princess::Start() { Play("idle", true); }

void Princess::SwitchState(PlayerState next) {
    if (next == state) return;
    state = next;
    switch (state) {
        case PlayerState::Idle: Play("idle", true); break;
        case PlayerState::Move: Play("run", true); break;
        case PlayerState::Die: Play("die(red)", false); break;
        case PlayerState::Win: Play("win", true); break;
        default: break;
    }
}

void Princess::OnContact(engine::GameObject& other) {
    if (GameManager::LevelEnded()) return;
    GameManager* gm = GameManager::instance.get();
    if (other.CompareTag(Tags::Magma)) {
        if (isDied) return;
        isDied = true;
        SwitchState(PlayerState::Die);
        const engine::Vector3 p = transform()->position();
        // A null copy only skips the flames; the death itself goes on below.
        if (engine::GameObject* fire = engine::Prefabs::Instantiate(fireEffect, {p.x, p.y + 0.6f, -0.1f})) {
            LevelPool::Register(fire);
            engine::Destroy(fire, 2.0f);
        }
        engine::Physics2D::IgnoreLayerCollision(engine::LayerMask::NameToLayer(Layers::Hero),
                                                engine::LayerMask::NameToLayer(Layers::Lava), true);
        if (gm) gm->GameOver();
    } else if (other.CompareTag(Tags::Weight) || other.CompareTag(Tags::Rock) || other.CompareTag(Tags::Saw)) {
        // Only an object clearly above her kills: with her at y = 1.0, one at 1.5 is ignored and
        // one at 1.6 is deadly.
        if (isDied || other.transform()->position().y <= transform()->position().y + 0.5f) return;
        isDied = true;
        SwitchState(PlayerState::Die);
        if (gm) gm->GameOver();
    } else if (other.CompareTag(Tags::Hero)) {
        _isWin = true;
        SwitchState(PlayerState::Win);
    }
}

}  // namespace Glintfield::HeroGame
