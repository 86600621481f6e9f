#include "core/EconomySnapshot.h"

#include <string>

#include "core/InitScript.h"

namespace Glintfield::Scripts::Core {

nlohmann::json EconomySnapshot() {
    nlohmann::json boosters = nlohmann::json::object();
    for (BoostType type : kOwnedBoosters) boosters[std::string(BoostTypeName(type))] = InitScript::BoostCount(type);
    return {
        {"Gems", InitScript::Gems},
        {"lifes", InitScript::lifes},
        {"RestLifeTimer", InitScript::RestLifeTimer},
        {"isInfiniteLifeEnable", InitScript::isInfiniteLifeEnable},
        {"boosters", boosters},
    };
}

}  // namespace Glintfield::Scripts::Core
