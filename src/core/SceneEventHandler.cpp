/*
 * Listens for scene loads, notes the scene's name and brings the global 2D physics options in line
 * with it. Awake decides whether this copy is the registered one, and OnEnable relies on that
 * result before subscribing. The subscription lasts only while the component is enabled.
 */
#include "core/SceneEventHandler.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SingleInstance.h"
#include "platform/physics/Physics2D.h"

namespace Glintfield::Scripts::Core {

void SceneEventHandler::Awake() { duplicate_ = !engine::SingleInstance<SceneEventHandler>::Claim(this, Instance); }

void SceneEventHandler::OnEnable() {
    // A duplicate never subscribes, so each load is handled by the registered copy alone.
    if (duplicate_) return;
    sceneLoaded_ = engine::Engine::Current().sceneLoaded().Subscribe([this](const std::string& name) { OnSceneLoaded(name); });
}

// The subscribed callback captures this, so it must be dropped before the object goes away.
void SceneEventHandler::OnDisable() { sceneLoaded_.Reset(); }

std::optional<ScenePhysicsSettings> SceneEventHandler::SettingsFor(std::string_view sceneName) {
    // Names match exactly, including case: "main" gets the second group, while "Main" gets no
    // settings. The values follow the struct's field order.
    if (sceneName == "MainGame" || sceneName == "MainHome") return ScenePhysicsSettings{true, true, false};
    if (sceneName == "main" || sceneName == "game") return ScenePhysicsSettings{false, false, true};
    return std::nullopt;
}

void SceneEventHandler::OnSceneLoaded(const std::string& sceneName) {
    currentScene = sceneName;
    const auto settings = SettingsFor(sceneName);
    // An unlisted scene keeps whatever options were in force before it, though currentScene
    // already carries its name.
    if (!settings) return;
    // Written only when different, so a scene that agrees leaves the physics state untouched.
    if (engine::Physics2D::queriesStartInColliders() != settings->queriesStartInColliders) {
        engine::Physics2D::set_queriesStartInColliders(settings->queriesStartInColliders);
    }
    if (engine::Physics2D::reuseCollisionCallbacks() != settings->reuseCollisionCallbacks) {
        engine::Physics2D::set_reuseCollisionCallbacks(settings->reuseCollisionCallbacks);
    }
    if (engine::Physics2D::autoSyncTransforms() != settings->autoSyncTransforms) {
        engine::Physics2D::set_autoSyncTransforms(settings->autoSyncTransforms);
    }
}

}  // namespace Glintfield::Scripts::Core
