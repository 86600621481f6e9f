#pragma once
// The match-3 scene's menus: the level-start popup with its boosters, the win, pre-fail and fail
// menus, pause and settings, the shops, and the panels of the meta layer, all under one registry
// ("CanvasGlobal/Menus"), plus the booster bar and the pause button of the board screen.
namespace Glintfield::Scenes {

// Builds the registry and its menus under "CanvasGlobal" and connects the level controller's
// menu seams. Call after BuildEconomy and PlaceLevelController.
void BuildLevelMenus();
// The booster bar and pause button of the level in play (rebuilt with the board screen).
void BuildBoosterBar();

}  // namespace Glintfield::Scenes
