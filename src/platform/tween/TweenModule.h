#pragma once
// Runs every tween, sequence and delayed call once per frame, in the engine's delayed-call phase,
// in creation order: when several tweens write one property, the newest writes last and wins.
// Tween storage is pooled (no allocation per frame); handles are generation-checked.
// All tweens die at a scene switch, except those bound to a persistent object.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/EngineModule.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenData.h"

namespace engine {

class Object;

class TweenModule final : public EngineModule {
public:
    explicit TweenModule(int capacity = 200);
    ~TweenModule() override;
    TweenModule(const TweenModule&) = delete;
    TweenModule& operator=(const TweenModule&) = delete;

    // The module of the running engine, or nullptr.
    static TweenModule* Current();

    // Room for this many tweens before the pool grows (it still grows past it when needed).
    void SetCapacity(int tweens);
    int capacity() const { return static_cast<int>(slots_.size()); }

    // Ease of new tweens that set none.
    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
    Ease defaultEase() const { return defaultEase_; }

    // These return how many tweens they killed. Tweens inside sequences are reached too.
    // A GameObject target also reaches the tweens bound to its transform and components.
    int Kill(const Object& target, bool complete = false);
    int Kill(std::string_view id, bool complete = false);
    int Kill(int id, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const Object& target) const;
    // Live tweens the module drives itself (sequences count once).
    int ActiveCount() const;

    void OnDelayedCalls() override;
    void OnSceneUnloading() override;

    // Used by Tween, Sequence and the creators.
    tween_detail::TweenData* Resolve(const Tween& handle);
    const tween_detail::TweenData* Resolve(const Tween& handle) const;
    // A fresh tween, scheduled after every existing one.
    Tween New(tween_detail::Kind kind, tween_detail::Prop prop, float duration);
    void Kill(const Tween& handle, bool complete);
    void Complete(const Tween& handle);
    bool AddToSequence(const Sequence& seq, const Tween& child, double at, bool join);
    bool AddCallbackToSequence(const Sequence& seq, std::function<void()> fn, double at);
    bool ShiftSequence(const Sequence& seq, double by);

private:
    using Data = tween_detail::TweenData;
    // Slots are freed only when no tween code or callback is on the stack.
    class BusyScope {
    public:
        explicit BusyScope(TweenModule& m) : m_(m) { ++m_.busy_; }
        ~BusyScope() {
            if (--m_.busy_ == 0) m_.Collect();
        }
        BusyScope(const BusyScope&) = delete;

    private:
        TweenModule& m_;
    };
    void Grow(std::size_t count);
    void Advance(uint32_t slot);
    // Writes a tweener at `local` seconds after its start.
    void Render(Data& d, double local);
    // Tweener or sequence at `local`; false when that killed it.
    bool RenderAt(Data& d, uint64_t generation, double local);
    void CompleteNow(uint32_t slot, uint64_t generation);
    void Apply(Data& d, const tween_detail::Values& value);
    void Begin(Data& d);
    // Moves a sequence's timeline to `position` (within one loop).
    bool GotoSequence(Data& seq, uint64_t generation, double position, bool forward);
    bool AdvanceSequence(Data& seq, uint64_t generation, double total);
    void RenderChild(tween_detail::SequenceEntry& e, double position, bool forward);
    bool Finish(uint32_t slot, uint64_t generation);
    bool TargetAlive(const Data& d) const;
    bool Alive(const Data& d, uint64_t generation) const { return d.live && d.generation == generation; }
    void Retire(Data& d, uint32_t slot, bool callOnKill);
    void RetireSilently(uint32_t slot);
    void Collect();
    template <class Pred>
    int KillWhere(Pred pred, bool complete);
    double TotalDuration(const Data& d) const;
    void Call(const std::function<void()>& fn);

    std::vector<std::unique_ptr<Data>> slots_;  // stable addresses: callbacks may create tweens
    std::vector<uint32_t> free_;
    std::vector<uint32_t> order_;  // driven tweens, oldest first
    std::vector<uint32_t> retired_;
    bool orderDirty_ = false;
    int busy_ = 0;  // > 0 while tweens run or callbacks are on the stack: slots are freed afterwards
    Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace engine
