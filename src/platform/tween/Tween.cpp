/*
 * Each setter looks up the pooled data behind the handle, edits it and returns the same handle so
 * calls can be chained. The values are plain fields that the tween module reads later, when it
 * starts, renders or ends the tween. Killing and completing go through the module instead, because
 * they run callbacks and retire storage. A handle that no longer resolves makes setters do nothing
 * and queries answer zero or false.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <limits>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/TweenModule.h"

namespace engine {
namespace {

tween_detail::TweenData* Data(const Tween& t) {
    TweenModule* m = TweenModule::Current();
    return m ? m->Resolve(t) : nullptr;
}

}  // namespace

Tween Tween::SetEase(Ease ease, float overshoot) const {
    if (auto* d = Data(*this)) {
        d->ease = ease;
        d->overshoot = overshoot;
        // Render prefers a curve over an ease, so an old curve must go before this ease can show.
        d->curve.reset();
    }
    return *this;
}

Tween Tween::SetEase(const AnimationCurve& curve) const {
    if (auto* d = Data(*this)) {
        if (curve.length() == 0) {
            // With no keys to read, the tween falls back to the ease it already has.
            d->curve.reset();
        } else {
            d->curve = curve;
        }
    }
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    if (auto* d = Data(*this)) {
        if (d->nested) return *this;  // the sequence has laid out its timeline already
        // -5 is stored as -1 and 0 as 1, so later code meets only -1 or a positive count.
        d->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        d->loopType = type;
    }
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    // Advance uses up the delay before the start, and a sequence has already added it to the
    // child's begin time, so later changes are ignored. NaN, infinity and negative values become
    // 0.
    if (auto* d = Data(*this); d && !d->started && !d->nested) d->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
    return *this;
}

Tween Tween::SetUpdate(bool ignoreTimeScale) const {
    if (auto* d = Data(*this)) d->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    // Begin reads this flag once, when it fixes the end value.
    if (auto* d = Data(*this); d && !d->started) d->relative = relative;
    return *this;
}

Tween Tween::SetId(std::string_view id) const {
    if (auto* d = Data(*this)) d->id = std::string(id);
    return *this;
}

Tween Tween::SetId(int id) const {
    if (auto* d = Data(*this)) {
        d->intId = id;
        d->hasIntId = true;
    }
    return *this;
}

Tween Tween::SetTarget(const Object& target) const {
    if (auto* d = Data(*this)) {
        d->target = Handle<Object>(&target);
        d->hasTarget = true;
        const GameObject* owner = nullptr;
        if (const auto* go = dynamic_cast<const GameObject*>(&target)) {
            owner = go;
        } else if (const auto* c = dynamic_cast<const Component*>(&target)) {
            owner = c->gameObject();
        } else if (const auto* tr = dynamic_cast<const Transform*>(&target)) {
            owner = &tr->gameObject();
        }
        // Empty for other kinds of object; TargetAlive then tests the target handle alone.
        d->targetObject = Handle<GameObject>(owner);
    }
    return *this;
}

Tween Tween::OnStart(std::function<void()> fn) const {
    if (auto* d = Data(*this)) d->onStart = std::move(fn);
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> fn) const {
    if (auto* d = Data(*this)) d->onUpdate = std::move(fn);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> fn) const {
    if (auto* d = Data(*this)) d->onComplete = std::move(fn);
    return *this;
}

Tween Tween::OnKill(std::function<void()> fn) const {
    if (auto* d = Data(*this)) d->onKill = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) const {
    if (TweenModule* m = TweenModule::Current()) m->Kill(*this, complete);
}

void Tween::Complete() const {
    if (TweenModule* m = TweenModule::Current()) m->Complete(*this);
}

void Tween::Pause() const {
    if (auto* d = Data(*this)) d->paused = true;
}

void Tween::Play() const {
    if (auto* d = Data(*this)) d->paused = false;
}

bool Tween::IsActive() const { return Data(*this) != nullptr; }

bool Tween::IsPlaying() const {
    const auto* d = Data(*this);
    // Also true while the delay is still running.
    return d && !d->paused;
}

float Tween::Elapsed() const {
    const auto* d = Data(*this);
    return d ? static_cast<float>(d->elapsed) : 0.0f;
}

float Tween::Duration(bool includeLoops) const {
    const auto* d = Data(*this);
    if (!d) return 0.0f;
    if (!includeLoops) return d->duration;
    if (d->loops < 0) return std::numeric_limits<float>::infinity();
    return d->duration * static_cast<float>(d->loops);
}

int Tween::CompletedLoops() const {
    const auto* d = Data(*this);
    if (!d || d->duration <= 0) return 0;
    // The small term keeps a quotient just under a whole number from losing a loop. 1.2 s into 0.5
    // s loops gives floor(2.4) = 2.
    const int n = static_cast<int>(std::floor(d->elapsed / d->duration + 1e-9));
    return d->loops > 0 ? std::min(n, d->loops) : n;
}

}  // namespace engine
