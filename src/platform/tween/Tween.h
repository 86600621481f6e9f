#pragma once
// A cheap handle to a running tween (or sequence, or delayed call). It names one tween by slot
// and generation, so once the tween has finished or been killed every call on the handle is a
// harmless no-op and the queries answer "not active".
//
// Tweens read their start value when they start (after their delay), write their property once
// per frame in the delayed-call phase, and land exactly on their end value at their duration.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/tween/Ease.h"

namespace engine {

class AnimationCurve;
class Object;

enum class LoopType {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every second loop plays backwards
    Incremental,  // each loop continues from where the previous one ended
};

class Tween {
public:
    Tween() = default;

    Tween SetEase(Ease ease, float overshoot = kBackOvershoot) const;
    // The curve is read over its own time span (first to last key), mapped onto the tween's duration.
    Tween SetEase(const AnimationCurve& curve) const;
    // loops: how many times to play (1 = once), -1 for ever.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    Tween SetDelay(float seconds) const;
    // true: runs on real time, unaffected by Time::timeScale.
    Tween SetUpdate(bool ignoreTimeScale) const;
    // The end value is taken as an offset from the start value.
    Tween SetRelative(bool relative = true) const;
    Tween SetId(std::string_view id) const;
    Tween SetId(int id) const;
    // Binds the tween to a scene object: it dies silently when that object is destroyed, and
    // survives scene switches when that object is persistent. Transform tweens set this themselves.
    Tween SetTarget(const Object& target) const;

    Tween OnStart(std::function<void()> fn) const;
    Tween OnUpdate(std::function<void()> fn) const;
    Tween OnComplete(std::function<void()> fn) const;
    Tween OnKill(std::function<void()> fn) const;

    // complete: jump to the end first (OnComplete runs), then kill (OnKill runs).
    void Kill(bool complete = false) const;
    void Complete() const;
    void Pause() const;
    void Play() const;

    bool IsActive() const;
    bool IsPlaying() const;
    // Seconds played since the start (after the delay), across loops.
    float Elapsed() const;
    // One loop; with includeLoops the whole tween (infinity for endless loops).
    float Duration(bool includeLoops = false) const;
    int CompletedLoops() const;

    bool operator==(const Tween&) const = default;
    explicit operator bool() const { return IsActive(); }

    uint32_t slot() const { return slot_; }
    uint64_t generation() const { return generation_; }

protected:
    friend class TweenModule;
    Tween(uint32_t slot, uint64_t generation) : slot_(slot), generation_(generation) {}

    uint32_t slot_ = 0;
    uint64_t generation_ = 0;  // 0 never names a live tween
};

}  // namespace engine
