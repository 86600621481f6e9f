#pragma once
// The economy of the match-3 scene: the clock, the economy object, the top bar with lives (and
// their refill timer) and coins, and the life shop behind the lives' "+" button.
namespace Glintfield::Scenes {

void BuildEconomy();

}  // namespace Glintfield::Scenes
