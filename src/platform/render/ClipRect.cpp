/*
 * Maps all four corners to world space, since two opposite ones would not bound a rotated
 * rectangle; without a transform the local rectangle is returned.
 */
#include "platform/render/ClipRect.h"

#include <algorithm>

#include "platform/engine/Transform.h"

namespace engine {

Rect ClipRect::WorldRect() const {
    const Transform* t = transform();
    if (!t) return rect;
    const Vector3 c[4] = {t->TransformPoint({rect.x, rect.y, 0}), t->TransformPoint({rect.xMax(), rect.y, 0}),
                          t->TransformPoint({rect.xMax(), rect.yMax(), 0}), t->TransformPoint({rect.x, rect.yMax(), 0})};
    return BoundsOf(c);
}

}  // namespace engine
