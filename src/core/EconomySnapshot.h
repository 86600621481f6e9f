#pragma once
// The economy as the --dump snapshot shows it.
#include <nlohmann/json.hpp>

namespace Glintfield::Scripts::Core {

// {"Gems", "lifes", "RestLifeTimer", "isInfiniteLifeEnable", "boosters": {name: count}}
nlohmann::json EconomySnapshot();

}  // namespace Glintfield::Scripts::Core
