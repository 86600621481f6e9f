#pragma once
// The goal kind of a hero level: its icon, its win bonus, and whether killing every goblin wins it.
#include <optional>
#include <string_view>

namespace Glintfield::HeroGame::Manager {

enum class LEVEL_TYPE { COIN = 0, BIG_COIN = 1, GOBLIN = 2, PRINCESS = 3 };

inline std::string_view LevelTypeName(LEVEL_TYPE t) {
    switch (t) {
        case LEVEL_TYPE::BIG_COIN: return "BIG_COIN";
        case LEVEL_TYPE::GOBLIN: return "GOBLIN";
        case LEVEL_TYPE::PRINCESS: return "PRINCESS";
        default: return "COIN";
    }
}

inline std::optional<LEVEL_TYPE> LevelTypeFromName(std::string_view name) {
    for (LEVEL_TYPE t : {LEVEL_TYPE::COIN, LEVEL_TYPE::BIG_COIN, LEVEL_TYPE::GOBLIN, LEVEL_TYPE::PRINCESS}) {
        if (LevelTypeName(t) == name) return t;
    }
    return std::nullopt;
}

}  // namespace Glintfield::HeroGame::Manager
