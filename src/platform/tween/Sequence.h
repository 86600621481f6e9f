#pragma once
// A tween made of tweens and callbacks laid out on one timeline. Tweens put into a sequence are
// driven by it from then on (their own delay and finite loops are kept; endless loops count once).
// Build a sequence before it starts playing: additions after its first frame are refused.
#include <functional>
#include <string_view>
#include <utility>

#include "platform/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;

    // Creates an empty sequence in the running tween module.
    static Sequence Create();

    // At the end of the timeline.
    Sequence Append(const Tween& tween) const;
    // At the same time as the last appended, joined or inserted tween.
    Sequence Join(const Tween& tween) const;
    Sequence Insert(float atSeconds, const Tween& tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence PrependInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> fn) const;
    Sequence InsertCallback(float atSeconds, std::function<void()> fn) const;

    // The tween settings, keeping the sequence type for chaining. (A sequence plays its
    // timeline linearly; ease each part instead.)
    Sequence SetLoops(int loops, LoopType type = LoopType::Restart) const { return Keep(Tween::SetLoops(loops, type)); }
    Sequence SetDelay(float seconds) const { return Keep(Tween::SetDelay(seconds)); }
    Sequence SetUpdate(bool ignoreTimeScale) const { return Keep(Tween::SetUpdate(ignoreTimeScale)); }
    Sequence SetId(std::string_view id) const { return Keep(Tween::SetId(id)); }
    Sequence SetId(int id) const { return Keep(Tween::SetId(id)); }
    Sequence SetTarget(const Object& target) const { return Keep(Tween::SetTarget(target)); }
    Sequence OnStart(std::function<void()> fn) const { return Keep(Tween::OnStart(std::move(fn))); }
    Sequence OnUpdate(std::function<void()> fn) const { return Keep(Tween::OnUpdate(std::move(fn))); }
    Sequence OnComplete(std::function<void()> fn) const { return Keep(Tween::OnComplete(std::move(fn))); }
    Sequence OnKill(std::function<void()> fn) const { return Keep(Tween::OnKill(std::move(fn))); }

private:
    friend class TweenModule;
    explicit Sequence(const Tween& t) : Tween(t) {}
    Sequence Keep(const Tween&) const { return *this; }
};

}  // namespace engine
