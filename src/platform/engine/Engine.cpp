/*
 * Runs a game: it owns the objects and modules and drives lifecycle hooks, timed work and scene
 * changes. Frame advances the clock, then takes input, physics, starts, updates, routines, delayed
 * calls and drawing in a fixed order. Destroy and LoadScene only leave a mark or a request, which
 * DestroyPending and SwitchScene act on after the frame's hook passes. Engines can nest, and the
 * free functions at the end work on the current one.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <unordered_set>

#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {
// Engines alive, the current one last. A tool may run a fresh game inside a running one; when it
// ends, the outer game is current again.
std::vector<Engine*>& RunningEngines() {
    static std::vector<Engine*> running;
    return running;
}
// Mirrors the last entry of RunningEngines(), so the constructor and destructor must change both
// together.
Engine* currentEngine = nullptr;
}  // namespace

Engine::Engine(EngineConfig config) : config_(config) {
    RunningEngines().push_back(this);
    currentEngine = this;
    Time::Reset();
    Time::set_fixedDeltaTime(config_.fixedDeltaTime);
    Random::InitState(config_.seed);
}

Engine::~Engine() {
    // Objects first (their OnDestroy may still talk to modules), then the modules.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        // Starting from roots is enough, since DestroyNow takes the children along. The loop goes
        // by index because an OnDestroy may create objects and so move the vector's storage.
        if (!objects_[i]->destroying_ && !objects_[i]->transform()->parent()) DestroyNow(*objects_[i]);
    }
    objects_.clear();
    NoteLayoutChange();
    invokes_ = InvokeScheduler{};
    routines_.StopUnowned();
    // In reverse order of registration, so a module goes before the ones that were there ahead of
    // it.
    for (auto it = modules_.rbegin(); it != modules_.rend(); ++it) it->reset();
    modules_.clear();
    // Erased by value, not popped, because an engine that is not the current one may end first.
    std::erase(RunningEngines(), this);
    currentEngine = RunningEngines().empty() ? nullptr : RunningEngines().back();
}

// For callers that cannot go on without an engine; the others use TryCurrent and handle null.
Engine& Engine::Current() {
    if (!currentEngine) {
        Debug::LogError("no engine is running");
        std::abort();
    }
    return *currentEngine;
}

Engine* Engine::TryCurrent() { return currentEngine; }

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    auto obj = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = obj.get();
    objects_.push_back(std::move(obj));
    NoteLayoutChange();
    Transform::NoteSceneChange();
    if (parent) raw->transform()->SetParent(parent, false);
    return raw;
}

std::vector<GameObject*> Engine::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_) {
        if (!o->transform()->parent() && !o->destroying()) roots.push_back(o.get());
    }
    return roots;
}

// Kept as a handle because the component may be gone by the time RunStarts gets to it.
void Engine::QueueStart(Component& c) { pendingStart_.push_back(Handle<Component>(&c)); }

void Engine::Destroy(GameObject* object, float delay) {
    if (!object || object->destroying()) return;
    if (delay > 0) {
        // The target may die before the delay is over, hence a handle. The flag records which type
        // to cast back to when it falls due.
        delayedDestroy_.push_back({Handle<Object>(object), true, Time::timeAsDouble() + delay});
        return;
    }
    // Only a mark: the object stays in memory until DestroyPending, so pointers to it hold for the
    // rest of the frame's hooks.
    object->destroying_ = true;
    destroyQueued_ = true;
}

void Engine::Destroy(Component* component, float delay) {
    if (!component || component->destroying_) return;
    if (delay > 0) {
        delayedDestroy_.push_back({Handle<Object>(component), false, Time::timeAsDouble() + delay});
        return;
    }
    component->destroying_ = true;
    destroyQueued_ = true;
}

// The mark goes on the root because SwitchScene looks at roots only; marking a child keeps its
// whole tree.
void Engine::MarkPersistent(GameObject& object) { object.transform()->root().gameObject().persistentRoot_ = true; }

// OnDisable runs only if OnEnable did, and OnDestroy only after Awake. With destroying_ set first,
// a set_enabled call from these hooks fires no further hooks.
void Engine::DestroyComponentNow(Component& c) {
    c.destroying_ = true;
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
    if (c.awoken_) c.OnDestroy();
    // Tested after the hooks, so a delayed call made in OnDestroy is cancelled too.
    if (!c.hadTimedCalls_) return;
    routines_.StopAllOf(&c);
    invokes_.CancelAll(&c);
}

void Engine::DestroyNow(GameObject& object) {
    // The whole tree goes: children first see their own OnDestroy, parents last.
    std::vector<GameObject*> tree;
    // Parents enter the list before their children, so walking it backwards gives children first.
    // For A with children B and C, and D under B, the list is A, C, B, D and the hooks run D, B,
    // C, A.
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        tree.push_back(g);
        for (Transform* c : g->transform()->children()) stack.push_back(&c->gameObject());
    }
    // The whole tree is marked before the first hook runs, so every OnDestroy sees its relatives
    // as already going.
    for (GameObject* g : tree) g->destroying_ = true;
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        for (std::size_t i = 0; i < (*it)->components_.size(); ++i) DestroyComponentNow(*(*it)->components_[i]);
    }
    // Only the top needs detaching, as its parent may live on. Nothing is freed here; the caller
    // removes the objects from objects_.
    object.transform()->DetachFromParent();
}

void Engine::DestroyPending() {
    if (!delayedDestroy_.empty()) {
        const double now = Time::timeAsDouble();
        for (auto& d : delayedDestroy_) {
            // The margin absorbs rounding, so a target due exactly now is not held back a frame.
            if (d.due > now + 1e-9) continue;
            if (Object* o = d.target.get()) {
                if (d.isObject) {
                    static_cast<GameObject*>(o)->destroying_ = true;
                } else {
                    static_cast<Component*>(o)->destroying_ = true;
                }
                destroyQueued_ = true;
            }
            // An empty handle marks the entry as handled. The erase below then drops it along with
            // entries whose target died early.
            d.target.reset();
        }
        std::erase_if(delayedDestroy_, [](const DelayedDestroy& d) { return !d.target.alive(); });
    }
    // OnDestroy handlers may destroy more: repeat until nothing new is queued.
    while (destroyQueued_) {
        destroyQueued_ = false;
        Transform::NoteSceneChange();
        std::vector<GameObject*> roots;
        for (const auto& o : objects_) {
            const Transform* p = o->transform()->parent();
            const bool parentDying = p && p->gameObject().destroying_;
            // Picks only the top of each dying tree: if a parent and its child are both marked,
            // DestroyNow on the parent covers the child, and a second call would repeat its hooks.
            if (o->destroying_ && !parentDying) roots.push_back(o.get());
        }
        for (GameObject* g : roots) DestroyNow(*g);
        // Components destroyed on their own.
        for (const auto& o : objects_) {
            if (o->destroying_) continue;
            for (std::size_t i = 0; i < o->components_.size(); ++i) {
                Component& c = *o->components_[i];
                if (c.destroying_ && (c.enableCalled_ || c.awoken_)) {
                    DestroyComponentNow(c);
                    // DestroyComponentNow has cleared enableCalled_, so with this the test above
                    // fails from now on and the component is not torn down twice.
                    c.awoken_ = false;
                }
            }
        }
        for (const auto& o : objects_) {
            if (!o->destroying_) std::erase_if(o->components_, [](const auto& c) { return c->destroying_; });
        }
        std::erase_if(objects_, [](const auto& o) { return o->destroying_; });
        NoteLayoutChange();
    }
}

void Engine::ForEachLiveComponent(const std::function<void(Component&)>& fn) {
    // The count is taken once, so objects that fn creates are not visited. The state is tested
    // again for each component because fn may disable or deactivate things on the way.
    const std::size_t n = objects_.size();
    for (std::size_t i = 0; i < n && i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (o->destroying_ || !o->activeInHierarchy_) continue;
        for (std::size_t j = 0; j < o->components_.size(); ++j) {
            Component* c = o->components_[j].get();
            if (c->enabled_ && c->started_ && !c->destroying_ && o->activeInHierarchy_) fn(*c);
        }
    }
}

template <uint8_t Hook>
void Engine::RunHook() {
    static_assert(Hook == kFixedUpdate || Hook == kUpdate || Hook == kLateUpdate);
    HookList& list = hookLists_[Hook == kFixedUpdate ? 0 : Hook == kUpdate ? 1 : 2];
    // The list is reused until the layout version moves. Disabled and inactive components are in
    // it as well, since those states are checked at each call and switching them needs no rebuild.
    if (list.version != layoutVersion_) {
        list.components.clear();
        for (const auto& o : objects_) {
            // The hooks are bits: a class with Update and LateUpdate has 2 + 4 = 6, and 6 &
            // kFixedUpdate is 0, so the fixed pass leaves it out.
            if (o->destroying_ || !(o->hooks_ & Hook)) continue;
            for (const auto& c : o->components_) {
                if ((c->hooks_ & Hook) && !c->destroying_) list.components.push_back(c.get());
            }
        }
        list.version = layoutVersion_;
    }
    // Objects and components added during the pass are not in the list; none of them has started
    // yet, so none would run. Nothing is freed before the end of the frame.
    const GameObject* current = nullptr;
    bool objectRuns = false;
    for (Component* c : list.components) {
        GameObject* o = c->owner_;
        // An object is let in once, as it is reached: one of its components destroying it lets the
        // rest of its components still run this pass.
        if (o != current) {
            current = o;
            objectRuns = !o->destroying_ && o->activeInHierarchy_;
        }
        // Checked right before the call because an earlier hook in this pass may have disabled the
        // component or deactivated its object.
        if (!objectRuns || !c->enabled_ || !c->started_ || c->destroying_ || !o->activeInHierarchy_) continue;
        if constexpr (Hook == kFixedUpdate) c->FixedUpdate();
        else if constexpr (Hook == kUpdate) c->Update();
        else c->LateUpdate();
    }
}

void Engine::RunStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Handle<Component>> batch;
        // Start may enable other components, which queue into the emptied list; the outer loop
        // starts those in the same frame.
        batch.swap(pendingStart_);
        for (const auto& h : batch) {
            Component* c = h.get();
            // Drops second entries for one component, and those disabled since. The latter are
            // queued again by set_enabled when they come back.
            if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
            // Set before the call, so a Start that switches its own component off and on does not
            // queue it again.
            c->started_ = true;
            c->Start();
        }
    }
}

void Engine::RunPhysics(float delta) {
    // Time left over is carried on: with a step of 0.02, a delta of 0.05 runs two steps and leaves
    // 0.01 for the next frame.
    physicsAccumulator_ += delta;
    const double step = Time::fixedDeltaTime();
    int steps = 0;
    while (physicsAccumulator_ + 1e-9 >= step) {
        if (steps == config_.maxPhysicsStepsPerFrame) {
            physicsAccumulator_ = 0;  // too far behind: drop the rest rather than spiral
            break;
        }
        physicsAccumulator_ -= step;
        ++steps;
        Time::inFixedStep_ = true;
        Time::fixedTime_ += step;
        RunHook<kFixedUpdate>();
        for (auto& m : modules_) m->OnPhysicsStep(static_cast<float>(step));
        routines_.RunFixedPhase();
        Time::inFixedStep_ = false;
    }
}

void Engine::Frame(float deltaSeconds) {
    if (quit_) return;
    inFrame_ = true;
    // A negative delta counts as 0, and a long stall is cut to the maximum so the game does not
    // jump.
    const float real = std::clamp(deltaSeconds, 0.0f, Time::maximumDeltaTime());
    Time::frameCount_ += 1;
    Time::unscaledDeltaTime_ = real;
    Time::unscaledTime_ += real;
    // The scale acts on game time only: 0.1 real seconds at a scale of 0.5 give 0.05 here and 0.1
    // on the unscaled clock.
    Time::deltaTime_ = real * Time::timeScale_;
    Time::time_ += Time::deltaTime_;
    if (Time::instant_) {
        // The leap moves both clocks but not deltaTime_, so timers fall due without physics having
        // to catch up.
        Time::time_ += Time::kInstantLeap;
        Time::unscaledTime_ += Time::kInstantLeap;
    }

    for (auto& m : modules_) m->OnInput();
    RunPhysics(Time::deltaTime_);
    // Comes after physics, so a newly enabled component gets Start and Update in this frame and
    // its first FixedUpdate in a later one.
    RunStarts();
    RunHook<kUpdate>();
    routines_.RunFramePhase();
    invokes_.Run();
    for (auto& m : modules_) m->OnDelayedCalls();
    RunHook<kLateUpdate>();
    for (auto& m : modules_) m->OnDraw();
    routines_.RunEndOfFramePhase();
    for (auto& m : modules_) m->OnEndOfFrame();
    DestroyPending();
    if (!endOfFrameCalls_.empty()) {
        std::vector<std::function<void()>> calls;
        // Swapped out first, so a call that queues another leaves it for the next frame.
        calls.swap(endOfFrameCalls_);
        for (auto& c : calls) c();
    }
    if (!pendingScene_.empty()) {
        std::string next;
        // Emptied before the switch, so a LoadScene made while the new scene is built is kept as
        // the next request.
        next.swap(pendingScene_);
        SwitchScene(next);
    }
    inFrame_ = false;
    if (quitRequested_) Quit();
}

void Engine::RunFrames(int count, float deltaSeconds) {
    for (int i = 0; i < count && !quit_; ++i) Frame(deltaSeconds);
}

bool Engine::RunUntil(const std::function<bool()>& predicate, float maxGameSeconds, float deltaSeconds) {
    // The limit is counted in game time from now. The predicate is asked before any frame runs, so
    // a condition already met costs none.
    const double end = Time::timeAsDouble() + maxGameSeconds;
    while (!predicate()) {
        if (quit_ || Time::timeAsDouble() >= end - 1e-9) return predicate();
        Frame(deltaSeconds);
    }
    return true;
}

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    for (auto& [n, b] : scenes_) {
        if (n == name) {
            b = std::move(builder);
            return;
        }
    }
    scenes_.emplace_back(std::move(name), std::move(builder));
}

bool Engine::HasScene(std::string_view name) const {
    return std::any_of(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.first == name; });
}

std::vector<std::string> Engine::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& s : scenes_) names.push_back(s.first);
    return names;
}

void Engine::LoadScene(std::string name) {
    if (!HasScene(name)) {
        Debug::LogError("LoadScene: no scene named '" + name + "'");
        return;
    }
    // Only a request, taken up at the end of the frame; a later call before then replaces it.
    pendingScene_ = std::move(name);
}

void Engine::LoadSceneNow(const std::string& name) {
    if (!HasScene(name)) {
        Debug::LogError("LoadScene: no scene named '" + name + "'");
        return;
    }
    // Drops a request still waiting, which would otherwise replace this scene at the end of the
    // next frame.
    pendingScene_.clear();
    SwitchScene(name);
}

void Engine::SwitchScene(const std::string& name) {
    for (auto& m : modules_) m->OnSceneUnloading();
    for (const auto& o : objects_) {
        // Children need no mark, because DestroyNow goes down from the root. Persistent roots keep
        // their whole tree.
        if (!o->transform()->parent() && !o->persistent()) o->destroying_ = true;
    }
    // The marks above were set without Destroy, so the flag has to be raised by hand or
    // DestroyPending would pass them over.
    destroyQueued_ = true;
    DestroyPending();
    routines_.StopUnowned();
    invokes_.CancelUnowned();
    activeScene_ = name;
    Debug::Log("scene loaded: " + name);
    const auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.first == name; });
    if (it != scenes_.end() && it->second) {
        // Registering can move the storage of scenes_, and with it the function being run, so a
        // copy is called.
        const SceneBuilder builder = it->second;  // a builder may register scenes
        builder();
    }
    for (auto& m : modules_) m->OnSceneLoaded(name);
    sceneLoaded_.Invoke(name);
    // Objects a builder destroyed at once (duplicate services) go before the first frame.
    DestroyPending();
}

void Engine::SetPaused(bool paused) {
    ForEachLiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::SetFocused(bool focused) {
    ForEachLiveComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Engine::Quit() {
    if (quit_) return;
    // Set before the hooks, so a handler that calls Quit again returns at once, and no further
    // frame runs.
    quit_ = true;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (o->destroying_ || !o->activeInHierarchy_) continue;
        for (std::size_t j = 0; j < o->components_.size(); ++j) {
            Component* c = o->components_[j].get();
            // Awake is enough here: a component that has not reached Start is told as well, unlike
            // in ForEachLiveComponent.
            if (c->enabled_ && !c->destroying_ && c->awoken_) c->OnApplicationQuit();
        }
    }
    for (auto& m : modules_) m->OnQuit();
}

void Destroy(GameObject* object, float delay) {
    // With no engine there is nothing to destroy and the call does nothing, while the SceneManager
    // functions below abort through Current.
    if (Engine* e = Engine::TryCurrent()) e->Destroy(object, delay);
}
void Destroy(Component* component, float delay) {
    if (Engine* e = Engine::TryCurrent()) e->Destroy(component, delay);
}
void DontDestroyOnLoad(GameObject& object) {
    if (Engine* e = Engine::TryCurrent()) e->MarkPersistent(object);
}

namespace SceneManager {
void LoadScene(std::string name) { Engine::Current().LoadScene(std::move(name)); }
const std::string& GetActiveSceneName() { return Engine::Current().activeSceneName(); }
}  // namespace SceneManager

}  // namespace engine
