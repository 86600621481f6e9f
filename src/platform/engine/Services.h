#pragma once
// What a running game holds once: the services its objects find (`Service<T>`: the level
// controller, the pool, the sound bank...), replaceable interfaces, and class-wide values that
// must start fresh with each game (`GameValue<T>`, `GameEvent<...>`).
//
// Each `Engine` owns one `Services`, so a new engine (a new game, a test fixture, a bot run) starts
// with none of the last one's state and nothing has to be reset by hand. Code that runs without an
// engine (tools, parser tests) may open a `Services` of its own as a scope; outside both, a
// process-wide registry stands in.
//
//   class Pool : public engine::Component {
//   public:
//       static inline engine::Service<Pool> Instance;   // a thin accessor, holds nothing
//       void Awake() override { Instance = this; }
//   };
//   ... if (Pool* pool = Pool::Instance.get()) ...
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"

namespace engine {

class Services {
public:
    // Becomes the current registry until it is destroyed.
    Services();
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // The innermost registry alive (an engine's or a scope's), else the process-wide stand-in.
    static Services& Current();

    // The value stored under `key`, made by `make` on first use in this registry. Values live as
    // long as the registry; their addresses never change.
    template <class T, class Make>
    T& Value(const void* key, const Make& make) {
        auto it = values_.find(key);
        if (it == values_.end()) it = values_.emplace(key, std::shared_ptr<void>(std::make_shared<T>(make()))).first;
        return *static_cast<T*>(it->second.get());
    }
    template <class T>
    T& Value(const void* key) {
        auto it = values_.find(key);
        if (it == values_.end()) it = values_.emplace(key, std::shared_ptr<void>(std::make_shared<T>())).first;
        return *static_cast<T*>(it->second.get());
    }

    // Changes whenever another registry becomes current or this one is replaced, so an accessor can
    // keep the address it found until then.
    static uint64_t stamp() { return stamp_; }

    // Drops every value (the registry's owner is going away and its objects are gone).
    void Clear();

private:
    std::unordered_map<const void*, std::shared_ptr<void>> values_;
    static inline uint64_t stamp_ = 1;
};

namespace detail {
template <class T>
concept HasArrow = requires(T& t) { t.operator->(); };
template <class T>
concept HasGet = requires(T& t) { t.get(); };
template <class T>
concept HasReset = requires(T& t) { t.reset(); };
template <class T>
concept HasStar = requires(T& t) { *t; };
template <class T>
inline constexpr bool kIsGameValue = false;
}  // namespace detail

// A class-wide value of the running game. The object itself holds only the starting value and a
// cache; the value lives in the current `Services`. It reads and writes like the plain static it
// stands for (`Score += 10`, `hook(args)`, `data->levelNum`); `value()` names it where a conversion
// is not enough.
template <class T>
class GameValue {
    static constexpr bool kCopyable = std::is_copy_constructible_v<T>;
    struct NoInitial {};

public:
    GameValue() = default;
    template <class U, class = std::enable_if_t<kCopyable && !std::is_same_v<std::decay_t<U>, GameValue> &&
                                                std::is_constructible_v<T, U&&>>>
    GameValue(U&& initial) : initial_(std::forward<U>(initial)) {}  // NOLINT: reads like the plain static it stands for
    GameValue(const GameValue&) = delete;
    GameValue& operator=(const GameValue&) = delete;

    T& value() const {
        if (stamp_ != Services::stamp()) {
            if constexpr (kCopyable) {
                value_ = &Services::Current().Value<T>(this, [this] { return initial_; });
            } else {
                value_ = &Services::Current().Value<T>(this);
            }
            stamp_ = Services::stamp();
        }
        return *value_;
    }
    operator T&() const { return value(); }  // NOLINT

    // A smart pointer or optional keeps its own `->`, `*`, `get` and `reset`; anything else is
    // reached through `->`.
    decltype(auto) operator->() const {
        if constexpr (detail::HasArrow<T>) {
            return value();  // the arrow goes on into the value's own
        } else {
            return &value();
        }
    }
    decltype(auto) get() const
        requires detail::HasGet<T>
    {
        return value().get();
    }
    void reset()
        requires detail::HasReset<T>
    {
        value().reset();
    }
    decltype(auto) operator*() const
        requires detail::HasStar<T>
    {
        return *value();
    }
    // A hook (`std::function`) or pointer tests and calls like the plain static it stands for.
    explicit operator bool() const
        requires std::is_constructible_v<bool, const T&>
    {
        return static_cast<bool>(value());
    }
    template <class... A>
        requires std::is_invocable_v<T&, A...>
    decltype(auto) operator()(A&&... args) const {
        return value()(std::forward<A>(args)...);
    }
    template <class U>
    GameValue& operator=(U&& v) {
        value() = std::forward<U>(v);
        return *this;
    }
    template <class U>
    GameValue& operator+=(const U& v) {
        value() += v;
        return *this;
    }
    template <class U>
    GameValue& operator-=(const U& v) {
        value() -= v;
        return *this;
    }
    T& operator++() { return ++value(); }
    T& operator--() { return --value(); }
    T operator++(int) { return value()++; }
    T operator--(int) { return value()--; }
    template <class U>
        requires(!detail::kIsGameValue<U> && requires(const T& t, const U& u) { t == u; })
    friend bool operator==(const GameValue& a, const U& b) {
        return a.value() == b;
    }

    // Back to the starting value.
    void Reset()
        requires kCopyable
    {
        value() = initial_;
    }

private:
    [[no_unique_address]] std::conditional_t<kCopyable, T, NoInitial> initial_{};
    mutable T* value_ = nullptr;
    mutable uint64_t stamp_ = 0;
};

namespace detail {
template <class T>
inline constexpr bool kIsGameValue<GameValue<T>> = true;
}  // namespace detail

// The one instance of a scene object that others find by its class (`LevelManager::THIS`,
// `ObjectPooler::Instance`): a weak handle kept in the current `Services`.
template <class T>
class Service {
public:
    Service() = default;
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    T* get() const { return slot().get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    operator Handle<T>() const { return slot(); }  // NOLINT
    Handle<T> handle() const { return slot(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(const Handle<T>& h) const { return slot() == h; }

    Service& operator=(const Handle<T>& h) {
        slot() = h;
        return *this;
    }
    Service& operator=(T* p) {
        slot() = Handle<T>(p);
        return *this;
    }
    Service& operator=(std::nullptr_t) {
        slot().reset();
        return *this;
    }
    void reset() { slot().reset(); }

private:
    Handle<T>& slot() const { return handle_.value(); }
    GameValue<Handle<T>> handle_;
};

// A class-wide event of the running game: subscribers of one game never hear the next one's.
template <class... Args>
class GameEvent {
public:
    using Handler = typename Event<Args...>::Handler;
    GameEvent() = default;
    GameEvent(const GameEvent&) = delete;
    GameEvent& operator=(const GameEvent&) = delete;

    Event<Args...>& get() const { return event_.value(); }
    operator Event<Args...>&() const { return get(); }  // NOLINT
    int Add(Handler handler) { return get().Add(std::move(handler)); }
    void Remove(int id) { get().Remove(id); }
    [[nodiscard]] EventSubscription Subscribe(Handler handler) { return get().Subscribe(std::move(handler)); }
    void Invoke(Args... args) { get().Invoke(args...); }
    void Clear() { get().Clear(); }
    std::size_t size() const { return get().size(); }

private:
    GameValue<Event<Args...>> event_;
};

}  // namespace engine
