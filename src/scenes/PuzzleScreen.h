#pragma once
// The puzzle screen of the match-3 scenes: the catalogue's cards over the map, opened by its
// button or by itself when a hero play asked for it on the way back.
namespace engine {
class Transform;
}

namespace Glintfield::Scenes {

// Builds the hidden "PuzzleScreen" panel and the map's "PuzzleLevels" button under `canvas`.
void BuildPuzzleScreen(engine::Transform* canvas);

}  // namespace Glintfield::Scenes
