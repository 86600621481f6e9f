#include "scenes/MapOnly.h"

#include "match3/core/LevelManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"

namespace Glintfield::Scenes {

void MapOnly::Update() {
    // The title screen has its own settings button and no level controller.
    const bool map = Scripts::Core::LM() && Scripts::Core::LevelManager::GetGameStatus() == Scripts::Core::GameState::Map;
    if (auto* image = GetComponent<engine::UIImage>()) image->set_enabled(map);
    if (auto* button = GetComponent<engine::Button>()) button->set_interactable(map);
}

}  // namespace Glintfield::Scenes
