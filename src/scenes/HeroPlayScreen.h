#pragma once
// The interface of the hero play scene: the in-game bar, the five-level progress row, the fade
// layer and the win and game-over panels, wired to the play screen's UIManager.
namespace engine {
class GameObject;
class Text;
}

namespace Glintfield::Scenes {

struct HeroPlayScreen {
    engine::GameObject* ui = nullptr;  // the UIManager's object, inactive: activating it runs the level choice
    engine::Text* notice = nullptr;    // the line that says how many puzzle pins the level still waits for
};

HeroPlayScreen BuildHeroPlayScreen();

}  // namespace Glintfield::Scenes
