#pragma once
// Class-wide events. Handlers may subscribe or unsubscribe (themselves or others) while the
// event is being raised: a handler added during a raise is first called on the next one, a
// handler removed during a raise is not called again. Subscriptions end with their owner.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class EventSubscription {
public:
    EventSubscription() = default;
    EventSubscription(std::function<void()> unsubscribe) : unsubscribe_(std::move(unsubscribe)) {}  // NOLINT
    EventSubscription(EventSubscription&& o) noexcept : unsubscribe_(std::move(o.unsubscribe_)) { o.unsubscribe_ = nullptr; }
    EventSubscription& operator=(EventSubscription&& o) noexcept {
        if (this != &o) {
            Reset();
            unsubscribe_ = std::move(o.unsubscribe_);
            o.unsubscribe_ = nullptr;
        }
        return *this;
    }
    EventSubscription(const EventSubscription&) = delete;
    ~EventSubscription() { Reset(); }
    void Reset() {
        if (unsubscribe_) {
            auto f = std::move(unsubscribe_);
            unsubscribe_ = nullptr;
            f();
        }
    }

private:
    std::function<void()> unsubscribe_;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : core_(std::make_shared<Core>()) {}
    Event(const Event&) = delete;

    // Returns an id for Remove.
    int Add(Handler handler) {
        auto e = std::make_shared<Entry>(Entry{core_->nextId++, std::move(handler), false});
        core_->entries.push_back(e);
        return e->id;
    }
    void Remove(int id) {
        for (auto& e : core_->entries) {
            if (e->id == id) e->removed = true;
        }
        if (core_->raising == 0) Compact();
    }
    // Unsubscribes when the returned object is destroyed (keep it as a member of the subscriber).
    [[nodiscard]] EventSubscription Subscribe(Handler handler) {
        const int id = Add(std::move(handler));
        std::weak_ptr<Core> weak = core_;
        return EventSubscription([weak, id] {
            if (auto core = weak.lock()) {
                for (auto& e : core->entries) {
                    if (e->id == id) e->removed = true;
                }
            }
        });
    }
    void Invoke(Args... args) {
        auto core = core_;  // keeps the list alive if a handler destroys the event's owner
        ++core->raising;
        const std::size_t n = core->entries.size();
        for (std::size_t i = 0; i < n; ++i) {
            std::shared_ptr<Entry> e = core->entries[i];
            if (!e->removed && e->handler) e->handler(args...);
        }
        --core->raising;
        if (core->raising == 0) CompactCore(*core);
    }
    void Clear() {
        for (auto& e : core_->entries) e->removed = true;
        if (core_->raising == 0) Compact();
    }
    std::size_t size() const {
        std::size_t n = 0;
        for (const auto& e : core_->entries) n += e->removed ? 0 : 1;
        return n;
    }

private:
    struct Entry {
        int id;
        Handler handler;
        bool removed;
    };
    struct Core {
        std::vector<std::shared_ptr<Entry>> entries;
        int nextId = 1;
        int raising = 0;
    };
    static void CompactCore(Core& core) {
        std::erase_if(core.entries, [](const auto& e) { return e->removed; });
    }
    void Compact() { CompactCore(*core_); }
    std::shared_ptr<Core> core_;
};

}  // namespace engine
