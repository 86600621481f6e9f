#pragma once
// What the renderer needs to place a generated sprite besides its pixels.
#include <string>

#include "platform/engine/Math.h"

namespace engine {

struct SpriteInfo {
    std::string name;
    int width = 0;   // pixels
    int height = 0;
    // Normalised pivot, (0, 0) = bottom-left and (1, 1) = top-right, as world space is y up.
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    // Nine-slice insets in pixels (left, bottom, right, top); all zero for sprites that must not stretch.
    Vector4 border;

    // Size in world units when drawn at its pixels-per-unit.
    Vector2 SuggestedSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};

}  // namespace engine
