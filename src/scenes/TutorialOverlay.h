#pragma once
// The tutorial of the match-3 scene: the hint overlay (dimming, hand, text) with its manager, the
// picture pages the info button opens, the "tutorial" section of the dump and the "tutorial_pages"
// script step.
#include "platform/engine/Handle.h"

namespace engine {
class Driver;
class GameObject;
}
namespace Glintfield::Scripts::GUI {
class Tutorial;
}

namespace Glintfield::Scenes {

// Puts the tutorial manager and its overlay into the match-3 scene being built (after the level
// controller).
void PlaceTutorial();
// Shows the picture pages over the current scene (building them the first time); the page shown
// last time comes back. This is what the level-start popup's info button calls.
Scripts::GUI::Tutorial* OpenTutorialPages();
void CloseTutorialPages();
// The scene's picture pages (built hidden the first time), for the menus' "Tutorials" entry.
engine::Handle<engine::GameObject> TutorialPagesObject();
void RegisterTutorialDriver(engine::Driver& driver);

}  // namespace Glintfield::Scenes
