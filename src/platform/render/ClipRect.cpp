#include "platform/render/ClipRect.h"

#include <algorithm>

#include "platform/engine/Transform.h"

namespace engine {

Rect ClipRect::WorldRect() const {
    const Transform* t = transform();
    if (!t) return rect;
    const Vector3 c[4] = {t->TransformPoint({rect.x, rect.y, 0}), t->TransformPoint({rect.xMax(), rect.y, 0}),
                          t->TransformPoint({rect.xMax(), rect.yMax(), 0}), t->TransformPoint({rect.x, rect.yMax(), 0})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& v : c) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
