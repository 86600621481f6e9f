#pragma once
// The four exit directions a square may give its pieces: world vectors with y up, so "down" on the
// board (row + 1) is (0, -1).
#include <array>
#include <string_view>

#include "platform/engine/Math.h"

namespace Glintfield::Scripts::Level {

struct Directions {
    static constexpr engine::Vector2 Down{0, -1};
    static constexpr engine::Vector2 Up{0, 1};
    static constexpr engine::Vector2 Left{-1, 0};
    static constexpr engine::Vector2 Right{1, 0};

    struct Named {
        engine::Vector2 vector;
        std::string_view name;
        int dCol;  // step on the board
        int dRow;
    };
    static constexpr std::array<Named, 4> All{{
        {Down, "down", 0, 1},
        {Up, "up", 0, -1},
        {Left, "left", -1, 0},
        {Right, "right", 1, 0},
    }};

    // The named direction a vector stands for (same tolerance as the board), or null.
    static const Named* Find(engine::Vector2 v) {
        for (const auto& d : All) {
            if ((v - d.vector).SqrMagnitude() < 1e-10f) return &d;
        }
        return nullptr;
    }
    static bool IsValid(engine::Vector2 v) { return Find(v) != nullptr; }
    static std::string_view Name(engine::Vector2 v) {
        const Named* d = Find(v);
        return d ? d->name : std::string_view{};
    }
};

}  // namespace Glintfield::Scripts::Level
