#pragma once
#include <string>

// Connects the match-3 board to the driver: the "start_level" script step and the board in the
// dump. Until the level menus exist, a level starts straight from the map scene.
namespace engine {
class Driver;
}

namespace Glintfield::Scenes {

void RegisterMatch3Driver(engine::Driver& driver);
// Loads the match-3 scene when needed, hides the map and builds level n with the camera on its
// board. False with the reason when the level cannot be played.
bool StartMatch3Level(int n, std::string& error);
// Until the pre-play banner and the tutorial exist, a filled board goes straight into play (and
// its idle hint search starts). True once the level is in play.
bool EnterPlayWhenFilled();

}  // namespace Glintfield::Scenes
