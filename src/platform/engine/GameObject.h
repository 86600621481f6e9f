#pragma once
// A named scene object: tag, layer, active state, a Transform and a list of components.
// Objects are owned by the engine; code keeps Handles (or raw pointers for the current frame only).
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace engine {

class Component;

class GameObject final : public Object {
public:
    // Creates an object in the running scene (under parent when given).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    explicit GameObject(std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }

    const std::string& tag() const { return tag_; }
    void set_tag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void set_layer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    // True from Destroy until the object is gone at the end of the frame.
    bool destroying() const { return destroying_; }
    // Survives scene switches (applies to the root of this object's tree).
    bool persistent() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        SetHooks(*raw, ComponentHooksOf<T>());
        Attach(std::move(c));
        return raw;
    }
    Component* AddComponentCopy(const Component& original);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            const uint32_t type = LiveTypeOf(*c);
            if (type == kDetached) continue;
            if (T* t = ComponentTypes::As<T>(c.get(), type)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendComponents(out);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const Transform* child : transform_.children()) {
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    Handle<GameObject> handle() const { return Handle<GameObject>(this); }

    // Lookups over the running scene and the persistent objects. Only active objects are found.
    // Find takes a name or a path of names ("Image/Buttons/Next").
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Gives this object (and its children) a fresh identity: old handles read as none. For pools.
    void Recycle();

private:
    friend class Transform;
    friend class Component;
    friend class Engine;
    void Attach(std::unique_ptr<Component> c);
    static bool IsDetached(const Component& c);
    static void SetHooks(Component& c, uint8_t hooks);
    // The concrete type id of a component, or kDetached once it is being destroyed.
    static constexpr uint32_t kDetached = UINT32_MAX;
    static uint32_t LiveTypeOf(const Component& c);
    template <class T>
    void AppendComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            const uint32_t type = LiveTypeOf(*c);
            if (type == kDetached) continue;
            if (T* t = ComponentTypes::As<T>(c.get(), type)) out.push_back(t);
        }
    }
    void OnParentChanged(bool wasRoot);
    void RefreshActiveInHierarchy();
    int RootIndex() const;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        AppendComponents(out);
        for (const Transform* child : transform_.children()) child->gameObject().CollectInChildren<T>(out, includeInactive);
    }

    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool persistentRoot_ = false;
    uint8_t hooks_ = 0;  // the per-frame hooks any of its components ever took: the frame skips the rest
};

}  // namespace engine
