#pragma once
// Finds components by type without a dynamic_cast per look-up. Every concrete component class gets
// a dense id when its first instance is attached, and every type asked for (a component class or an
// interface such as IPointerDownHandler) gets a dense id on its first query. The answer of "is a
// component of class C a T, and where is its T part" is worked out once with dynamic_cast and kept
// as an offset, so a look-up is a table read and a pointer add.
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

// The per-frame hooks a component class overrides, so the frame skips components that would do
// nothing there. A hook that cannot be named from outside (declared private) counts as overridden.
enum ComponentHook : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kAllHooks = 7 };

template <class T>
constexpr uint8_t ComponentHooksOf() {
    using Plain = void (Component::*)();
    uint8_t h = 0;
    if constexpr (requires { &T::FixedUpdate; }) {
        if (!std::is_same_v<decltype(&T::FixedUpdate), Plain>) h |= kFixedUpdate;
    } else {
        h |= kFixedUpdate;
    }
    if constexpr (requires { &T::Update; }) {
        if (!std::is_same_v<decltype(&T::Update), Plain>) h |= kUpdate;
    } else {
        h |= kUpdate;
    }
    if constexpr (requires { &T::LateUpdate; }) {
        if (!std::is_same_v<decltype(&T::LateUpdate), Plain>) h |= kLateUpdate;
    } else {
        h |= kLateUpdate;
    }
    return h;
}

class ComponentTypes {
public:
    // What an offset entry holds when the class is not a T, or has not been asked yet.
    static constexpr int32_t kNotA = INT32_MIN;
    static constexpr int32_t kUnknown = INT32_MIN + 1;

    // The id of a component's concrete class (one hash look-up by type_info address).
    static uint32_t ConcreteId(const std::type_info& type);
    static uint32_t NewQueryId();

    template <class T>
    static uint32_t QueryId() {
        static const uint32_t id = NewQueryId();
        return id;
    }

    // The T part of `c` (whose concrete class has id `concrete`), or null.
    template <class T>
    static T* As(Component* c, uint32_t concrete) {
        const uint32_t q = QueryId<T>();
        int32_t offset = Lookup(concrete, q);
        if (offset == kUnknown) offset = Store(concrete, q, c, dynamic_cast<T*>(c));
        if (offset == kNotA) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
    }

private:
    static int32_t Lookup(uint32_t concrete, uint32_t query) {
        if (concrete >= rows_.size()) return kUnknown;
        const auto& row = rows_[concrete];
        return query < row.size() ? row[query] : kUnknown;
    }
    template <class T>
    static int32_t Store(uint32_t concrete, uint32_t query, Component* c, T* asT) {
        return StoreOffset(concrete, query,
                           asT ? static_cast<int32_t>(reinterpret_cast<char*>(asT) - reinterpret_cast<char*>(c)) : kNotA);
    }
    static int32_t StoreOffset(uint32_t concrete, uint32_t query, int32_t offset);
    // rows_[concrete][query]: offset of the query type's part, kNotA or kUnknown.
    static inline std::vector<std::vector<int32_t>> rows_;
};

}  // namespace engine
