#pragma once
#include <string>

// Connects the match-3 level to the scene and the driver: the level controller on the game
// camera, the board screen built for every level start, the "start_level" script step and the
// level in the dump. Until the level menus exist, a level starts straight from the map.
namespace engine {
class Driver;
}

namespace Glintfield::Scenes {

void RegisterMatch3Driver(engine::Driver& driver);
// Puts the level controller (with the level and map views) into the match-3 scene being built.
void PlaceLevelController();
// Starts level n the way the level-start popup does: the match-3 scene is loaded when needed,
// "OpenLevel" = n is stored, a life is spent and the level is prepared. The level then reaches
// play by itself. False with the reason when it cannot start (unknown or broken level, no lives).
bool StartMatch3Level(int n, std::string& error);
// True once the running level is in play (its lesson counts as play).
bool LevelInPlay();

}  // namespace Glintfield::Scenes
