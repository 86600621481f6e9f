#pragma once
// Creating tweens. Every creator returns a Tween handle for further settings:
//
//     Tweens::Move(*piece->transform(), target, 0.3f).SetEase(Ease::OutBack).OnComplete([] { ... });
//     Tweens::DelayedCall(3.0f, [] { ... });
//
// Transform tweens are bound to their transform: they die silently with it. Rotations are plain
// numbers of degrees (no wrap to the short way round), so 0 -> 720 spins twice.
// New tweens use the module's default ease (OutQuad) unless SetEase says otherwise; punches and
// shakes default to Linear.
#include <functional>
#include <string_view>
#include <type_traits>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenData.h"

namespace engine {

namespace tween_detail {
inline Values Pack(float f) { return {{f, 0, 0, 0}}; }
inline Values Pack(Vector2 v) { return {{v.x, v.y, 0, 0}}; }
inline Values Pack(Vector3 v) { return {{v.x, v.y, v.z, 0}}; }
inline Values Pack(Color c) { return {{c.r, c.g, c.b, c.a}}; }
template <class T>
T Unpack(const Values& v);
template <>
inline float Unpack<float>(const Values& v) { return v.v[0]; }
template <>
inline Vector2 Unpack<Vector2>(const Values& v) { return {v.v[0], v.v[1]}; }
template <>
inline Vector3 Unpack<Vector3>(const Values& v) { return {v.v[0], v.v[1], v.v[2]}; }
template <>
inline Color Unpack<Color>(const Values& v) { return {v.v[0], v.v[1], v.v[2], v.v[3]}; }

template <class T>
concept Tweenable = std::is_same_v<T, float> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                    std::is_same_v<T, Color>;

Tween NewCustom(std::function<Values()> getter, std::function<void(const Values&)> setter, const Values& to, float duration);
}  // namespace tween_detail

namespace Tweens {

// World position.
Tween Move(Transform& t, Vector3 to, float duration);
Tween MoveX(Transform& t, float to, float duration);
Tween MoveY(Transform& t, float to, float duration);
Tween LocalMove(Transform& t, Vector3 to, float duration);
Tween LocalMoveX(Transform& t, float to, float duration);
Tween LocalMoveY(Transform& t, float to, float duration);
// Local scale.
Tween Scale(Transform& t, Vector3 to, float duration);
Tween Scale(Transform& t, float to, float duration);
// Rotation about z in degrees.
Tween Rotate(Transform& t, float toZDegrees, float duration);
Tween LocalRotate(Transform& t, float toZDegrees, float duration);

// Swings out by `punch` and back, vibrato times over the duration, ending where it started.
// elasticity 0..1: how far the swings go past the start on the way back.
Tween PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Transform& t, float degrees, float duration, int vibrato = 10, float elasticity = 1);
// Jitters by up to `strength` (fading to nothing), ending where it started. The jitter comes from
// the seeded random source, so a seed replays the same shake.
Tween ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10);
Tween ShakePosition(Transform& t, float duration, float strength, int vibrato = 10);  // x and y
Tween ShakeScale(Transform& t, float duration, Vector3 strength, int vibrato = 10);
Tween ShakeScale(Transform& t, float duration, float strength, int vibrato = 10);  // x and y
Tween ShakeRotation(Transform& t, float duration, float degrees, int vibrato = 10);

// A number from `from` to `to`, handed to the setter each frame.
Tween Value(float from, float to, float duration, std::function<void(float)> setter);
template <tween_detail::Tweenable T>
Tween Value(T from, T to, float duration, std::function<void(std::type_identity_t<T>)> setter) {
    return tween_detail::NewCustom([from] { return tween_detail::Pack(from); },
                                   [setter = std::move(setter)](const tween_detail::Values& v) {
                                       if (setter) setter(tween_detail::Unpack<T>(v));
                                   },
                                   tween_detail::Pack(to), duration);
}

// Any float, Vector2, Vector3 or Color property reached through a getter and a setter. The getter
// is read once, when the tween starts.
template <tween_detail::Tweenable T>
Tween To(std::function<std::type_identity_t<T>()> getter, std::function<void(std::type_identity_t<T>)> setter, T to,
         float duration) {
    return tween_detail::NewCustom(
        [getter = std::move(getter)] { return getter ? tween_detail::Pack(getter()) : tween_detail::Values{}; },
        [setter = std::move(setter)](const tween_detail::Values& v) {
            if (setter) setter(tween_detail::Unpack<T>(v));
        },
        tween_detail::Pack(to), duration);
}

// The alpha of a colour reached through get/set, bound to `target` (a renderer, an image, a text).
// Only alpha is written; the colour's other channels are read afresh each frame.
Tween Fade(const Object& target, std::function<Color()> get, std::function<void(Color)> set, float toAlpha, float duration);

// Calls fn once on the first frame at least `delay` seconds after now. Like every unbound tween
// it dies at a scene switch; SetTarget(persistentObject) keeps it across one.
Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = false);

Sequence CreateSequence();

// Tweens bound to the target (SetTarget, or the transform of a transform tween). A GameObject
// also reaches the tweens bound to its transform and components.
int Kill(const Object& target, bool complete = false);
int Kill(std::string_view id, bool complete = false);
int Kill(int id, bool complete = false);
int KillAll(bool complete = false);
bool IsTweening(const Object& target);
// Live tweens (a sequence counts once).
int ActiveCount();
// Room for this many tweens before the pool has to grow.
void SetCapacity(int tweens);

}  // namespace Tweens
}  // namespace engine
