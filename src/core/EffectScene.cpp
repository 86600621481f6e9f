/*
 * Asks the scene manager to load kTargetScene as the component starts.
 */
#include "core/EffectScene.h"

#include "platform/engine/Engine.h"

namespace Glintfield::Scripts::Core {

void EffectScene::Start() { engine::SceneManager::LoadScene(kTargetScene); }

}  // namespace Glintfield::Scripts::Core
