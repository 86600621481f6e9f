#pragma once
// Timed routines on C++20 coroutines.
//
//   Routine Blink() {
//       co_await WaitForSeconds(0.5f);      // scaled game time
//       co_await NextFrame();
//       co_await WaitUntil([this] { return ready; });
//       co_await Other();                   // runs Other to its end, then continues
//   }
//   StartCoroutine(Blink());
//
// Starting runs the body up to its first wait at once. Every wait lasts at least one frame, so a
// loop that waits can never spin within a frame. Write routines as member functions or free
// functions: a capturing lambda that is itself a coroutine dies before its body runs.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/Handle.h"

namespace engine {

class Component;
class RoutineScheduler;

// A wait the routine checks every frame; it resumes once keepWaiting() is false.
class CustomYieldInstruction {
public:
    virtual ~CustomYieldInstruction() = default;
    virtual bool keepWaiting() const = 0;
};

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, EndOfFrame, FixedUpdate, Until, While, Routine, Polled };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0;                      // Seconds / RealSeconds
    std::function<bool()> condition;       // Until / While
    uint64_t routineId = 0;                // Routine
    const CustomYieldInstruction* polled = nullptr;
    std::shared_ptr<const CustomYieldInstruction> polledOwned;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        uint64_t id = 0;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using handle_type = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(handle_type h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    handle_type release() {
        auto h = handle_;
        handle_ = nullptr;
        return h;
    }
    bool valid() const { return static_cast<bool>(handle_); }

    // co_await on a routine starts it (owned like the caller) and waits for its end.
    struct Awaiter {
        Routine* routine;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(handle_type caller);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{this}; }

private:
    handle_type handle_ = nullptr;
};

// A weak name for a started routine: stop it, ask whether it still runs, or wait for it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    uint64_t id() const { return id_; }
    bool running() const;
    explicit operator bool() const { return running(); }

    struct Awaiter {
        uint64_t id;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Routine::handle_type caller);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{id_}; }

private:
    uint64_t id_ = 0;
};

// The waits. Each is an awaitable that records what the routine waits for.
template <WaitKind K>
struct BasicWait {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle_type h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

BasicWait<WaitKind::Seconds> WaitForSeconds(float seconds);
BasicWait<WaitKind::RealSeconds> WaitForSecondsRealtime(float seconds);
BasicWait<WaitKind::NextFrame> NextFrame();
BasicWait<WaitKind::EndOfFrame> WaitForEndOfFrame();
BasicWait<WaitKind::FixedUpdate> WaitForFixedUpdate();
BasicWait<WaitKind::Until> WaitUntil(std::function<bool()> condition);
BasicWait<WaitKind::While> WaitWhile(std::function<bool()> condition);
// The instruction must outlive the wait (a local of the routine or a member of its owner).
BasicWait<WaitKind::Polled> Poll(const CustomYieldInstruction& instruction);
BasicWait<WaitKind::Polled> Poll(std::shared_ptr<const CustomYieldInstruction> instruction);

// Runs every routine of the engine. Phase calls come from the frame loop.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;

    // owner may be null for routines that belong to no component (they die at scene unload).
    RoutineHandle Start(Routine routine, const Component* owner);
    void Stop(uint64_t id);
    void StopAllOf(const Component* owner);
    // Kills every routine owned by a component of this object or its children (deactivation).
    void StopAllOfObjectTree(const class GameObject& object);
    void StopUnowned();
    bool Running(uint64_t id) const;
    std::size_t Count() const;

    void RunFramePhase();        // after the updates
    void RunFixedPhase();        // after each physics step
    void RunEndOfFramePhase();   // after drawing

    static RoutineScheduler* Current();

private:
    struct Entry;
    friend struct Routine::Awaiter;
    friend struct RoutineHandle::Awaiter;
    RoutineHandle StartChild(Routine::handle_type h, uint64_t parentId);
    void Resume(Entry& e);
    bool Ready(const Entry& e, WaitKind phase) const;
    void RunPhase(WaitKind phase);
    void Compact();
    Entry* Find(uint64_t id) const;

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<uint64_t, Entry*> index_;
    uint64_t nextId_ = 1;
    int depth_ = 0;
};

}  // namespace engine
