/*
 * Steers the hero by a repeating search, a physics step and contact handling. SeekTarget and
 * SeekSword write the wanted direction to moveHorizontal, and FixedUpdate turns him at walls,
 * picks the animation state and walks. OnContact decides the outcome: a prize or the princess
 * wins, a hazard goes through DieBy, and a goblin is fought or kills him depending on hasWeapon.
 * GameManager's end flags stop target seeking and contacts once the play is decided.
 */
#include "hero/Hero.h"

#include <cmath>

#include "hero/GameManager.h"
#include "hero/Goblin.h"
#include "hero/Gold.h"
#include "hero/HeroTags.h"
#include "hero/LevelManager.h"
#include "hero/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"

namespace Glintfield::HeroGame {

using engine::Vector2;

namespace {
int StaticMask() { return engine::LayerMask::GetMask(Layers::Static); }
// The Static layer also holds saws, so the tag is checked too: only ground and pins count as
// walls.
bool IsWall(const engine::RaycastHit2D& hit) {
    if (!hit) return false;
    const engine::GameObject* go = hit.collider()->gameObject();
    return go->CompareTag(Tags::Ground) || go->CompareTag(Tags::Pin);
}
engine::Handle<engine::GameObject> FindTagged(const char* tag) {
    return engine::Handle<engine::GameObject>(engine::GameObject::FindWithTag(tag));
}
}  // namespace

void Hero::Awake() {
    Character::Awake();
    hasWeapon = reachTarget = false;
}

void Hero::Start() {
    Play("idle", true);
    // A target set beforehand is kept, and then none of the handles is looked up here. Otherwise a
    // chest is preferred to a coin and a coin to the princess.
    if (!_target) {
        _coin = FindTagged(Tags::Coin);
        _sword = FindTagged(Tags::Sword);
        _princess = FindTagged(Tags::Princess);
        _chest = FindTagged(Tags::Chest);
        _target = _chest ? _chest : (_coin ? _coin : _princess);
    }
    hadGoal_ = _coin || _princess || _chest;
    InvokeRepeating("Seek", [this] {
        SeekTarget();
        // Runs second on purpose of order: a sword at his height overwrites the direction
        // SeekTarget has just chosen.
        SeekSword();
    }, 2.0f, 0.5f);
}

void Hero::SwitchState(PlayerState next) {
    if (next == state) return;
    state = next;
    PlayStateAnimation();
}

void Hero::PlayStateAnimation() {
    switch (state) {
        case PlayerState::Idle: Play(hasWeapon ? "idle_sword" : "idle", true); break;
        case PlayerState::Move: Play(hasWeapon ? "run_sword" : "run", true); break;
        case PlayerState::Die: Play(hasWeapon ? "lose_sword" : "lose", hasWeapon); break;
        case PlayerState::Win: Play(hasWeapon ? "win_sword" : "win", true); break;
        case PlayerState::Attack: Play("kill_sword", true); break;
        default: break;
    }
}

bool Hero::PathClear(float s, Vector2 p) const {
    // Forward is -s. At x 4 with s = 1 the ray starts at 3.65, the edge of his 0.7-wide box, and
    // looks left as far as 3.15. It runs half a unit above his feet, clear of the floor.
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast({p.x - 0.35f * s, p.y + 0.5f}, {-s, 0}, 0.5f, StaticMask());
    return !IsWall(hit);
}

void Hero::SeekTarget() {
    if (GameManager::LevelEnded()) return;
    engine::GameObject* target = _target.get();
    // The handle is empty once the target is gone, for instance a melted chest; he then keeps his
    // last direction.
    if (!target) return;
    const float s = facing();
    const Vector2 p = position();
    const engine::Vector3 t = target->transform()->position();
    bool go = false;
    if (target->CompareTag(Tags::Coin)) {
        const Gold* gold = target->GetComponent<Gold>();
        // He stands at his feet and a coin lies at its centre: "not below the coin" is taken from the
        // middle of his body, where his probes look, or a coin on his own floor would count as above him.
        go = gold && gold->isGround && p.y + 0.5f >= t.y && PathClear(s, p);
    } else if (target->CompareTag(Tags::Princess) && Vector2::Distance(p, {t.x, t.y}) < 3 && t.y < -2) {
        go = PathClear(s, p);
    } else if (target->CompareTag(Tags::Princess)) {
        const int heroMask = engine::LayerMask::GetMask(Layers::Hero);
        // The princess is on the Hero layer, so she is looked for there on both sides, up to one
        // unit away. He is on that layer himself, hence the check of the tag.
        for (const float side : {s, -s}) {
            const engine::RaycastHit2D hit = engine::Physics2D::Raycast({p.x - 0.35f * side, p.y + 0.5f}, {-side, 0}, 1.0f, heroMask);
            if (hit && hit.collider()->gameObject()->CompareTag(Tags::Princess)) go = true;
        }
    } else if (target->CompareTag(Tags::Chest)) {
        const Gold* gold = target->GetComponent<Gold>();
        go = gold && gold->isGround && p.y >= t.y - 0.5f && PathClear(s, p);
    }
    // A failed check does not stop him: moveHorizontal keeps whatever an earlier search or a wall
    // turn gave it.
    if (!go) return;
    reachTarget = true;
    moveHorizontal = p.x > t.x ? -1.0f : 1.0f;
}

void Hero::SeekSword() {
    engine::GameObject* sword = _sword.get();
    if (!sword || sword->destroying()) return;
    const engine::Vector3 w = sword->transform()->position();
    const Vector2 p = position();
    // Unlike the target search, this compares heights only and probes for no walls; FixedUpdate
    // turns him if one is in the way.
    if (std::fabs(p.y - w.y) >= 0.5f) return;
    reachTarget = true;
    moveHorizontal = p.x > w.x ? -1.0f : 1.0f;
}

void Hero::FixedUpdate() {
    if (!CanWalk()) return;
    const float s = facing();
    const Vector2 p = position();
    _hitWall = engine::Physics2D::Raycast({p.x - 0.3f * s, p.y + 0.5f}, {-s, 0}, 0.1f, StaticMask());
    // The turn waits for reachTarget, since a hero with direction 0 beside a wall would otherwise
    // be given 1 and set off before any search had found something.
    if (IsWall(_hitWall) && reachTarget) moveHorizontal = moveHorizontal == 1 ? -1.0f : 1.0f;
    SwitchState(moveHorizontal != 0 ? PlayerState::Move : PlayerState::Idle);
    Walk();
}

void Hero::DieBy(bool losesLife) {
    isDied = true;
    SwitchState(PlayerState::Die);
    moveHorizontal = 0;
    SoundManager::PlayEffect("_princessDie");
    if (GameManager* gm = GameManager::instance.get()) {
        // The life goes first, so the game-over callback already sees the reduced number.
        if (losesLife) gm->LoseLife();
        gm->GameOver();
    }
}

void Hero::OnContact(engine::GameObject& other) {
    if (GameManager::LevelEnded()) return;
    if (other.CompareTag(Tags::Coin) || other.CompareTag(Tags::Chest)) {
        if (isDied) return;
        _isWin = true;
        moveHorizontal = 0;
        SwitchState(PlayerState::Win);
        if (GameManager* gm = GameManager::instance.get()) gm->GameWin();
        SoundManager::PlayEffect("_coinDrop1");
    } else if (other.CompareTag(Tags::Sword)) {
        // A sword already due for destruction can still report contacts; it must not be picked up
        // twice.
        if (isDied || other.destroying()) return;
        moveHorizontal = 0;
        hasWeapon = true;
        // Played directly because SwitchState(Idle) does nothing when he is already idle, which
        // would leave the unarmed animation running.
        Play("idle_sword", true);
        engine::Destroy(&other);
    } else if (other.CompareTag(Tags::Goblin)) {
        Goblin* goblin = other.GetComponent<Goblin>();
        // A dead goblin is only a body: it neither fights nor kills.
        if (!goblin || goblin->isDied || isDied) return;
        if (hasWeapon) {
            // Facing: scale x 1 when the hero is right of the goblin.
            engine::Vector3 sc = transform()->localScale();
            sc.x = position().x > goblin->position().x ? 1.0f : -1.0f;
            transform()->SetLocalScale(sc);
            SwitchState(PlayerState::Attack);
            // Marks the goblin as dead at once, so a repeated contact with it returns above. The
            // kill itself is counted about a second later.
            goblin->GetDamage();
            StartCoroutine(ReleaseAttack());
        } else {
            goblin->SwitchState(PlayerState::Attack);
            DieBy(true);
        }
    } else if (other.CompareTag(Tags::Princess)) {
        if (isDied) return;
        _isWin = true;
        SwitchState(PlayerState::Win);
        moveHorizontal = 0;
        if (GameManager* gm = GameManager::instance.get()) gm->GameWin();
    } else if (other.CompareTag(Tags::Magma)) {
        if (isDied) return;
        if (engine::GameObject* fire = fire_.get()) {
            fire->SetActive(true);
            if (auto* ps = fire->GetComponent<engine::ParticleSystem>()) ps->Play();
        }
        // Parts the whole Hero layer from lava, the princess included, until the next
        // GameManager::ResetCollision.
        engine::Physics2D::IgnoreLayerCollision(engine::LayerMask::NameToLayer(Layers::Hero),
                                                engine::LayerMask::NameToLayer(Layers::Lava), true);
        DieBy(true);
    } else if (other.CompareTag(Tags::Saw)) {
        if (!isDied) DieBy(true);
    } else if (other.CompareTag(Tags::ToxicCloud)) {
        if (!_isWin && !isDied) DieBy(true);
    }
}

engine::Routine Hero::ReleaseAttack() {
    co_await engine::WaitForSeconds(0.5f);
    SoundManager::PlayEffect("_sword");
    co_await engine::WaitForSeconds(0.5f);
    GameManager* gm = GameManager::instance.get();
    const Manager::LevelManager* lm = Manager::LevelManager::_instance.get();
    // Handles turn empty when their objects are destroyed, so this is true while a coin, the
    // princess or a chest found in Start still exists.
    const bool goalsLeft = _coin || _princess || _chest;
    // The goblin's own routine also waits one second before counting, so either routine may see
    // the win first. GameWin ignores a second call.
    if (gm && lm && !goalsLeft && lm->CurrentType() == Manager::LEVEL_TYPE::GOBLIN &&
        gm->_totalGoblinKilled >= gm->_totalGoblin) {
        _isWin = true;
        SwitchState(PlayerState::Win);
        // Skipped after a death or a win, so the idle pose does not replace the final one; after
        // any other fight he is free to walk again.
        gm->GameWin();
    } else if (!isDied && !_isWin) {
        SwitchState(PlayerState::Idle);
    }
}

}  // namespace Glintfield::HeroGame
