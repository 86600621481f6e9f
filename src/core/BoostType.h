#pragma once
// The enumerations of the match-3 economy. Booster names double as their inventory store keys.
#include <array>
#include <optional>
#include <string_view>

#include "platform/json/JsonRecord.h"

namespace Glintfield::Scripts::Core {

enum class BoostType {
    ExtraMoves = 0,
    Packages = 1,
    Stripes = 2,
    ExtraTime = 3,
    Bomb = 4,
    MulticolorCandy = 5,
    FreeMove = 6,
    ExplodeArea = 7,
    Marmalade = 8,
    None = 9,
};
GF_JSON_ENUM_BY_NAME(BoostType, ExtraMoves, Packages, Stripes, ExtraTime, Bomb, MulticolorCandy, FreeMove, ExplodeArea,
                     Marmalade, None)

// The nine boosters that are owned and counted (None is not one of them).
inline constexpr std::array<BoostType, 9> kOwnedBoosters = {
    BoostType::ExtraMoves, BoostType::Packages,        BoostType::Stripes,  BoostType::ExtraTime,   BoostType::Bomb,
    BoostType::MulticolorCandy, BoostType::FreeMove, BoostType::ExplodeArea, BoostType::Marmalade,
};

std::string_view BoostTypeName(BoostType type);
std::optional<BoostType> ParseBoostType(std::string_view name);

enum class RewardsType { GetLifes = 0, GetGems = 1, GetGoOn = 2 };
GF_JSON_ENUM_BY_NAME(RewardsType, GetLifes, GetGems, GetGoOn)

enum class LIMIT { MOVES = 0, TIME = 1 };
GF_JSON_ENUM_BY_NAME(LIMIT, MOVES, TIME)

}  // namespace Glintfield::Scripts::Core
