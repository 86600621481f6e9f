/*
 * Runs coroutines as timed routines. Starting one gives its frame to an Entry and resumes it up to
 * its first co_await, which leaves a RoutineWait in the promise. Each phase call then walks the
 * entries in starting order, asks Ready about that wait and resumes those that pass. Stopping or
 * finishing only marks an entry dead; Compact frees it at the end of a phase pass, when no body is
 * running. Waits and handles refer to routines by id, so they stay harmless after the entry is
 * gone.
 */
#include "platform/engine/Routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {
RoutineScheduler* current = nullptr;
}

// Owns the coroutine frame of a started routine. The frame may be destroyed only while it is
// suspended, which is why Compact leaves running entries alone.
struct RoutineScheduler::Entry {
    uint64_t id = 0;
    Routine::handle_type handle;
    Handle<Component> owner;
    bool owned = false;
    bool dead = false;
    bool running = false;
    // The frame number of the last resume; Ready refuses to resume again until a later frame.
    uint64_t frameSet = 0;
    ~Entry() {
        if (handle) handle.destroy();
    }
};

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown only to learn its type. The exception ends here, so the coroutine goes on to
        // its final suspend and counts as finished, and a routine waiting for it continues.
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("routine failed: ") + e.what());
    } catch (...) {
        Debug::LogError("routine failed with an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // A routine still held here was never handed to the scheduler, so its frame must be freed
        // before the handle is replaced.
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

BasicWait<WaitKind::Seconds> WaitForSeconds(float seconds) {
    RoutineWait w;
    w.kind = WaitKind::Seconds;
    // The deadline is fixed when the function is called, not when the result is awaited: called at
    // time 2.0 with 0.5 seconds, it stores 2.5.
    w.until = static_cast<double>(Time::time()) + seconds;
    return {std::move(w)};
}
BasicWait<WaitKind::RealSeconds> WaitForSecondsRealtime(float seconds) {
    RoutineWait w;
    w.kind = WaitKind::RealSeconds;
    w.until = static_cast<double>(Time::unscaledTime()) + seconds;
    return {std::move(w)};
}
namespace {
RoutineWait Kind(WaitKind k) {
    RoutineWait w;
    w.kind = k;
    return w;
}
}  // namespace
BasicWait<WaitKind::NextFrame> NextFrame() { return {Kind(WaitKind::NextFrame)}; }
BasicWait<WaitKind::EndOfFrame> WaitForEndOfFrame() { return {Kind(WaitKind::EndOfFrame)}; }
BasicWait<WaitKind::FixedUpdate> WaitForFixedUpdate() { return {Kind(WaitKind::FixedUpdate)}; }
BasicWait<WaitKind::Until> WaitUntil(std::function<bool()> condition) {
    RoutineWait w;
    w.kind = WaitKind::Until;
    w.condition = std::move(condition);
    return {std::move(w)};
}
BasicWait<WaitKind::While> WaitWhile(std::function<bool()> condition) {
    RoutineWait w;
    w.kind = WaitKind::While;
    w.condition = std::move(condition);
    return {std::move(w)};
}
BasicWait<WaitKind::Polled> Poll(const CustomYieldInstruction& instruction) {
    RoutineWait w;
    w.kind = WaitKind::Polled;
    w.polled = &instruction;
    return {std::move(w)};
}
BasicWait<WaitKind::Polled> Poll(std::shared_ptr<const CustomYieldInstruction> instruction) {
    RoutineWait w;
    w.kind = WaitKind::Polled;
    // The raw pointer must be read before the move empties the shared one. polledOwned then keeps
    // the instruction alive for as long as the wait is stored.
    w.polled = instruction.get();
    w.polledOwned = std::move(instruction);
    return {std::move(w)};
}

bool Routine::Awaiter::await_suspend(handle_type caller) {
    RoutineScheduler* s = RoutineScheduler::Current();
    if (!s || !routine->valid()) return false;  // nothing to wait for: carry on
    // release() hands the frame to the scheduler, so the Routine object no longer destroys it. The
    // child runs to its first wait inside this call, and even if it finishes there the caller
    // stays suspended until a later frame.
    const RoutineHandle child = s->StartChild(routine->release(), caller.promise().id);
    RoutineWait w;
    w.kind = WaitKind::Routine;
    w.routineId = child.id();
    caller.promise().wait = std::move(w);
    return true;
}

bool RoutineHandle::running() const {
    RoutineScheduler* s = RoutineScheduler::Current();
    return s && s->Running(id_);
}

bool RoutineHandle::Awaiter::await_suspend(Routine::handle_type caller) {
    RoutineWait w;
    w.kind = WaitKind::Routine;
    // An id that is unknown or already finished is not running, so such a wait ends at the next
    // frame's check. That includes the 0 of a default handle, as ids start at 1.
    w.routineId = id;
    caller.promise().wait = std::move(w);
    return true;
}

RoutineScheduler::RoutineScheduler() { current = this; }
RoutineScheduler::~RoutineScheduler() {
    // Emptied first, because destroying the frames runs the destructors of their locals; a lookup
    // made from there finds nothing instead of a freed entry.
    index_.clear();
    entries_.clear();
    if (current == this) current = nullptr;
}
RoutineScheduler* RoutineScheduler::Current() { return current; }

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
    const auto it = index_.find(id);
    return it == index_.end() ? nullptr : it->second;
}

RoutineHandle RoutineScheduler::Start(Routine routine, const Component* owner) {
    if (!routine.valid()) return {};
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->handle = routine.release();
    e->handle.promise().id = e->id;
    e->owner = Handle<Component>(owner);
    // Recorded separately because a handle whose owner has been destroyed also reads as none. This
    // flag tells a routine that lost its owner from one that never had one.
    e->owned = owner != nullptr;
    Entry* raw = e.get();
    // The index keeps plain pointers. They stay valid when entries_ grows, since each entry is
    // allocated on its own.
    index_.emplace(raw->id, raw);
    entries_.push_back(std::move(e));
    Resume(*raw);
    return RoutineHandle(raw->id);
}

RoutineHandle RoutineScheduler::StartChild(Routine::handle_type h, uint64_t parentId) {
    const Entry* parent = Find(parentId);
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->handle = h;
    h.promise().id = e->id;
    // The child takes over the parent's owner, so it dies with the same component. Stopping the
    // parent by id does not stop the child.
    if (parent) {
        e->owner = parent->owner;
        e->owned = parent->owned;
    }
    Entry* raw = e.get();
    index_.emplace(raw->id, raw);
    entries_.push_back(std::move(e));
    Resume(*raw);
    return RoutineHandle(raw->id);
}

void RoutineScheduler::Resume(Entry& e) {
    if (e.dead || !e.handle || e.handle.done()) return;
    // Clears the finished wait before the body goes on, which also drops its condition and any
    // instruction it kept alive.
    e.handle.promise().wait = RoutineWait{};
    e.running = true;
    // Counts nested resumes, since a body can start another routine; RunPhase compacts only at
    // depth 0.
    ++depth_;
    // The entry may move in memory while the body runs (the vector grows); keep the id.
    const uint64_t id = e.id;
    Routine::handle_type h = e.handle;
    h.resume();
    --depth_;
    Entry* again = Find(id);
    if (!again) return;
    again->running = false;
    again->frameSet = static_cast<uint64_t>(Time::frameCount());
    if (h.done()) again->dead = true;
}

void RoutineScheduler::Stop(uint64_t id) {
    // Only marks the entry, so a routine can stop itself: its body runs on to the next wait and is
    // not resumed after that.
    if (Entry* e = Find(id)) e->dead = true;
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    for (auto& e : entries_) {
        if (e->owned && e->owner.get() == owner) e->dead = true;
    }
}

void RoutineScheduler::StopAllOfObjectTree(const GameObject& object) {
    for (auto& e : entries_) {
        if (!e->owned) continue;
        const Component* c = e->owner.get();
        // Entries whose owner no longer exists are swept up here too, whichever object is given.
        if (!c || !c->gameObject() || c->gameObject()->transform()->IsChildOf(*object.transform())) e->dead = true;
    }
}

void RoutineScheduler::StopUnowned() {
    for (auto& e : entries_) {
        if (!e->owned) e->dead = true;
    }
}

bool RoutineScheduler::Running(uint64_t id) const {
    const Entry* e = Find(id);
    return e && !e->dead;
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; }));
}

bool RoutineScheduler::Ready(const Entry& e, WaitKind phase) const {
    const RoutineWait& w = e.handle.promise().wait;
    // Applies to every kind of wait: a routine resumed in frame 10 can go on in frame 11 at the
    // earliest, even when its condition already holds or it waits for the end of the frame.
    if (static_cast<uint64_t>(Time::frameCount()) <= e.frameSet) return false;  // at least one frame
    switch (w.kind) {
        case WaitKind::EndOfFrame: return phase == WaitKind::EndOfFrame;
        case WaitKind::FixedUpdate: return phase == WaitKind::FixedUpdate;
        default: break;
    }
    // The remaining kinds are checked only in the frame phase, which passes None.
    if (phase != WaitKind::None) return false;
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: return true;
        case WaitKind::Seconds: return Time::time() >= w.until - 1e-9;
        case WaitKind::RealSeconds: return Time::unscaledTime() >= w.until - 1e-9;
        // A missing condition ends the wait at once, here and for While, rather than blocking the
        // routine for good.
        case WaitKind::Until: return !w.condition || w.condition();
        case WaitKind::While: return !w.condition || !w.condition();
        // A child sits after its parent in entries_, so when it ends during the frame phase the
        // parent has already been passed over and goes on in the next frame.
        case WaitKind::Routine: return !Running(w.routineId);
        case WaitKind::Polled: return !w.polled || !w.polled->keepWaiting();
        default: return false;
    }
}

void RoutineScheduler::RunPhase(WaitKind phase) {
    // Routines started during this pass were already run to their first wait: skip them.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.dead || e.running) continue;
        if (e.owned) {
            const Component* c = e.owner.get();
            // An inactive owner ends the routine for good; it is not paused and does not continue
            // when the object is switched on again.
            if (!c || !c->gameObject() || !c->gameObject()->activeInHierarchy() || c->gameObject()->destroying()) {
                e.dead = true;
                continue;
            }
        }
        if (Ready(e, phase)) Resume(e);
    }
    if (depth_ == 0) Compact();
}

void RoutineScheduler::Compact() {
    for (const auto& e : entries_) {
        // The index must lose the id before the entry is freed below, or Find would return a
        // dangling pointer.
        if (e->dead && !e->running) index_.erase(e->id);
    }
    // remove_if keeps the survivors in order, so routines continue to run in the order they were
    // started.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->dead && !e->running; }),
                   entries_.end());
}

void RoutineScheduler::RunFramePhase() { RunPhase(WaitKind::None); }
void RoutineScheduler::RunFixedPhase() { RunPhase(WaitKind::FixedUpdate); }
void RoutineScheduler::RunEndOfFramePhase() { RunPhase(WaitKind::EndOfFrame); }

}  // namespace engine
