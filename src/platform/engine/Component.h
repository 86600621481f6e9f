#pragma once
// Behaviour attached to a GameObject. The engine calls the virtual hooks in a fixed order each
// frame (see docs/ARCHITECTURE.md); a component overrides only the ones it needs.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component : public Object {
public:
    Component();
    Component(const Component& other);  // copies settings, not the attachment
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    Transform* transform() const;
    const std::string& name() const override;
    void set_name(std::string n) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool value);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

    // Physics calls, delivered after the step that produced them.
    virtual void OnCollisionEnter2D(const Collision2D& collision) {}
    virtual void OnCollisionStay2D(const Collision2D& collision) {}
    virtual void OnCollisionExit2D(const Collision2D& collision) {}
    virtual void OnTriggerEnter2D(Collider2D& other) {}
    virtual void OnTriggerStay2D(Collider2D& other) {}
    virtual void OnTriggerExit2D(Collider2D& other) {}

    // Timed routines owned by this component: they stop when it is destroyed or its object is deactivated.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& routine);
    void StopAllCoroutines();

    // Delayed and repeating calls, cancelled by name; they die with this component.
    void Invoke(std::string name, std::function<void()> call, float delay);
    void InvokeRepeating(std::string name, std::function<void()> call, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;

    // Used by Instantiate of a scene object; components that return nullptr are not copied.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // Readable type name for dumps and logs.
    std::string TypeName() const;

    Handle<Component> handle() const { return Handle<Component>(this); }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_ = nullptr;
    uint32_t typeId_ = 0;  // of the concrete class, set when attached
    uint8_t hooks_ = kAllHooks;  // the per-frame hooks its class overrides
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroying_ = false;
    // It has started a routine or a delayed call at some time: only such components are looked
    // for in the schedulers when they go (a scene teardown destroys thousands that never did).
    bool hadTimedCalls_ = false;
};

// Lets a component be copied by Instantiate: `class Foo : public Cloneable<Foo>`.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine

#include "platform/engine/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_ ? owner_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_ ? owner_->GetComponentInParent<T>() : nullptr;
}
}  // namespace engine
