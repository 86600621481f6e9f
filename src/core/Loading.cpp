/*
 * Asks for 60 frames per second, waits two seconds in a coroutine and then loads the MainHome
 * scene.
 */
#include "core/Loading.h"

#include "platform/engine/Engine.h"
#include "platform/io/Application.h"

namespace Glintfield::Scripts::Core {

void Loading::Awake() { engine::Application::SetTargetFrameRate(60); }

void Loading::Start() { StartCoroutine(WaitThenLoad()); }

engine::Routine Loading::WaitThenLoad() {
    co_await engine::WaitForSeconds(kDelay);
    engine::SceneManager::LoadScene(kFirstScene);
}

}  // namespace Glintfield::Scripts::Core
