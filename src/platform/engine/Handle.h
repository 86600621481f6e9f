#pragma once
// A weak, generation-checked reference to a scene object or component. It never dangles:
// once the target is destroyed (or recycled by a pool) it reads as none.
#include <cstdint>
#include <functional>
#include <type_traits>

#include "platform/engine/Object.h"

namespace engine {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}  // NOLINT: reads like a null pointer
    Handle(const T* target) {  // NOLINT: taking a handle of a live object is the common case
        if (target) {
            slot_ = static_cast<const Object*>(target)->handleSlot();
            generation_ = static_cast<const Object*>(target)->handleGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& other) : slot_(other.slot()), generation_(other.generation()) {}  // NOLINT

    T* get() const { return static_cast<T*>(HandleTable::Resolve(slot_, generation_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }

    // Two handles are equal when they name the same incarnation (a dead one stays equal to its twin).
    bool operator==(const Handle& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { slot_ = 0; generation_ = 0; }

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Handle<T>> {
    std::size_t operator()(const engine::Handle<T>& h) const noexcept {
        return std::hash<uint64_t>{}((static_cast<uint64_t>(h.slot()) << 32) | h.generation());
    }
};
