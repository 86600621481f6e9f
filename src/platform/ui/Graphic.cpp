/*
 * Maps an element's local points to the screen and back through an affine map built from three
 * transformed points, and links a graphic to its box and canvas.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

namespace engine {

std::optional<Vector2> UIPlacement::Inverse(Vector2 screen) const {
    const float det = ax.x * ay.y - ay.x * ax.y;
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    const Vector2 d = screen - origin;
    // Cramer's rule on origin + ax * x + ay * y = screen: with ax (2, 0), ay (0, 4) and d (6, 8),
    // det is 8 and the answer is (3, 2).
    return Vector2{(d.x * ay.y - ay.x * d.y) / det, (ax.x * d.y - d.x * ax.y) / det};
}

float UIPlacement::rotation() const { return std::atan2(ax.y, ax.x) * kRad2Deg; }

Rect UIPlacement::ScreenBounds(Rect r) const {
    // All four corners count, since under rotation a different corner can be the extreme one.
    const Vector2 p[4] = {Apply({r.x, r.y}), Apply({r.xMax(), r.y}), Apply({r.xMax(), r.yMax()}), Apply({r.x, r.yMax()})};
    return BoundsOf(p);
}

UIPlacement UIPlacement::Of(const Transform& t, const CanvasSpace& space) {
    const Vector2 o = space.ToScreen(t.TransformPoint({0, 0, 0}));
    const Vector2 x = space.ToScreen(t.TransformPoint({1, 0, 0}));
    const Vector2 y = space.ToScreen(t.TransformPoint({0, 1, 0}));
    return {o, x - o, y - o};
}

RectTransform& Graphic::rectTransform() const { return RectTransform::Of(*gameObject()); }

Canvas* Graphic::canvas() const { return gameObject() ? Canvas::DrawingCanvasOf(*gameObject()) : nullptr; }

void Graphic::Awake() { rectTransform(); }

}  // namespace engine
