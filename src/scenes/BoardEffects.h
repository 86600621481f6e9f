#pragma once
// What the board screen shows over the pieces: the score pop-ups' world-space canvas
// ("CanvasScore") and the praise words of a big combo.
namespace engine {
class Transform;
}
namespace Glintfield::Scripts::Core {
class LevelManager;
}

namespace Glintfield::Scenes {

// "CanvasScore", once per scene: pop-ups are placed at their piece in world units.
void PlaceScoreCanvas();
// The praise words under `root`, hidden; the level shows one at random after a big combo.
void BuildPraiseWords(engine::Transform* root, Scripts::Core::LevelManager& lm);

}  // namespace Glintfield::Scenes
