#pragma once
// A (column, row) pair of board coordinates. In level files it is written [col, row]; the object
// form {"x": col, "y": row} is read too.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/json/JsonRecord.h"

namespace Glintfield::Scripts::Level {

struct Vector2Int {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const Vector2Int&) const = default;
    static constexpr Vector2Int None() { return {-1, -1}; }
    std::string ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
};

inline void to_json(nlohmann::json& j, const Vector2Int& v) { j = nlohmann::json::array({v.x, v.y}); }

inline void from_json(const nlohmann::json& j, Vector2Int& v) {
    if (j.is_array()) {
        if (j.size() != 2) throw engine::JsonReadError("", "expected [col, row], got " + j.dump());
        for (std::size_t i = 0; i < 2; ++i) {
            try {
                engine::json_detail::Read(j[i], i == 0 ? v.x : v.y);
            } catch (const engine::JsonReadError& e) {
                throw e.WithIndex(i);
            }
        }
        return;
    }
    if (j.is_object()) {
        engine::json_detail::ReadField(j, "x", v.x);
        engine::json_detail::ReadField(j, "y", v.y);
        return;
    }
    throw engine::JsonReadError("", std::string("expected [col, row], got ") + j.type_name());
}

}  // namespace Glintfield::Scripts::Level
