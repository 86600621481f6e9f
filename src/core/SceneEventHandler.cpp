#include "core/SceneEventHandler.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SingleInstance.h"

namespace Glintfield::Scripts::Core {

void SceneEventHandler::Awake() { duplicate_ = !engine::SingleInstance<SceneEventHandler>::Claim(this, Instance); }

void SceneEventHandler::OnEnable() {
    if (duplicate_) return;
    sceneLoaded_ = engine::Engine::Current().sceneLoaded().Subscribe([this](const std::string& name) { OnSceneLoaded(name); });
}

void SceneEventHandler::OnDisable() { sceneLoaded_.Reset(); }

std::optional<ScenePhysicsSettings> SceneEventHandler::SettingsFor(std::string_view sceneName) {
    if (sceneName == "MainGame" || sceneName == "MainHome") return ScenePhysicsSettings{true, true, false};
    if (sceneName == "main" || sceneName == "game") return ScenePhysicsSettings{false, false, true};
    return std::nullopt;
}

void SceneEventHandler::OnSceneLoaded(const std::string& sceneName) {
    currentScene = sceneName;
    const auto settings = SettingsFor(sceneName);
    if (!settings) return;
    if (applied != *settings) {
        applied = *settings;
        if (applyToPhysics) applyToPhysics(applied);
    }
}

}  // namespace Glintfield::Scripts::Core
