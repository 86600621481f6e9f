#pragma once
// The puzzle-pin placement of the hero play scene: the bar of collected pins under the level, its
// arrows, the slots on the level's pull pins, the dump's "hero.placement" and the script step
// "place_pin".
#include <nlohmann/json.hpp>

namespace engine {
class Driver;
class Text;
}  // namespace engine

namespace Glintfield::Scenes {

// Builds the bar for the level now loaded (after the level loader); `notice` is the play screen's
// line that says how many pins the match-3 mode still owes.
void BuildPlacementBar(engine::Text* notice, int heroLevel);
nlohmann::json PlacementSnapshot();
void RegisterPlacementDriver(engine::Driver& driver);

}  // namespace Glintfield::Scenes
