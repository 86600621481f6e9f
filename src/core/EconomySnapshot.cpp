/*
 * Builds the JSON from InitScript's class-wide values and the stored booster counts, so it needs
 * no live InitScript object. Each type in kOwnedBoosters gets an entry, even at a count of zero.
 */
#include "core/EconomySnapshot.h"

#include <string>

#include "core/InitScript.h"

namespace Glintfield::Scripts::Core {

nlohmann::json EconomySnapshot() {
    nlohmann::json boosters = nlohmann::json::object();
    for (BoostType type : kOwnedBoosters) boosters[std::string(BoostTypeName(type))] = InitScript::BoostCount(type);
    return {
        {"Gems", InitScript::Gems.value()},
        {"lifes", InitScript::lifes.value()},
        {"RestLifeTimer", InitScript::RestLifeTimer.value()},
        {"isInfiniteLifeEnable", InitScript::isInfiniteLifeEnable.value()},
        {"boosters", boosters},
    };
}

}  // namespace Glintfield::Scripts::Core
