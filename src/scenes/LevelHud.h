#pragma once
// The board screen's panel while a level is played: moves or seconds left, the score with its bar
// and star marks, and one counter per target.
namespace Glintfield::Scenes {

// Builds the panel for the level in play (replacing an earlier one).
void BuildLevelHud();

}  // namespace Glintfield::Scenes
