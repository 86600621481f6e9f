/*
 * Reloads the active scene and starts its level again through hooks set elsewhere. Restart creates
 * the object before asking for the load, Awake makes it outlive the scene change and listens for
 * the loaded scene, and the coroutine waits for the controller before calling startLevel.
 */
#include "core/RestartLevel.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"

namespace Glintfield::Scripts::Core {

void RestartLevel::Restart() {
    engine::GameObject* go = engine::GameObject::Create("RestartLevel");
    go->AddComponent<RestartLevel>();
    engine::Engine& e = engine::Engine::Current();
    e.LoadScene(e.activeSceneName());
}

void RestartLevel::Awake() {
    engine::DontDestroyOnLoad(*gameObject());
    sceneLoaded_ = engine::Engine::Current().sceneLoaded().Subscribe([this](const std::string& scene) {
        if (scene != "game") {
            engine::Debug::Log("RestartLevel: scene '" + scene + "' is not the match-3 scene; nothing to restart");
            engine::Destroy(gameObject());
            return;
        }
        StartCoroutine(WaitForController());
    });
}

void RestartLevel::OnDestroy() { sceneLoaded_.Reset(); }

engine::Routine RestartLevel::WaitForController() {
    // The first test covers a hook that is not set yet, since calling an empty std::function
    // throws.
    co_await engine::WaitUntil([] { return levelControllerExists && levelControllerExists(); });
    if (startLevel) startLevel();
    engine::Destroy(gameObject());
}

}  // namespace Glintfield::Scripts::Core
