#pragma once
// The level map of the match-3 scene: a tall meadow with a winding path, one point per shipped
// level, trees and ponds along the way, the character and the map camera.
#include "platform/engine/Math.h"

namespace Glintfield::Scenes {

// World position of level n's point.
engine::Vector3 MapPointPosition(int n);
// Builds "LevelsMap" (inactive: the map state shows it) with `levels` points.
void BuildLevelMap(int levels);

}  // namespace Glintfield::Scenes
