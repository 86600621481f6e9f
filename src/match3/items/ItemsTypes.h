#pragma once
// Kinds of match-3 pieces. The values are stored in level files, so they never change.
#include <optional>
#include <string_view>

#include "platform/json/JsonRecord.h"

namespace Glintfield::Scripts::Items {

enum class ItemsTypes {
    NONE = 0,  // simple piece
    MULTICOLOR = 1,
    MARMALADE = 2,
    PACKAGE = 3,
    VERTICAL_STRIPED = 4,
    HORIZONTAL_STRIPED = 5,
    INGREDIENT = 6,
    SPIRAL = 7,
    TimeBomb = 8,
};
GF_JSON_ENUM_BY_NAME(ItemsTypes, NONE, MULTICOLOR, MARMALADE, PACKAGE, VERTICAL_STRIPED, HORIZONTAL_STRIPED, INGREDIENT,
                     SPIRAL, TimeBomb)

// The enumerator's own name ("VERTICAL_STRIPED"); a value without a name gives "".
inline std::string_view ItemsTypesName(ItemsTypes type) {
    for (const auto& [value, name] : gf_json_enum_names(static_cast<ItemsTypes*>(nullptr))) {
        if (value == type) return name;
    }
    return {};
}

inline std::optional<ItemsTypes> ParseItemsTypes(std::string_view name) {
    for (const auto& [value, text] : gf_json_enum_names(static_cast<ItemsTypes*>(nullptr))) {
        if (text == name) return value;
    }
    return std::nullopt;
}

// Bonus pieces are the kinds that matches and boosters form (MULTICOLOR .. HORIZONTAL_STRIPED).
inline constexpr bool IsBonusKind(ItemsTypes type) {
    return type >= ItemsTypes::MULTICOLOR && type <= ItemsTypes::HORIZONTAL_STRIPED;
}

}  // namespace Glintfield::Scripts::Items
