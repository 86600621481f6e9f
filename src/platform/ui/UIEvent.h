#pragma once
// The listener list behind button clicks and value changes. Listeners may add or remove listeners
// (or destroy the control) while it is being raised. A copied control starts with no listeners:
// they capture the original's objects.
#include <functional>
#include <utility>

#include "platform/engine/Event.h"

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    UIEvent() = default;
    UIEvent(const UIEvent&) {}
    UIEvent& operator=(const UIEvent&) { return *this; }

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) { return event_.Add(std::move(listener)); }
    void RemoveListener(int id) { event_.Remove(id); }
    void RemoveAllListeners() { event_.Clear(); }
    void Invoke(Args... args) { event_.Invoke(args...); }
    int GetListenerCount() const { return static_cast<int>(event_.size()); }

private:
    Event<Args...> event_;
};

}  // namespace engine
