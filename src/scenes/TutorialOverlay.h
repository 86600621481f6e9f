#pragma once
// The tutorial of the match-3 scene: the hint overlay (dimming, hand, text) with its manager, the
// picture pages the info button opens, the "tutorial" section of the dump and the "tutorial_pages"
// script step.
namespace engine {
class Driver;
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
void RegisterTutorialDriver(engine::Driver& driver);

}  // namespace Glintfield::Scenes
