/*
 * Connects a component to its GameObject and to the running engine. Name, tag and transform come
 * from the owner, with an empty or null answer while there is none. Timed calls go to the engine's
 * schedulers with this component as their owner, which is how they are found again when it is
 * destroyed. Without a running engine they do nothing.
 */
#include "platform/engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/engine/Engine.h"

namespace engine {

Component::Component() = default;
// The owner, the type id and the lifecycle flags keep their defaults, so the copy goes through
// Awake, OnEnable and Start on its own account.
Component::Component(const Component& other) : Object(other), hooks_(other.hooks_), enabled_(other.enabled_) {}
Component::~Component() = default;

Transform* Component::transform() const { return owner_ ? owner_->transform() : nullptr; }

const std::string& Component::name() const {
    // Gives the returned reference something lasting to bind to when there is no owner.
    static const std::string none;
    return owner_ ? owner_->name() : none;
}
void Component::set_name(std::string n) {
    if (owner_) owner_->set_name(std::move(n));
}

const std::string& Component::tag() const {
    static const std::string none;
    return owner_ ? owner_->tag() : none;
}
bool Component::CompareTag(std::string_view t) const { return owner_ && owner_->CompareTag(t); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroying_ && owner_ && owner_->activeInHierarchy(); }

void Component::set_enabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    Transform::NoteSceneChange();
    if (!owner_ || destroying_) return;
    // On an inactive object only the flag changes. enableCalled_ is set before the hook, so an
    // OnEnable that disables its own component still gets the matching OnDisable.
    if (value && owner_->activeInHierarchy() && !enableCalled_) {
        enableCalled_ = true;
        OnEnable();
        if (!started_) {
            if (Engine* e = Engine::TryCurrent()) e->QueueStart(*this);
        }
    } else if (!value && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    Engine* e = Engine::TryCurrent();
    if (!e || !owner_ || !owner_->activeInHierarchy() || destroying_) return {};  // as on an inactive object
    // Must be set before anything is scheduled: Engine::DestroyComponentNow skips the schedulers
    // for components without this flag, and their calls would outlive them.
    hadTimedCalls_ = true;
    return e->routines().Start(std::move(routine), this);
}

void Component::StopCoroutine(const RoutineHandle& routine) {
    if (Engine* e = Engine::TryCurrent()) e->routines().Stop(routine.id());
}

void Component::StopAllCoroutines() {
    if (Engine* e = Engine::TryCurrent()) e->routines().StopAllOf(this);
}

void Component::Invoke(std::string name, std::function<void()> call, float delay) {
    if (Engine* e = Engine::TryCurrent()) {
        hadTimedCalls_ = true;
        e->invokes().Add(this, std::move(name), std::move(call), delay, -1);
    }
}

void Component::InvokeRepeating(std::string name, std::function<void()> call, float delay, float rate) {
    if (Engine* e = Engine::TryCurrent()) {
        hadTimedCalls_ = true;
        e->invokes().Add(this, std::move(name), std::move(call), delay, rate);
    }
}

void Component::CancelInvoke() {
    if (Engine* e = Engine::TryCurrent()) e->invokes().CancelAll(this);
}

void Component::CancelInvoke(std::string_view name) {
    if (Engine* e = Engine::TryCurrent()) e->invokes().Cancel(this, name);
}

bool Component::IsInvoking(std::string_view name) const {
    Engine* e = Engine::TryCurrent();
    return e && e->invokes().IsInvoking(this, name);
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // On failure the demangler returns null and the raw name is used. On success its buffer comes
    // from malloc, so it is freed once copied.
    std::string out = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    // Show the class name without namespaces.
    const auto pos = out.rfind("::");
    // "engine::Foo" has its last "::" at 6, so the text from 8 on, "Foo", is returned.
    return pos == std::string::npos ? out : out.substr(pos + 2);
}

}  // namespace engine
