#pragma once
// The puzzle screen of the match-3 scenes (the menu "PuzzleScreen": the catalogue's cards and the
// puzzle memory), its memory panel ("PuzzleMemory"), the found-pin popup's award, and the map's
// button that opens the screen.
namespace engine {
class GameObject;
class Transform;
class Text;
}  // namespace engine

namespace Glintfield::Scenes {

// Fills the two menus of the registry; `screenFrame` and `memoryFrame` are their "Image" frames.
void BuildPuzzleScreen(engine::Transform* screenFrame, engine::GameObject* memoryMenu, engine::Transform* memoryFrame);
// Gives the found-pin popup its award; `line` says which level's pin was found.
void ConnectPinGift(engine::GameObject* giftMenu, engine::Text* line);
// The map's "PuzzleLevels" button under `canvas`, and the screen opened at once when a hero play
// asked for it on the way back.
void PlacePuzzleScreenButton(engine::Transform* canvas);

}  // namespace Glintfield::Scenes
