#pragma once
// Square and block kinds. The values are stored in level files, so they never change; the names
// also name the block templates ("Blocks/" + name).
#include <optional>
#include <string_view>

#include "platform/json/JsonRecord.h"

namespace Glintfield::Scripts::Blocks {

enum class SquareTypes {
    NONE = 0,           // no square: a hole in the board
    EmptySquare = 1,    // plain square
    SugarSquare = 2,    // ground layer cleared by matches on it
    WireBlock = 3,      // cage over the piece
    SolidBlock = 4,     // occupies the square
    ThrivingBlock = 5,  // spreads
    JellyBlock = 6,     // ground layer that spreads
    SpiralBlock = 7,    // realised as a spiral piece
    UndestrBlock = 8,   // cannot be destroyed
    BigBlock = 9,       // spans several squares
};
GF_JSON_ENUM_BY_NAME(SquareTypes, NONE, EmptySquare, SugarSquare, WireBlock, SolidBlock, ThrivingBlock, JellyBlock,
                     SpiralBlock, UndestrBlock, BigBlock)

inline std::string_view SquareTypesName(SquareTypes type) {
    for (const auto& [value, name] : gf_json_enum_names(static_cast<SquareTypes*>(nullptr))) {
        if (value == type) return name;
    }
    return {};
}

inline std::optional<SquareTypes> ParseSquareTypes(std::string_view name) {
    for (const auto& [value, text] : gf_json_enum_names(static_cast<SquareTypes*>(nullptr))) {
        if (text == name) return value;
    }
    return std::nullopt;
}

}  // namespace Glintfield::Scripts::Blocks
