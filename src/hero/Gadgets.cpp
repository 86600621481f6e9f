/*
 * Runs three level gadgets from their per-frame and fixed-step updates. The two that answer taps
 * poll the mouse button, cast a touch ray on their own layer and act only when the hit belongs to
 * them, because every instance sees the same press. Both ignore input until
 * PuzzleManager::_isDragStarted is set. The pad hands its slide to a coroutine and uses isMoving
 * to shut out further taps meanwhile; the spinner adds up an angle and needs no input.
 */
#include "hero/Gadgets.h"

#include <algorithm>

#include "hero/GameManager.h"
#include "hero/HeroTags.h"
#include "hero/Touch.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "puzzle_pins/PuzzleManager.h"

namespace Glintfield::HeroGame {

namespace {
// Writes `screen` only when it returns true, so callers must test the result before using the
// position.
bool TouchBegan(engine::Vector2& screen) {
    if (!engine::Input::GetMouseButtonDown(0)) return false;
    const engine::Vector3 m = engine::Input::mousePosition();
    screen = {m.x, m.y};
    return true;
}
const engine::Transform* Grandparent(const engine::Transform* t) {
    return t && t->parent() ? t->parent()->parent() : nullptr;
}
}  // namespace

void Rope::Update() {
    engine::Vector2 screen;
    if (!Scripts::Puzzle::PuzzleManager::_isDragStarted || !TouchBegan(screen)) return;
    const engine::RaycastHit2D hit = TouchRay(screen, Layers::Rope);
    // Ropes are told apart by object name, so the touched objects need distinct names for one tap
    // to cut one rope.
    if (!hit || hit.collider()->gameObject()->name() != gameObject()->name()) return;
    engine::Transform* parent = transform()->parent();
    // This component sits on the line, a child of the whole rope; destroying the parent takes the
    // plank along with it.
    engine::Destroy(parent ? &parent->gameObject() : gameObject());
}

void MoveablePad::Start() {
    isMoving = false;
    boxZone = engine::Handle<engine::Transform>(transform()->parent());
    const engine::Transform* grand = Grandparent(transform());
    // The markers are taken by child index, so their order under "Path" matters. With fewer than
    // three children the handles are left as they were, and Update ignores taps while one is
    // empty.
    if (engine::Transform* path = grand ? grand->Find("Path") : nullptr; path && path->childCount() >= 3) {
        centerPoint = engine::Handle<engine::Transform>(path->GetChild(0));
        rightPoint = engine::Handle<engine::Transform>(path->GetChild(1));
        leftPoint = engine::Handle<engine::Transform>(path->GetChild(2));
    }
}

void MoveablePad::Update() {
    engine::Vector2 screen;
    if (!Scripts::Puzzle::PuzzleManager::_isDragStarted || GameManager::LevelEnded() || !TouchBegan(screen)) return;
    hit = TouchRay(screen, Layers::IgnoreRaycast);
    if (!hit || isMoving) return;
    const engine::Transform* mine = Grandparent(transform());
    const engine::Transform* theirs = Grandparent(hit.collider()->transform());
    if (!mine || !theirs || mine->gameObject().name() != theirs->gameObject().name()) return;
    engine::Transform* box = boxZone.get();
    if (!box || !centerPoint || !leftPoint || !rightPoint) return;
    const engine::Vector3 b = box->localPosition(), c = centerPoint->localPosition();
    // With rightPoint at x -2, leftPoint at 2 and the centre at 0, a box at -2 goes to 2, while a
    // box at 0 or 2 goes to -2.
    const bool toLeft = isVertical ? b.y > c.y : b.x < c.x;
    const engine::Transform* target = toLeft ? leftPoint.get() : rightPoint.get();
    StartCoroutine(MoveObject(box, b, target->localPosition(), 0.5f));
}

engine::Routine MoveablePad::MoveObject(engine::Transform* target, engine::Vector3 startPos, engine::Vector3 endPos, float time) {
    isMoving = true;
    const engine::Handle<engine::Transform> held(target);
    float i = 0;
    while (i < 1) {
        i += engine::Time::deltaTime() / time;
        // The box can be destroyed in mid-slide, so the handle is asked again each frame and an
        // empty one ends the loop.
        engine::Transform* t = held.get();
        if (!t) break;
        t->SetLocalPosition(engine::Vector3::Lerp(startPos, endPos, std::min(i, 1.0f)));
        co_await engine::NextFrame();
    }
    isMoving = false;
}

void Rotate::Start() { angle_ = transform()->localEulerZ(); }

void Rotate::FixedUpdate() {
    // Our scenes are flat: the turn is about the axis out of the screen.
    angle_ += degreesPerSecond * engine::Time::fixedDeltaTime();
    // A kinematic body is turned through physics; without one the transform is set directly. At
    // 100 degrees per second a step of 0.02 s adds 2 degrees.
    if (auto* body = GetComponent<engine::Rigidbody2D>(); body && body->isKinematic()) {
        body->MoveRotation(angle_);
    } else {
        transform()->SetLocalEulerZ(angle_);
    }
}

}  // namespace Glintfield::HeroGame
