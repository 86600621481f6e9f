#pragma once
// Cuts every renderer on this object and below it to a rectangle (local units of this transform,
// lower-left corner and size). Used to hide what lies outside a board. Nested clips intersect.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class ClipRect : public Cloneable<ClipRect> {
public:
    Rect rect{-1, -1, 2, 2};

    // The rectangle in world units (axis-aligned bounds when the transform is rotated).
    Rect WorldRect() const;
};

}  // namespace engine
