#pragma once
// The dump's view of the menus, the level map and the boosters chosen for the level.
#include <nlohmann/json.hpp>

namespace Glintfield::Scenes {

// Names of the menus now shown, in drawing order ([] without menus).
nlohmann::json MenusSnapshot();
// {"characterLevel", "walking", "points": [{"number", "locked", "stars"}]}, or null without a map.
nlohmann::json MapSnapshot();
// The placement counts of the level-start boosters, or null outside the match-3 scene.
nlohmann::json PreBoostsSnapshot();
// The armed in-level booster's kind ("None" when nothing is armed), or null.
nlohmann::json ArmedBoostSnapshot();

}  // namespace Glintfield::Scenes
