#pragma once
// The engine: owns every scene object, the modules, the routine and delayed-call schedulers,
// and runs the frame loop in this fixed order:
//   1 input  2 physics steps (each: FixedUpdate, the step, its contact calls, fixed-step routines)
//   3 Start of new components, then Update  4 routines  5 delayed calls and tweens  6 LateUpdate
//   7 drawing  8 end-of-frame routines  9 deferred destruction  10 pending scene switch
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/engine/EngineModule.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InvokeScheduler.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Services.h"
#include "platform/engine/Time.h"

namespace engine {

class Component;

struct EngineConfig {
    bool headless = true;
    uint64_t seed = 0;
    float fixedDeltaTime = 0.02f;
    int maxPhysicsStepsPerFrame = 8;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;

    // The engine of this run. Game code uses the static helpers instead of passing it around.
    static Engine& Current();
    static Engine* TryCurrent();

    const EngineConfig& config() const { return config_; }

    // The services and class-wide values of this game; they go with the engine.
    Services& services() { return services_; }

    // Modules are called in the order they were added.
    template <class T, class... Args>
    T& AddModule(Args&&... args) {
        auto m = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *m;
        modules_.push_back(std::move(m));
        return ref;
    }
    template <class T>
    T* GetModule() const {
        for (const auto& m : modules_) {
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        }
        return nullptr;
    }

    // One frame of `deltaSeconds` real time (headless: 1/60 s).
    void Frame(float deltaSeconds);
    void RunFrames(int count, float deltaSeconds = 1.0f / 60.0f);
    // Runs frames until the predicate holds; false when maxGameSeconds passed first.
    bool RunUntil(const std::function<bool()>& predicate, float maxGameSeconds, float deltaSeconds = 1.0f / 60.0f);

    // Objects.
    GameObject* CreateObject(std::string name, Transform* parent);
    void Destroy(GameObject* object, float delay = 0);
    void Destroy(Component* component, float delay = 0);
    void MarkPersistent(GameObject& object);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> RootObjects() const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects_) {
            if (o->destroying() || (!includeInactive && !o->activeInHierarchy())) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        AppendObjectsOfType(out, includeInactive);
        return out;
    }
    // The same, appended to a list the caller keeps (no allocation once it has grown).
    template <class T>
    void AppendObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& o : objects_) {
            if (o->destroying() || (!includeInactive && !o->activeInHierarchy())) continue;
            o->AppendComponents(out);
        }
    }

    // Scenes: a builder fills a fresh scene with objects.
    using SceneBuilder = std::function<void()>;
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    std::vector<std::string> SceneNames() const;
    // Takes effect at the end of the frame; the last request of a frame wins.
    void LoadScene(std::string name);
    // Loads at once, outside the frame loop (start-up and tests).
    void LoadSceneNow(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }
    bool sceneSwitchPending() const { return !pendingScene_.empty(); }
    Event<const std::string&>& sceneLoaded() { return sceneLoaded_; }

    RoutineScheduler& routines() { return routines_; }
    InvokeScheduler& invokes() { return invokes_; }

    // Application events.
    void SetPaused(bool paused);
    // Instant mode for rule runs (the autoplay bot at logic speed): tweens, timed waits and delayed
    // calls complete in one frame (see Time::instant). Off by default; lasts until switched off.
    void SetInstant(bool instant) { Time::instant_ = instant; }
    bool instant() const { return Time::instant_; }
    void SetFocused(bool focused);
    // Quit as the application does: close handlers, then modules (the store saves), then stop.
    void Quit();
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool hasQuit() const { return quit_; }

    // Runs at the end of the current frame (after destruction, before the scene switch).
    void AtEndOfFrame(std::function<void()> call) { endOfFrameCalls_.push_back(std::move(call)); }

private:
    friend class GameObject;
    friend class Component;
    // Runs one per-frame hook (kUpdate, ...) on every live, started component that has it.
    template <uint8_t Hook>
    void RunHook();
    // Object or component added or removed anywhere: the hook lists are rebuilt before their next pass.
    static void NoteLayoutChange() { ++layoutVersion_; }
    void ForEachLiveComponent(const std::function<void(Component&)>& fn);
    void RunStarts();
    void RunPhysics(float delta);
    void DestroyPending();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void SwitchScene(const std::string& name);
    void QueueStart(Component& c);

    // First, so it outlives everything the engine tears down (objects leaving may still look it up).
    Services services_;
    EngineConfig config_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Handle<Component>> pendingStart_;
    struct DelayedDestroy {
        Handle<Object> target;
        bool isObject;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroy_;
    std::vector<std::pair<std::string, SceneBuilder>> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    Event<const std::string&> sceneLoaded_;
    RoutineScheduler routines_;
    InvokeScheduler invokes_;
    std::vector<std::function<void()>> endOfFrameCalls_;
    // Per hook, the components that override it, in the frame's order (objects by creation, then
    // components by addition), so a pass visits only those instead of every object. Rebuilt when the
    // layout changed; each entry's liveness is still checked when it runs.
    struct HookList {
        std::vector<Component*> components;
        uint64_t version = ~uint64_t{0};
    };
    std::array<HookList, 3> hookLists_;
    static inline uint64_t layoutVersion_ = 0;
    double physicsAccumulator_ = 0;
    bool quitRequested_ = false;
    bool quit_ = false;
    bool destroyQueued_ = false;
    bool inFrame_ = false;
};

// The usual free helpers over the current engine.
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
void DontDestroyOnLoad(GameObject& object);

namespace SceneManager {
void LoadScene(std::string name);
const std::string& GetActiveSceneName();
}  // namespace SceneManager

}  // namespace engine
