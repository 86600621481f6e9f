/*
 * Converts boosters to and from their names through one shared table.
 */
#include "core/BoostType.h"

namespace Glintfield::Scripts::Core {

std::string_view BoostTypeName(BoostType type) {
    for (const auto& [value, name] : gf_json_enum_names(static_cast<BoostType*>(nullptr))) {
        if (value == type) return name;
    }
    return "None";
}

// The match is exact, case included; "None" yields BoostType::None, not nullopt.
std::optional<BoostType> ParseBoostType(std::string_view name) {
    for (const auto& [value, text] : gf_json_enum_names(static_cast<BoostType*>(nullptr))) {
        if (text == name) return value;
    }
    return std::nullopt;
}

}  // namespace Glintfield::Scripts::Core
