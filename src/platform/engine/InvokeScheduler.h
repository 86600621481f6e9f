#pragma once
// Delayed and repeating calls (Component::Invoke / InvokeRepeating). They run in the frame's
// delayed-call phase, die with their owner component, and unowned ones die at scene unload.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Handle.h"

namespace engine {

class Component;

class InvokeScheduler {
public:
    // rate < 0: once. Returns an id for Cancel.
    uint64_t Add(const Component* owner, std::string name, std::function<void()> call, float delay, float rate);
    void Cancel(uint64_t id);
    void CancelAll(const Component* owner);
    void Cancel(const Component* owner, std::string_view name);
    bool IsInvoking(const Component* owner, std::string_view name) const;
    void CancelUnowned();
    void Run();  // calls everything that is due, in the order it was scheduled
    std::size_t Count() const;

private:
    struct Entry {
        uint64_t id;
        Handle<Component> owner;
        bool owned;
        std::string name;
        std::function<void()> call;
        double due;
        float rate;
        bool cancelled;
    };
    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
};

}  // namespace engine
