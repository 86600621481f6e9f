/*
 * Lets the player pull a pin out of the puzzle with a swipe. Awake finds the child markers and
 * fixes the way out; Update then records the touch, turns its release into one of four swipe
 * flags, and either starts the pin moving or makes it shake. The flags belong to all pins
 * together, so they have to be cleared when a pull or a shake ends.
 */
#include "hero/PinLong.h"

#include <algorithm>
#include <cmath>

#include "hero/GameManager.h"
#include "hero/HeroTags.h"
#include "hero/SoundManager.h"
#include "hero/Touch.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Screen.h"
#include "puzzle_pins/PuzzleManager.h"

namespace Glintfield::HeroGame {

using engine::Vector2;
using engine::Vector3;

namespace {
Vector2 Flat(const Vector3& v) { return {v.x, v.y}; }
Vector2 Unit(Vector2 d) {
    const float m = d.Magnitude();
    // A vector of almost no length gives zero instead of a division by zero.
    return m > 1e-6f ? d / m : Vector2{};
}
}  // namespace

void PinLong::Awake() {
    if (engine::Transform* path = transform()->Find("Path")) {
        _to = engine::Handle<engine::Transform>(path->Find("To"));
        _from = engine::Handle<engine::Transform>(path->Find("From"));
    }
    if (engine::Transform* box = transform()->Find("Box")) _edge = engine::Handle<engine::Transform>(box->Find("Edge"));
    // Has to come after the markers are found, because the way points are worked out from From and
    // To.
    LoadWayPoint();
    isMoving = isShake = false;
}

Vector2 PinLong::OutDirection() const {
    if (!_to || !_from) return {};
    // Normalised rather than through atan(dy/dx), which divides by zero for a vertical pin.
    return Unit(Flat(_to->position()) - Flat(_from->position()));
}

void PinLong::LoadWayPoint() {
    const Vector3 p = transform()->position();
    const Vector2 d = OutDirection();
    waypoints[0] = p;
    // The end point lies 10 units out: a pin at (1, 2) pointing straight up travels to (1, 12).
    // Without markers the direction is zero and both points are the same.
    waypoints[1] = {p.x + d.x * 10, p.y + d.y * 10, p.z};
}

void PinLong::MoveOject() {
    const Vector3 p = transform()->position();
    // A resting pin stands on point 0, so its first call moves straight on to point 1. Reaching
    // that one ends the pull.
    if (Vector3::Distance(p, waypoints[static_cast<std::size_t>(current)]) < WPradius) {
        ++current;
        if (current >= 2) {
            speed = 0;
            current = 0;
            ClearSwipes();
            pulled = true;
            // Out of the puzzle for good: nothing may lean on or touch it any more.
            gameObject()->SetActive(false);
            return;
        }
    }
    const Vector3 target = waypoints[static_cast<std::size_t>(current)];
    const Vector3 d = target - p;
    const float step = speed * engine::Time::deltaTime();
    const float m = d.Magnitude();
    // A step that would reach or pass the target lands on it exactly, which also avoids dividing
    // by a zero distance.
    transform()->SetPosition(m <= step || m <= 0 ? target : p + d * (step / m));
}

void PinLong::StartShake() {
    if (isShake) return;
    SoundManager::PlayEffect("_pinRefuse");
    StartCoroutine(Shake(transform()));
}

engine::Routine PinLong::Shake(engine::Transform* target) {
    isShake = true;
    const engine::Handle<engine::Transform> held(target);
    const Vector2 d = OutDirection();
    const Vector3 start = target->position();
    // The shake goes 0.18 against the way out and then back to the start, each leg taking about a
    // tenth of a second.
    const Vector3 end{start.x - d.x * 0.18f, start.y - d.y * 0.18f, start.z};
    for (int leg = 0; leg < 2; ++leg) {
        const Vector3 a = leg == 0 ? start : end, b = leg == 0 ? end : start;
        float i = 0;
        while (i < 1) {
            i += engine::Time::deltaTime() * 10;
            if (engine::Transform* t = held.get()) t->SetPosition(Vector3::Lerp(a, b, std::min(i, 1.0f)));
            co_await engine::NextFrame();
        }
    }
    // Without this the swipe flag would still be set in the next Update and the pin would shake
    // again and again.
    ClearSwipes();
    isShake = false;
}

void PinLong::Update() {
    if (!Scripts::Puzzle::PuzzleManager::_isDragStarted) return;
    if (GameManager::LevelEnded()) return;
    // Once pulled, the pin travels out on its own: a later touch elsewhere or a cleared swipe must
    // not leave it stuck half way.
    if (isMoving) {
        MoveOject();
        return;
    }
    const float width = static_cast<float>(engine::Screen::width());
    const Vector3 mouse = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        hit = TouchRay({mouse.x, mouse.y}, Layers::Drag);
        // Both axes are divided by the width, so a swipe of the same number of pixels has the same
        // length in either direction: 100 pixels on a screen 1000 wide is 0.1.
        startPos = {mouse.x / width, mouse.y / width};
        startTime = engine::Time::time();
    }
    const bool released = engine::Input::GetMouseButtonUp(0);
    if (released) {
        if (engine::Time::time() - startTime > MAX_SWIPE_TIME) return;
        const Vector2 s{mouse.x / width - startPos.x, mouse.y / width - startPos.y};
        if (s.Magnitude() < MIN_SWIPE_DISTANCE) return;
        // The longer axis decides: (0.2, -0.1) is a swipe to the right. Equal lengths count as
        // vertical.
        if (std::fabs(s.x) > std::fabs(s.y)) {
            (s.x > 0 ? swipedRight : swipedLeft) = true;
        } else {
            (s.y > 0 ? swipedUp : swipedDown) = true;
        }
    }
    // The touched pin is recognised by name, so pins in a level need different names or one swipe
    // would work on several.
    if (!hit || hit.collider()->gameObject()->name() != gameObject()->name()) return;
    if (released) SoundManager::PlayEffect("_pin");
    if (_edge && _to) {
        const Vector2 from = Flat(_edge->position());
        const Vector2 dir = Unit(Flat(_to->position()) - from);
        // Looks 0.2 ahead of the Edge marker, towards To, for something on the Drag layer; a hit
        // means the way out is blocked.
        _hitEdge = engine::Physics2D::Raycast(from, dir, 0.2f, engine::LayerMask::GetMask(Layers::Drag));
    }
    const bool blocked = static_cast<bool>(_hitEdge);
    if (!_to || !_from) return;
    // This points from To back to From, against the way out, so the signs below look reversed:
    // From at x 3 and To at x 1 give 2, and a swipe to the left pulls.
    const Vector2 e = Flat(_from->position()) - Flat(_to->position());
    // A refusing pin steps back from the pin in front of it; that step must not free it.
    auto rule = [&](bool pulling, bool opposite) {
        if (pulling && !blocked && !isShake) {
            isMoving = true;
            MoveOject();
            return true;
        }
        // A swipe the wrong way shakes a free pin, and a swipe the right way shakes a blocked one.
        // A wrong swipe on a blocked pin does nothing.
        if (opposite && !blocked) StartShake();
        else if (blocked && !isShake && pulling) StartShake();
        return false;
    };
    // Differences this small count as zero, so a straight pin answers on one axis only. A slanted
    // pin answers on both: with (2, -2), left and up each pull it.
    constexpr float kEps = 1e-4f;
    if (e.x > kEps && rule(swipedLeft, swipedRight)) return;
    if (e.x < -kEps && rule(swipedRight, swipedLeft)) return;
    if (e.y < -kEps && rule(swipedUp, swipedDown)) return;
    if (e.y > kEps) rule(swipedDown, swipedUp);
}

}  // namespace Glintfield::HeroGame
