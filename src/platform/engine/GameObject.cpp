/*
 * Runs the lifecycle of a scene object's components and answers searches by name, path or tag over
 * the engine's object list. Whether a component is added to an active object or its object becomes
 * active later, it goes through the same steps: Awake once, OnEnable if it is enabled, then the
 * engine's start queue. The active state is cached per object, computed from the parent's cached
 * value and passed down the tree, so a parent must be refreshed before its children.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"

namespace engine {

GameObject* GameObject::Create(std::string name, Transform* parent) { return Engine::Current().CreateObject(std::move(name), parent); }

GameObject::GameObject(std::string name) : Object(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

// Only the topmost ancestor's flag counts, so moving an object under another root can change the
// answer.
bool GameObject::persistent() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject().persistentRoot_;
}

bool GameObject::IsDetached(const Component& c) { return c.destroying_; }
void GameObject::SetHooks(Component& c, uint8_t hooks) { c.hooks_ = hooks; }
uint32_t GameObject::LiveTypeOf(const Component& c) { return c.destroying_ ? kDetached : c.typeId_; }

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    raw->typeId_ = ComponentTypes::ConcreteId(typeid(*raw));
    hooks_ |= raw->hooks_;
    components_.push_back(std::move(c));
    Engine::NoteLayoutChange();
    Transform::NoteSceneChange();
    // On an inactive object the component is only stored; RefreshActiveInHierarchy makes up for
    // Awake, OnEnable and the start queue once the object becomes active.
    if (!activeInHierarchy_) return;
    raw->awoken_ = true;
    raw->Awake();
    // Awake may have disabled or destroyed the component or switched the object off. If it
    // switched the object off and on again, OnEnable has already run, and enableCalled_ prevents a
    // second call.
    if (raw->enabled_ && !raw->enableCalled_ && activeInHierarchy_ && !raw->destroying_) {
        raw->enableCalled_ = true;
        raw->OnEnable();
    }
    if (Engine* e = Engine::TryCurrent()) e->QueueStart(*raw);
}

Component* GameObject::AddComponentCopy(const Component& original) {
    std::unique_ptr<Component> copy = original.Clone();
    if (!copy) return nullptr;
    Component* raw = copy.get();
    Attach(std::move(copy));
    return raw;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* p = transform_.parent();
    const bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    // An unchanged value ends the walk here, since the children depend on nothing else above them.
    // Activating a parent whose child has activeSelf_ false leaves that child's whole subtree
    // untouched.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    Transform::NoteSceneChange();
    Engine* engine = Engine::TryCurrent();
    if (now) {
        // Index loops: a hook may add components.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            // Tested for each component because an earlier hook may have switched the object off
            // again; the rest then wait for the next activation.
            if (c->destroying_ || !activeInHierarchy_) continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (c->enabled_ && !c->enableCalled_ && activeInHierarchy_) {
                c->enableCalled_ = true;
                c->OnEnable();
            }
            if (engine && !c->started_) engine->QueueStart(*c);
        }
    } else {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            // Only components that got OnEnable get OnDisable. The flag is cleared before the
            // call, so the two stay paired even if the hook changes the active state again.
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
        }
        if (engine) engine->routines().StopAllOfObjectTree(*this);
    }
    // Copy: a hook may reparent children.
    const std::vector<Transform*> kids = transform_.children();
    for (Transform* child : kids) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged(bool wasRoot) { RefreshActiveInHierarchy(); }

// Counts the parentless objects ahead of this one in the engine's list: with root A, its child B
// and root C, C gets 1. Without an engine the result is 0, the same as for the first root.
int GameObject::RootIndex() const {
    Engine* e = Engine::TryCurrent();
    if (!e) return 0;
    int i = 0;
    for (const auto& o : e->objects()) {
        if (o.get() == this) return i;
        if (!o->transform()->parent()) ++i;
    }
    return 0;
}

void GameObject::Recycle() {
    ReissueHandle();
    // The transform and the components have handles of their own, so renewing only the object's
    // would leave old handles to them valid after reuse.
    transform_.ReissueHandle();
    for (auto& c : components_) c->ReissueHandle();
    for (Transform* child : transform_.children()) child->gameObject().Recycle();
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    Engine* e = Engine::TryCurrent();
    if (!e || nameOrPath.empty()) return nullptr;
    bool fromRoot = false;
    if (nameOrPath.front() == '/') {
        fromRoot = true;
        nameOrPath.remove_prefix(1);
    }
    const auto slash = nameOrPath.find('/');
    const std::string_view first = nameOrPath.substr(0, slash);
    for (const auto& o : e->objects()) {
        if (o->destroying_ || !o->activeInHierarchy_ || o->name() != first) continue;
        if (fromRoot && o->transform()->parent()) continue;
        if (slash == std::string_view::npos) return o.get();
        // For "Image/Buttons/Next", each active "Image" is asked for "Buttons/Next". If that path
        // is missing or ends at an inactive object, the search goes on to the next "Image".
        if (Transform* t = o->transform()->Find(nameOrPath.substr(slash + 1))) {
            if (t->gameObject().activeInHierarchy_) return &t->gameObject();
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    Engine* e = Engine::TryCurrent();
    if (!e) return nullptr;
    for (const auto& o : e->objects()) {
        if (!o->destroying_ && o->activeInHierarchy_ && o->tag_ == tag) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    Engine* e = Engine::TryCurrent();
    if (!e) return out;
    for (const auto& o : e->objects()) {
        if (!o->destroying_ && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
    }
    return out;
}

}  // namespace engine
