/*
 * Runs a pool of tweens addressed by slot and generation. Once per frame OnDelayedCalls takes each
 * top-level tween through its delay, Begin, RenderAt and, at the end, Finish; a sequence renders
 * its children itself from its own timeline position. Callbacks and setters may kill the very
 * tween being processed, so the code compares a saved generation after running them and stops when
 * it no longer matches. Retiring only marks a slot and queues it; Collect later resets it and
 * returns it to the free list.
 */
#include "platform/tween/TweenModule.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace engine {

using tween_detail::Kind;
using tween_detail::Phase;
using tween_detail::Prop;
using tween_detail::SequenceEntry;
using tween_detail::Values;

namespace {

// The module of the current engine, looked up once per engine.
const Engine* cachedEngine = nullptr;
TweenModule* cachedModule = nullptr;
// Unique across modules, so a handle kept from an earlier engine never names a new tween.
uint64_t nextGeneration = 1;
// Float frame times summed up drift by far less than this; it lets a 0.5 s call fire on frame 30.
constexpr double kEpsilon = 1e-5;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct LoopPoint {
    int index;    // which loop
    double frac;  // progress in that loop, 0..1
};

// Splits a local time into loop and progress. With duration 2 and 3 loops, 5 s gives q = 2.5, so
// loop 2 at 0.5. At 6 s the result is loop 2 at 1.0, not loop 3 at 0, so a finished tween rests on
// its end. A zero duration counts as already at the end of its last loop.
LoopPoint Locate(double duration, int loops, double local) {
    if (duration <= 0) return {loops > 0 ? loops - 1 : 0, 1.0};
    if (loops > 0 && local >= duration * loops) return {loops - 1, 1.0};
    const double q = local / duration;
    const double n = std::floor(q);
    return {static_cast<int>(n), std::clamp(q - n, 0.0, 1.0)};
}

// Depends on its arguments alone, so a shake finds the same random points again on every frame
// without storing them.
uint32_t Hash(uint32_t seed, uint32_t a, uint32_t b) {
    uint32_t h = seed ^ (a * 0x9E3779B1u) ^ (b * 0x85EBCA77u);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// In [-1, 1].
float Noise(uint32_t seed, uint32_t point, uint32_t axis) {
    // The shift leaves 24 bits, which a float holds exactly; dividing by 2^23 gives 0 to just
    // under 2, and subtracting 1 centres the range on zero.
    return static_cast<float>(Hash(seed, point, axis) >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

// Punch: a decaying oscillation that starts and ends at zero; the swings against the punch are
// scaled by elasticity.
float PunchWave(float t, int vibrato, float elasticity) {
    // Vibrato counts half swings: 10 gives 5 full cycles over the tween. Zero or a negative count
    // is treated as 1.
    const float cycles = 0.5f * static_cast<float>(std::max(1, vibrato));
    const float s = std::sin(2.0f * kPi * cycles * t);
    // The factor 1 - t makes the last value zero at t = 1. Elasticity 0 removes the negative
    // swings, 1 keeps them at full size.
    return (1.0f - t) * (s < 0 ? s * std::clamp(elasticity, 0.0f, 1.0f) : s);
}

// Shake: straight moves between random points whose spread shrinks to zero at the end.
float ShakeOffset(const tween_detail::TweenData& d, float t, uint32_t axis) {
    // The first and last points are fixed at zero, so at least two segments are needed for one
    // random point between them.
    const int points = std::max(2, d.vibrato);
    const float x = t * static_cast<float>(points);
    // At t = 1 x equals points; the limit keeps k on the last segment, where f = 1 yields the zero
    // end point. With 10 points, t = 0.25 gives x = 2.5, halfway between points 2 and 3, whose
    // spreads are 0.8 and 0.7.
    const int k = std::min(points - 1, static_cast<int>(x));
    const float f = x - static_cast<float>(k);
    const auto at = [&](int i) {
        if (i <= 0 || i >= points) return 0.0f;
        const float decay = 1.0f - static_cast<float>(i) / static_cast<float>(points);
        return Noise(d.seed, static_cast<uint32_t>(i), axis) * decay;
    };
    // An axis whose strength is zero stays at its start value.
    return (at(k) + (at(k + 1) - at(k)) * f) * d.input.v[axis];
}

bool IsPunch(Prop p) { return p == Prop::PunchPosition || p == Prop::PunchScale || p == Prop::PunchRotation; }
bool IsShake(Prop p) { return p == Prop::ShakePosition || p == Prop::ShakeScale || p == Prop::ShakeRotation; }

}  // namespace

TweenModule::TweenModule(int capacity) {
    // The minimum also gives New a nonzero pool size to double.
    Grow(static_cast<std::size_t>(std::max(capacity, 16)));
    cachedEngine = nullptr;
    cachedModule = nullptr;
}

TweenModule::~TweenModule() {
    // A later engine may live at the same address: forget the lookup.
    cachedEngine = nullptr;
    cachedModule = nullptr;
}

// Returns null when no engine is running. A failed module lookup is not kept: the null pointer
// makes the next call ask the engine again.
TweenModule* TweenModule::Current() {
    Engine* e = Engine::TryCurrent();
    if (!e) return nullptr;
    if (e != cachedEngine || !cachedModule) {
        cachedEngine = e;
        cachedModule = e->GetModule<TweenModule>();
    }
    return cachedModule;
}

void TweenModule::Grow(std::size_t count) {
    if (count <= slots_.size()) return;
    const std::size_t old = slots_.size();
    slots_.reserve(count);
    // Each tween is allocated separately, so a Data reference held across a callback stays valid
    // when that callback creates tweens and the slot vector reallocates.
    for (std::size_t i = old; i < count; ++i) slots_.push_back(std::make_unique<Data>());
    free_.reserve(count);
    for (std::size_t i = count; i-- > old;) free_.push_back(static_cast<uint32_t>(i));  // lowest first
    order_.reserve(count);
    retired_.reserve(count);
}

// The pool never shrinks; a count at or below the present size changes nothing.
void TweenModule::SetCapacity(int tweens) { Grow(static_cast<std::size_t>(std::max(0, tweens))); }

// The range check comes first because a handle may stem from an earlier engine whose pool was
// larger. The generation then rejects a handle whose slot now holds another tween.
tween_detail::TweenData* TweenModule::Resolve(const Tween& handle) {
    if (handle.slot() >= slots_.size()) return nullptr;
    Data& d = *slots_[handle.slot()];
    return Alive(d, handle.generation()) ? &d : nullptr;
}

const tween_detail::TweenData* TweenModule::Resolve(const Tween& handle) const {
    if (handle.slot() >= slots_.size()) return nullptr;
    const Data& d = *slots_[handle.slot()];
    return Alive(d, handle.generation()) ? &d : nullptr;
}

// Takes a free slot, which still has default field values, and sets only what differs. A NaN,
// infinite or negative duration becomes 0, so the tween ends on the first frame it plays.
Tween TweenModule::New(Kind kind, Prop prop, float duration) {
    if (free_.empty()) Grow(slots_.size() * 2);
    const uint32_t slot = free_.back();
    free_.pop_back();
    Data& d = *slots_[slot];
    d.generation = nextGeneration++;
    d.live = true;
    d.kind = kind;
    d.prop = prop;
    d.duration = std::isfinite(duration) && duration > 0 ? duration : 0.0f;
    // Punch and shake carry their own decay in the wave, so the default ease is not laid on top of
    // it.
    d.ease = (IsPunch(prop) || IsShake(prop)) ? Ease::Linear : defaultEase_;
    d.createdFrame = Time::frameCount();
    order_.push_back(slot);
    return Tween(slot, d.generation);
}

// Excludes the delay. Endless loops give infinity, which the end test in Advance can never reach.
double TweenModule::TotalDuration(const Data& d) const {
    if (d.loops < 0) return kInfinity;
    return static_cast<double>(d.duration) * d.loops;
}

// A tween without a target counts as alive. An owner that is being destroyed already counts as
// dead, though its handle still resolves.
bool TweenModule::TargetAlive(const Data& d) const {
    if (!d.hasTarget) return true;
    if (!d.target.alive()) return false;
    const GameObject* owner = d.targetObject.get();
    return !owner || !owner->destroying();
}

// Callers that go on using a tween afterwards must check Alive first, as the function may have
// killed it.
void TweenModule::Call(const std::function<void()>& fn) {
    const BusyScope busy(*this);
    fn();
}

void TweenModule::OnDelayedCalls() {
    const BusyScope busy(*this);
    // Tweens made during this pass start next frame; their time begins now.
    const std::size_t n = order_.size();
    // Indexing is needed here: a callback that creates a tween appends to order_ and may move its
    // storage.
    for (std::size_t i = 0; i < n; ++i) Advance(order_[i]);
}

// Moves one top-level tween forward by a frame. Nested tweens are left to their sequence, and
// paused ones keep both their delay and their elapsed time.
void TweenModule::Advance(uint32_t slot) {
    Data& d = *slots_[slot];
    if (!d.live || d.nested || d.paused) return;
    if (d.createdFrame == Time::frameCount()) return;
    if (!TargetAlive(d)) {
        RetireSilently(slot);
        return;
    }
    // Kept as a copy because the field in the slot could change; comparing the slot with itself
    // would prove nothing.
    const uint64_t gen = d.generation;
    double dt = d.ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Instant mode: a tween that ends gets there on its first frame; an endless loop keeps its pace.
    if (Time::instant() && std::isfinite(TotalDuration(d))) dt = d.delay + TotalDuration(d);
    if (d.delayElapsed < d.delay) {
        d.delayElapsed += dt;
        if (d.delayElapsed + kEpsilon < d.delay) return;
        // Time beyond the delay counts towards play. With a 0.5 s delay, 0.49 s already waited and
        // a 0.02 s frame, the first step is 0.01 s. The max covers a delay accepted slightly early
        // by the tolerance.
        dt = std::max(0.0, d.delayElapsed - d.delay);
        d.delayElapsed = d.delay;
    }
    if (!d.started) {
        Begin(d);
        if (!Alive(d, gen)) return;
    }
    d.elapsed += dt;
    const double total = TotalDuration(d);
    const bool done = d.elapsed + kEpsilon >= total;
    // Snapping to the exact total makes the last render land on the end value instead of just
    // before or past it.
    if (done) d.elapsed = total;
    if (!RenderAt(d, gen, d.elapsed)) return;
    if (d.onUpdate) {
        Call(d.onUpdate);
        if (!Alive(d, gen)) return;
    }
    if (done) Finish(slot, gen);
}

// Reads the start value at the moment of starting, so the tween picks up whatever earlier tweens
// or code left there. Single-axis and rotation properties use only v[0]. If the transform is gone,
// the values stay zero and Apply writes nothing.
void TweenModule::Begin(Data& d) {
    d.started = true;
    if (d.kind == Kind::Tweener) {
        Values s;
        const Transform* tr = d.transform.get();
        const auto put = [&](Vector3 v) { s.v[0] = v.x, s.v[1] = v.y, s.v[2] = v.z; };
        if (tr) {
            switch (d.prop) {
                case Prop::Position: put(tr->position()); break;
                case Prop::PositionX: s.v[0] = tr->position().x; break;
                case Prop::PositionY: s.v[0] = tr->position().y; break;
                case Prop::LocalPosition:
                case Prop::PunchPosition:
                case Prop::ShakePosition: put(tr->localPosition()); break;
                case Prop::LocalPositionX: s.v[0] = tr->localPosition().x; break;
                case Prop::LocalPositionY: s.v[0] = tr->localPosition().y; break;
                case Prop::Scale:
                case Prop::PunchScale:
                case Prop::ShakeScale: put(tr->localScale()); break;
                case Prop::RotateZ: s.v[0] = tr->eulerZ(); break;
                case Prop::LocalRotateZ:
                case Prop::PunchRotation:
                case Prop::ShakeRotation: s.v[0] = tr->localEulerZ(); break;
                default: break;
            }
        }
        if (d.prop == Prop::Custom && d.getter) s = d.getter();
        d.start = s;
        if (d.prop == Prop::None || IsPunch(d.prop) || IsShake(d.prop)) {
            // For these the input is a strength, not a destination: they swing around the start
            // and return to it.
            d.end = s;
        } else {
            // From a start of 3, an input of 2 ends at 5 when relative and at 2 otherwise.
            for (int k = 0; k < 4; ++k) d.end.v[k] = d.relative ? s.v[k] + d.input.v[k] : d.input.v[k];
        }
    }
    // Runs after start and end are fixed, so moving the object in this callback does not change
    // the tween's path.
    if (d.onStart) Call(d.onStart);
}

// Returns false when the tween died while rendering, for example through its own setter; the
// caller must then stop touching it.
bool TweenModule::RenderAt(Data& d, uint64_t gen, double local) {
    if (d.kind == Kind::Sequence) return AdvanceSequence(d, gen, local);
    Render(d, local);
    return Alive(d, gen);
}

void TweenModule::Render(Data& d, double local) {
    if (d.prop == Prop::None) return;
    const LoopPoint at = Locate(d.duration, d.loops, local);
    double frac = at.frac;
    // Loops 1, 3 and so on run backwards: progress 0.25 is read as 0.75. A yoyo tween with two
    // loops therefore ends on its start value.
    if (d.loopType == LoopType::Yoyo && (at.index & 1)) frac = 1.0 - frac;
    const float f = static_cast<float>(frac);
    // Maps progress onto the curve's own time span: with keys from 1 to 3, half way reads the
    // curve at 2.
    const float eased = d.curve ? d.curve->Evaluate(d.curve->firstTime() + f * d.curve->duration())
                                : Evaluate(d.ease, f, d.overshoot);
    Values out;
    if (IsPunch(d.prop)) {
        const float w = PunchWave(eased, d.vibrato, d.elasticity);
        for (int k = 0; k < 4; ++k) out.v[k] = d.start.v[k] + d.input.v[k] * w;
    } else if (IsShake(d.prop)) {
        for (int k = 0; k < 4; ++k) out.v[k] = d.start.v[k] + ShakeOffset(d, eased, static_cast<uint32_t>(k));
    } else {
        // Moves the whole range by one step per finished loop. From 0 to 10, loop 2 runs from 20
        // to 30, so an eased 0.5 gives 25.
        const float shift = d.loopType == LoopType::Incremental ? static_cast<float>(at.index) : 0.0f;
        for (int k = 0; k < 4; ++k) {
            const float step = d.end.v[k] - d.start.v[k];
            const float a = d.start.v[k] + step * shift;
            const float b = d.end.v[k] + step * shift;
            // Exact ends: a finished tween sits on its end value, a rewound one on its start.
            out.v[k] = eased == 0.0f ? a : (eased == 1.0f ? b : a + (b - a) * eased);
        }
    }
    Apply(d, out);
}

// Writes the values to the setter or the transform. Single-axis cases read the current vector and
// replace one component, so separate X and Y tweens can run on the same object together.
void TweenModule::Apply(Data& d, const Values& v) {
    if (d.prop == Prop::Custom) {
        if (d.setter) {
            const BusyScope busy(*this);
            d.setter(v);
        }
        return;
    }
    Transform* tr = d.transform.get();
    // The transform may have been destroyed since the start; there is nothing left to write to.
    if (!tr) return;
    const Vector3 v3{v.v[0], v.v[1], v.v[2]};
    switch (d.prop) {
        case Prop::Position: tr->SetPosition(v3); break;
        case Prop::PositionX: {
            Vector3 p = tr->position();
            p.x = v.v[0];
            tr->SetPosition(p);
            break;
        }
        case Prop::PositionY: {
            Vector3 p = tr->position();
            p.y = v.v[0];
            tr->SetPosition(p);
            break;
        }
        case Prop::LocalPosition:
        case Prop::PunchPosition:
        case Prop::ShakePosition: tr->SetLocalPosition(v3); break;
        case Prop::LocalPositionX: {
            Vector3 p = tr->localPosition();
            p.x = v.v[0];
            tr->SetLocalPosition(p);
            break;
        }
        case Prop::LocalPositionY: {
            Vector3 p = tr->localPosition();
            p.y = v.v[0];
            tr->SetLocalPosition(p);
            break;
        }
        case Prop::Scale:
        case Prop::PunchScale:
        case Prop::ShakeScale: tr->SetLocalScale(v3); break;
        case Prop::RotateZ: tr->SetEulerZ(v.v[0]); break;
        case Prop::LocalRotateZ:
        case Prop::PunchRotation:
        case Prop::ShakeRotation: tr->SetLocalEulerZ(v.v[0]); break;
        default: break;
    }
}

// Turns elapsed time into timeline moves. Each loop boundary crossed since the last call is played
// out one by one, so that children reach their ends and callbacks are not skipped by a frame that
// spans it. Returns false once the sequence itself has been killed.
bool TweenModule::AdvanceSequence(Data& seq, uint64_t gen, double local) {
    const double dur = seq.duration;
    // With no length there are no loops to locate; a single move to 0 fires the callbacks placed
    // there.
    if (dur <= 0) return GotoSequence(seq, gen, 0.0, true);
    const LoopPoint at = Locate(dur, seq.loops, local);
    if (at.index < seq.lastLoop) seq.lastLoop = at.index;  // rewound by an enclosing sequence
    // Very short loops under a long frame: only the last two boundaries are played out.
    if (at.index - seq.lastLoop > 2) seq.lastLoop = at.index - 2;
    // Locate never reports an index past the last loop of a finite sequence, so the final loop is
    // not rewound and the children stay at their ends.
    while (seq.lastLoop < at.index) {
        const bool forward = !(seq.loopType == LoopType::Yoyo && (seq.lastLoop & 1));
        if (!GotoSequence(seq, gen, forward ? dur : 0.0, forward)) return false;
        ++seq.lastLoop;
        if (seq.loopType != LoopType::Yoyo) {
            // Going backwards restores the children's start values without firing callbacks. A
            // yoyo sequence needs no such rewind, since its next loop begins where this one
            // stopped.
            if (!GotoSequence(seq, gen, 0.0, false)) return false;
            seq.position = -1;  // callbacks at the very start fire again
        }
    }
    const bool backLoop = seq.loopType == LoopType::Yoyo && (at.index & 1);
    // With a length of 4, a quarter of the way through a backward loop is position 3.
    const double position = backLoop ? (1.0 - at.frac) * dur : at.frac * dur;
    return GotoSequence(seq, gen, position, position >= seq.position);
}

// Moves the whole timeline to one position. Backward moves visit the entries in reverse, so where
// several children write the same property, the earliest added one has the last word and its start
// value is what remains. The entry list cannot grow meanwhile, because additions to a started
// sequence are refused.
bool TweenModule::GotoSequence(Data& seq, uint64_t gen, double position, bool forward) {
    const std::size_t n = seq.entries.size();
    const double from = seq.position;
    for (std::size_t k = 0; k < n; ++k) {
        SequenceEntry& e = seq.entries[forward ? k : n - 1 - k];
        if (e.callback) {
            // Callbacks fire only on forward moves, for times after the previous position up to
            // the new one. The initial -1 lets a callback at 0 qualify.
            if (forward && e.begin > from && e.begin <= position + kEpsilon) {
                Call(e.callback);
                if (!Alive(seq, gen)) return false;
            }
            continue;
        }
        RenderChild(e, position, forward);
        if (!Alive(seq, gen)) return false;
    }
    seq.position = position;
    return true;
}

// Places one child according to where the timeline stands relative to its span. A child is not
// retired when it reaches its end, so that a looping or yoyo sequence can play it again.
void TweenModule::RenderChild(SequenceEntry& e, double position, bool forward) {
    Data& c = *slots_[e.slot];
    if (!Alive(c, e.generation)) return;
    if (!TargetAlive(c)) {
        RetireSilently(e.slot);
        return;
    }
    const Phase phase = position < e.begin ? Phase::Before : (position + kEpsilon >= e.end ? Phase::After : Phase::Within);
    const Phase previous = e.phase;
    e.phase = phase;
    if (phase == Phase::Before) {
        // Going back before its begin puts a child that has played on its start value. One that
        // has not started is left alone, so it writes nothing ahead of its time.
        if (previous != Phase::Before && c.started) {
            c.elapsed = 0;
            RenderAt(c, e.generation, 0.0);
        }
        return;
    }
    // A child already finished stops writing, which leaves the property free for a later child.
    if (phase == Phase::After && previous == Phase::After) return;
    // Since started stays set, replays reuse the start value captured the first time and OnStart
    // does not run again.
    if (!c.started) {
        Begin(c);
        if (!Alive(c, e.generation)) return;
    }
    // Past the end, the full length is used rather than the overshoot, so a child skipped over by
    // one long frame still lands on its end value.
    const double local = phase == Phase::After ? e.end - e.begin : position - e.begin;
    c.elapsed = local;
    if (!RenderAt(c, e.generation, local)) return;
    if (c.onUpdate) {
        Call(c.onUpdate);
        if (!Alive(c, e.generation)) return;
    }
    if (phase == Phase::After && forward && c.onComplete) Call(c.onComplete);
}

// Runs OnComplete, then retires with OnKill. When OnComplete kills the tween itself, that kill has
// already retired it, and false is returned.
bool TweenModule::Finish(uint32_t slot, uint64_t gen) {
    Data& d = *slots_[slot];
    if (d.onComplete) {
        Call(d.onComplete);
        if (!Alive(d, gen)) return false;
    }
    Retire(d, slot, true);
    return true;
}

void TweenModule::Retire(Data& d, uint32_t slot, bool callOnKill) {
    if (!d.live) return;
    const BusyScope busy(*this);
    // Cleared before any callback runs, so the handle is inactive inside OnKill and a second kill
    // from there does nothing.
    d.live = false;
    retired_.push_back(slot);
    if (d.kind == Kind::Sequence) {
        for (const SequenceEntry& e : d.entries) {
            if (e.callback) continue;
            // Children end with their sequence but without their own OnKill; those killed earlier
            // fail the generation test.
            if (Alive(*slots_[e.slot], e.generation)) RetireSilently(e.slot);
        }
    }
    if (callOnKill && d.onKill) Call(d.onKill);
}

// Ends a tween with neither OnComplete nor OnKill, as when its target is gone or its scene is
// unloading.
void TweenModule::RetireSilently(uint32_t slot) { Retire(*slots_[slot], slot, false); }

// Removes dead and nested tweens from the update order, then empties the retired slots for reuse.
// Needs to run when no caller still holds a reference into those slots.
void TweenModule::Collect() {
    if (retired_.empty() && !orderDirty_) return;
    ++busy_;  // releasing a slot runs the destructors of its callbacks' captures
    std::erase_if(order_, [this](uint32_t s) { return !slots_[s]->live || slots_[s]->nested; });
    orderDirty_ = false;
    // The queue is read afresh each round, because destructors run here may retire more tweens.
    while (!retired_.empty()) {
        const uint32_t slot = retired_.back();
        retired_.pop_back();
        // Moving the data out first means the slot is already reset and on the free list when the
        // captured objects are destroyed at the end of this round.
        Data released = std::move(*slots_[slot]);
        *slots_[slot] = Data{};
        free_.push_back(slot);
    }
    --busy_;
}

void TweenModule::Kill(const Tween& handle, bool complete) {
    const BusyScope busy(*this);
    Data* d = Resolve(handle);
    if (!d) return;
    if (complete) {
        CompleteNow(handle.slot(), handle.generation());
        if (!Alive(*d, handle.generation())) return;
    }
    Retire(*d, handle.slot(), true);
}

void TweenModule::Complete(const Tween& handle) {
    const BusyScope busy(*this);
    if (Resolve(handle)) CompleteNow(handle.slot(), handle.generation());
}

// Jumps to the end of the last loop, with the callbacks in their usual order. A tween still
// waiting skips its delay and is started first, so its start and end values exist and OnStart
// runs.
void TweenModule::CompleteNow(uint32_t slot, uint64_t gen) {
    Data& d = *slots_[slot];
    if (!Alive(d, gen)) return;
    if (!d.started) {
        d.delayElapsed = d.delay;
        Begin(d);
        if (!Alive(d, gen)) return;
    }
    if (d.loops < 0) {
        // Endless: finish the loop in progress.
        d.loops = d.duration > 0 ? static_cast<int>(std::floor(d.elapsed / d.duration)) + 1 : 1;
    }
    d.elapsed = TotalDuration(d);
    if (!RenderAt(d, gen, d.elapsed)) return;
    if (d.onUpdate) {
        Call(d.onUpdate);
        if (!Alive(d, gen)) return;
    }
    Finish(slot, gen);
}

// Collects the matches before killing any, because callbacks may create or kill tweens during the
// walk. Generations only rise, so sorting by them gives creation order. A match already ended by
// an earlier callback, or along with its sequence, is skipped and not counted.
template <class Pred>
int TweenModule::KillWhere(Pred pred, bool complete) {
    const BusyScope busy(*this);
    // In creation order, so their callbacks run in a known order.
    std::vector<std::pair<uint64_t, uint32_t>> matches;
    for (uint32_t s = 0; s < slots_.size(); ++s) {
        const Data& d = *slots_[s];
        if (d.live && pred(d)) matches.emplace_back(d.generation, s);
    }
    std::sort(matches.begin(), matches.end());
    int count = 0;
    for (const auto& [gen, slot] : matches) {
        Data& d = *slots_[slot];
        if (!Alive(d, gen)) continue;
        ++count;
        if (complete) {
            CompleteNow(slot, gen);
            if (!Alive(d, gen)) continue;
        }
        Retire(d, slot, true);
    }
    return count;
}

namespace {
// A tween is bound to `target` when it names it, or when `target` is the object that owns the
// transform or component it names.
struct TargetMatch {
    explicit TargetMatch(const Object& target)
        : object(&target), owner(dynamic_cast<const GameObject*>(&target)), isObject(owner.alive()) {}
    bool operator()(const tween_detail::TweenData& d) const {
        return d.hasTarget && (d.target == object || (isObject && d.targetObject == owner));
    }
    Handle<Object> object;
    Handle<GameObject> owner;
    // False when the target is not a GameObject. The owner handle is then empty and must not be
    // compared with tweens that have no owner object either.
    bool isObject;
};
}  // namespace

int TweenModule::Kill(const Object& target, bool complete) { return KillWhere(TargetMatch(target), complete); }

int TweenModule::Kill(std::string_view id, bool complete) {
    // Tweens that were given no string id never match.
    return KillWhere([&](const Data& d) { return !d.id.empty() && d.id == id; }, complete);
}

int TweenModule::Kill(int id, bool complete) {
    // The separate flag tells an id of 0 from no id at all.
    return KillWhere([&](const Data& d) { return d.hasIntId && d.intId == id; }, complete);
}

int TweenModule::KillAll(bool complete) {
    // Children are left out because they end with the sequence that drives them.
    return KillWhere([](const Data& d) { return !d.nested; }, complete);
}

// Scans all slots, not the update order, so it also finds children of sequences, as well as paused
// and waiting tweens.
bool TweenModule::IsTweening(const Object& target) const {
    const TargetMatch match(target);
    return std::any_of(slots_.begin(), slots_.end(), [&](const auto& d) { return d->live && match(*d); });
}

// A sequence counts as one, whatever it contains. The tests are needed because order_ keeps
// retired and newly nested slots until the next Collect.
int TweenModule::ActiveCount() const {
    return static_cast<int>(std::count_if(order_.begin(), order_.end(), [this](uint32_t s) {
        return slots_[s]->live && !slots_[s]->nested;
    }));
}

// Ends every top-level tween not bound to a persistent object, including those with no target, and
// runs none of their callbacks. Children share the fate of their sequence.
void TweenModule::OnSceneUnloading() {
    const BusyScope busy(*this);
    const std::size_t n = order_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const uint32_t slot = order_[i];
        const Data& d = *slots_[slot];
        if (!d.live || d.nested) continue;
        const GameObject* owner = d.hasTarget && d.target.alive() ? d.targetObject.get() : nullptr;
        if (owner && owner->persistent()) continue;
        RetireSilently(slot);
    }
}

// Hands the child over to the sequence. Inserted at 1 with a delay of 0.5, a length of 2 and 3
// loops, it spans 1.5 to 7.5. Refusing nested tweens on either side also keeps sequences from
// containing each other in a circle.
bool TweenModule::AddToSequence(const Sequence& seq, const Tween& child, double at, bool join) {
    Data* s = Resolve(seq);
    Data* c = Resolve(child);
    if (!s || s->kind != Kind::Sequence || !c || c == s) return false;
    if (s->started || s->nested || c->started || c->nested) {
        Debug::LogWarning("Sequence: a tween can join a sequence only before either of them has started");
        return false;
    }
    // An endless child would give the timeline an infinite length.
    if (c->loops < 0) c->loops = 1;
    const double insert = join ? s->lastInsert : at;
    SequenceEntry e;
    e.slot = child.slot();
    e.generation = child.generation();
    e.begin = insert + c->delay;
    e.end = e.begin + TotalDuration(*c);
    s->entries.push_back(std::move(e));
    // Stored without the child's delay, so a joined tween lines up with the insertion point and
    // adds only its own delay.
    s->lastInsert = insert;
    s->duration = std::max(s->duration, static_cast<float>(s->entries.back().end));
    c->nested = true;
    // The child still sits in order_; this flag makes the next Collect drop it.
    orderDirty_ = true;
    return true;
}

// Leaves lastInsert alone, so a Join after a callback still lines up with the last tween. A
// callback placed past the last tween lengthens the timeline.
bool TweenModule::AddCallbackToSequence(const Sequence& seq, std::function<void()> fn, double at) {
    Data* s = Resolve(seq);
    if (!s || s->kind != Kind::Sequence || !fn) return false;
    if (s->started || s->nested) {
        Debug::LogWarning("Sequence: callbacks can be added only before the sequence has started or joined another");
        return false;
    }
    SequenceEntry e;
    e.callback = std::move(fn);
    e.begin = e.end = at;
    s->entries.push_back(std::move(e));
    s->duration = std::max(s->duration, static_cast<float>(at));
    return true;
}

// Makes room at the front: shifting by 1 turns an entry from 0 to 2 into one from 1 to 3. The last
// insertion point moves too, so a later Join still meets its partner.
bool TweenModule::ShiftSequence(const Sequence& seq, double by) {
    Data* s = Resolve(seq);
    if (!s || s->kind != Kind::Sequence || s->started || s->nested) return false;
    for (SequenceEntry& e : s->entries) {
        e.begin += by;
        e.end += by;
    }
    s->lastInsert += by;
    s->duration += static_cast<float>(by);
    return true;
}

}  // namespace engine
