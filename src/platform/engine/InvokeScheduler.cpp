/*
 * Keeps delayed and repeating calls in one list, timed by game time, and runs those that are due.
 * Cancelling only marks an entry; Run removes marked entries after its loop, so a call can cancel
 * others without shifting the list under it.
 */
#include "platform/engine/InvokeScheduler.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace engine {

uint64_t InvokeScheduler::Add(const Component* owner, std::string name, std::function<void()> call, float delay, float rate) {
    const uint64_t id = nextId_++;
    // A repeat rate of zero would call every frame forever at one instant: treat it as one frame.
    if (rate >= 0 && rate < 1e-4f) rate = 1e-4f;
    // Ownership is stored apart from the handle because a dead owner's handle reads as null, just
    // like that of an unowned call. A negative delay counts as zero, and a negative rate marks a
    // one-time call.
    entries_.push_back(Entry{id, Handle<Component>(owner), owner != nullptr, std::move(name), std::move(call),
                             Time::timeAsDouble() + std::max(0.0f, delay), rate, false});
    return id;
}

void InvokeScheduler::Cancel(uint64_t id) {
    for (auto& e : entries_) {
        if (e.id == id) e.cancelled = true;
    }
}

void InvokeScheduler::CancelAll(const Component* owner) {
    for (auto& e : entries_) {
        if (e.owned && e.owner.get() == owner) e.cancelled = true;
    }
}

void InvokeScheduler::Cancel(const Component* owner, std::string_view name) {
    for (auto& e : entries_) {
        if (e.owned && e.owner.get() == owner && e.name == name) e.cancelled = true;
    }
}

bool InvokeScheduler::IsInvoking(const Component* owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.cancelled && e.owned && e.owner.get() == owner && (name.empty() || e.name == name);
    });
}

void InvokeScheduler::CancelUnowned() {
    for (auto& e : entries_) {
        if (!e.owned) e.cancelled = true;
    }
}

std::size_t InvokeScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.cancelled; }));
}

void InvokeScheduler::Run() {
    const double now = Time::timeAsDouble();
    // Calls added during this pass lie beyond n and wait for the next Run, even with no delay.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (entries_[i].cancelled || entries_[i].due > now + 1e-9) continue;
        if (entries_[i].owned) {
            const Component* owner = entries_[i].owner.get();
            // Only a lost owner or a destroying object drops the call; a disabled component or
            // inactive object doesn't stop it.
            if (!owner || !owner->gameObject() || owner->gameObject()->destroying()) {
                entries_[i].cancelled = true;
                continue;
            }
        }
        // Copy the call: it may add invokes (growing the vector) or cancel itself.
        std::function<void()> call = entries_[i].call;
        // Settled before the call runs, so a one-time call no longer counts as pending inside
        // itself and can be scheduled again under the same name.
        if (entries_[i].rate < 0) {
            entries_[i].cancelled = true;
        } else {
            // With due 10.0 and rate 0.5, running at 10.2 gives 10.5 and keeps the rhythm; running
            // at 11.3 gives 11.8, and the missed calls are dropped.
            entries_[i].due += entries_[i].rate;
            if (entries_[i].due <= now) entries_[i].due = now + entries_[i].rate;  // never catch up in a burst
        }
        if (call) call();
    }
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

}  // namespace engine
