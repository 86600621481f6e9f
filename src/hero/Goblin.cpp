/*
 * Drives a goblin from a repeating look-out, the physics step and its contacts. SeekTarget only
 * picks a direction in moveHorizontal; FixedUpdate turns that into an animation state and a walk.
 * Deaths come by two paths, Kill at once and GetDamage with a delay, and both set isDied first and
 * end in CountKill, which may win the level. Touching the princess instead starts EndTheLevel,
 * which loses it.
 */
#include "hero/Goblin.h"

#include <cmath>

#include "hero/GameManager.h"
#include "hero/Hero.h"
#include "hero/HeroTags.h"
#include "hero/Level.h"
#include "hero/Princess.h"
#include "hero/SoundManager.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"

namespace Glintfield::HeroGame {

using engine::Vector2;

void Goblin::Awake() {
    Character::Awake();
    if (runWayPoint) moveHorizontal = 1;
}

void Goblin::Start() {
    if (engine::SkeletonAnimation* s = skeleton()) {
        s->SetSkin(_currentType == GoblinType::SWORD ? "sword" : _currentType == GoblinType::BOW ? "bow" : "default");
    }
    Play("idle", true);
    // The first look comes after two seconds, then one every half second. The name is the key by
    // which OnContact cancels it.
    InvokeRepeating("Seek", [this] { SeekTarget(); }, 2.0f, 0.5f);
}

void Goblin::SwitchState(PlayerState next) {
    // Asking for the current state does nothing, so FixedUpdate can call this every step without
    // restarting the animation, and a second Die does not schedule another removal.
    if (next == state) return;
    state = next;
    switch (state) {
        case PlayerState::Idle: Play("idle", true); break;
        case PlayerState::Move: Play("idle_run", true); break;
        case PlayerState::Die:
            Play("die", false);
            engine::Destroy(gameObject(), 1.5f);
            break;
        case PlayerState::Win: Play("win", true); break;
        case PlayerState::Attack: Play("sword", false); break;
        default: break;
    }
}

void Goblin::SeekTarget() {
    if (GameManager::LevelEnded() || isDied) return;
    if (!_princess) _princess = engine::Handle<engine::GameObject>(engine::GameObject::FindWithTag(Tags::Princess));
    if (!_hero) _hero = engine::Handle<engine::GameObject>(engine::GameObject::FindWithTag(Tags::Hero));
    const Vector2 p = position();
    const int staticMask = engine::LayerMask::GetMask(Layers::Static);
    // The princess is checked last, so when both are in view her direction wins. For a goblin at x
    // 2, a hero at -1 gives -1, then a princess at 5 changes it to 1. If neither is seen, the old
    // direction stays.
    for (engine::GameObject* who : {_hero.get(), _princess.get()}) {
        if (!who) continue;
        const engine::Vector3 w = who->transform()->position();
        // Only targets within half a unit of the goblin's own height count as being on its floor.
        if (std::fabs(w.y - p.y) > 0.5f) continue;
        // Looked at from body height, so the floor both stand on does not block the view.
        const Vector2 from{p.x, p.y + 0.5f}, to{w.x, w.y + 0.5f};
        const Vector2 d = to - from;
        const float distance = d.Magnitude();
        // The zero check avoids dividing by zero when both stand on the same spot; that case
        // counts as seen.
        if (distance > 0 && engine::Physics2D::Raycast(from, d / distance, distance, staticMask)) continue;
        moveHorizontal = w.x < p.x ? -1.0f : 1.0f;
    }
}

void Goblin::FixedUpdate() {
    if (!CanWalk()) return;
    SwitchState(moveHorizontal != 0 ? PlayerState::Move : PlayerState::Idle);
    Walk();
}

void Goblin::CountKill() {
    // The latch keeps one goblin from adding two kills to the total that decides the win.
    if (killCounted_) return;
    killCounted_ = true;
    GameManager* gm = GameManager::instance.get();
    if (gm && gm->CountGoblinKill()) {
        gm->GameWin();
        if (Level* level = Level::_instance.get()) {
            // A hero who is already dead must not be switched to the winning pose.
            if (Hero* hero = level->hero(); hero && !hero->isDied) {
                hero->_isWin = true;
                hero->SwitchState(PlayerState::Win);
            }
        }
    }
}

void Goblin::Kill() {
    if (isDied) return;
    isDied = true;
    moveHorizontal = 0;
    SwitchState(PlayerState::Die);
    CountKill();
}

void Goblin::GetDamage() {
    if (isDied) return;
    // Set at once although the kill is counted a second later: during that second further contacts
    // neither hurt the goblin again nor let it fight the hero.
    isDied = true;
    moveHorizontal = 0;
    const float side = skeleton() && skeleton()->IsMirrored() ? 1.0f : -1.0f;
    // Mirrored goblins are pushed towards +x, others towards -x. The impulse is 100 * 0.05 = 5
    // here and 10 for the second push in GetDamageIE.
    if (engine::Rigidbody2D* b = body()) b->AddForce({side * 100 * kPushScale, 0}, engine::ForceMode2D::Impulse);
    SwitchState(PlayerState::Idle);
    StartCoroutine(GetDamageIE());
}

engine::Routine Goblin::GetDamageIE() {
    co_await engine::WaitForSeconds(1.0f);
    const float side = skeleton() && skeleton()->IsMirrored() ? 1.0f : -1.0f;
    if (engine::Rigidbody2D* b = body()) b->AddForce({side * 200 * kPushScale, 0}, engine::ForceMode2D::Impulse);
    // Die comes one second after the hit and the object is removed 1.5 seconds later, which leaves
    // time for CountKill to run first.
    SwitchState(PlayerState::Die);
    CountKill();
}

engine::Routine Goblin::EndTheLevel() {
    co_await engine::WaitForSeconds(1.0f);
    SoundManager::PlayEffect("_sword");
    SwitchState(PlayerState::Idle);
    if (_princess) {
        if (engine::GameObject* p = engine::GameObject::FindWithTag(Tags::Princess)) {
            if (Princess* princess = p->GetComponent<Princess>()) {
                princess->isDied = true;
                princess->SwitchState(PlayerState::Die);
            }
        }
    }
    if (Level* level = Level::_instance.get()) {
        if (Hero* hero = level->hero()) {
            hero->isDied = true;
            hero->SwitchState(PlayerState::Die);
        }
    }
    // Comes after the hero and princess are set to dead, so their poses are in place when the
    // game-over callback runs.
    if (GameManager* gm = GameManager::instance.get()) gm->GameOver();
}

void Goblin::OnContact(engine::GameObject& other) {
    if (GameManager::LevelEnded()) return;
    const float myY = position().y;
    const bool above = other.transform()->position().y > myY;
    if (other.CompareTag(Tags::Princess)) {
        if (isDied || state == PlayerState::Attack) return;
        SwitchState(PlayerState::Attack);
        // The princess shares the Hero layer, so this also parts her from the goblins. It holds
        // for both whole layers until GameManager::ResetCollision.
        engine::Physics2D::IgnoreLayerCollision(engine::LayerMask::NameToLayer(Layers::Hero),
                                                engine::LayerMask::NameToLayer(Layers::Goblin), true);
        CancelInvoke("Seek");
        moveHorizontal = 0;
        StartCoroutine(EndTheLevel());
    } else if (other.CompareTag(Tags::Magma)) {
        if (isDied) return;
        if (engine::GameObject* fire = fire_.get()) {
            fire->SetActive(true);
            if (auto* ps = fire->GetComponent<engine::ParticleSystem>()) ps->Play();
        }
        Kill();
    } else if (other.CompareTag(Tags::Saw) || other.CompareTag(Tags::ToxicCloud)) {
        Kill();
    } else if (other.CompareTag(Tags::Chest) || other.CompareTag(Tags::Sword) || other.CompareTag(Tags::Rock) ||
               other.CompareTag(Tags::Weight)) {
        if (above) Kill();
    } else if (other.CompareTag(Tags::WayPoint)) {
        // Any direction other than -1 becomes -1, so a goblin standing still at a way point sets
        // off to the left.
        moveHorizontal = moveHorizontal == -1 ? 1.0f : -1.0f;
    }
}

}  // namespace Glintfield::HeroGame
