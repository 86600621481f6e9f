/*
 * Forwards sequence-building calls to the current tween module, which holds the actual state; a
 * Sequence serves as a handle to it. Each builder returns the same handle so calls can be chained,
 * and does nothing when no module is running.
 */
#include "platform/tween/Sequence.h"

#include "platform/engine/Debug.h"
#include "platform/tween/TweenModule.h"

namespace engine {

Sequence Sequence::Create() {
    TweenModule* m = TweenModule::Current();
    if (!m) {
        Debug::LogError("Sequence: no tween module is running");
        return {};
    }
    return Sequence(m->New(tween_detail::Kind::Sequence, tween_detail::Prop::None, 0));
}

Sequence Sequence::Append(const Tween& tween) const {
    if (TweenModule* m = TweenModule::Current()) {
        // The sequence's current duration is the start position, so the tween begins where the
        // sequence now ends.
        if (const auto* d = m->Resolve(*this)) m->AddToSequence(*this, tween, d->duration, false);
    }
    return *this;
}

Sequence Sequence::Join(const Tween& tween) const {
    if (TweenModule* m = TweenModule::Current()) m->AddToSequence(*this, tween, 0, true);
    return *this;
}

Sequence Sequence::Insert(float atSeconds, const Tween& tween) const {
    // Negative and NaN positions become 0.
    if (TweenModule* m = TweenModule::Current()) m->AddToSequence(*this, tween, atSeconds > 0 ? atSeconds : 0.0, false);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (TweenModule* m = TweenModule::Current()) {
        auto* d = m->Resolve(*this);
        // A gap only lengthens the sequence: with duration 2, adding 0.5 makes the next Append
        // start at 2.5. Started or nested sequences are left unchanged.
        if (d && d->kind == tween_detail::Kind::Sequence && !d->started && !d->nested && seconds > 0) d->duration += seconds;
    }
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
    if (TweenModule* m = TweenModule::Current(); m && seconds > 0) m->ShiftSequence(*this, seconds);
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> fn) const {
    if (TweenModule* m = TweenModule::Current()) {
        // Placed at the current end, so later Appends do not move it.
        if (const auto* d = m->Resolve(*this)) m->AddCallbackToSequence(*this, std::move(fn), d->duration);
    }
    return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> fn) const {
    if (TweenModule* m = TweenModule::Current()) m->AddCallbackToSequence(*this, std::move(fn), atSeconds > 0 ? atSeconds : 0.0);
    return *this;
}

}  // namespace engine
