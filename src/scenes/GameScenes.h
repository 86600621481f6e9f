#pragma once
// Registers the game's scenes with the engine: the start-up scene and the four named scenes.
namespace engine {
class Engine;
}

namespace Glintfield::Scenes {

void RegisterGameScenes(engine::Engine& engine);

}  // namespace Glintfield::Scenes
