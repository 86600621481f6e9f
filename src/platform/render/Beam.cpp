/*
 * Resolves both ends, maps them to pixels and widens the segment along its screen normal into a
 * quad, filled with a colour or a sprite.
 */
#include "platform/render/Beam.h"

#include "platform/render/RenderBackend.h"

namespace engine {

Vector3 Beam::StartPoint() const {
    if (const Transform* t = startTarget.get()) return t->position();
    return start;
}

Vector3 Beam::EndPoint() const {
    if (const Transform* t = endTarget.get()) return t->position();
    return end;
}

void Beam::Draw(RenderBackend& backend, const CameraView& view) {
    if (color.a <= 0) return;
    const Vector3 a3 = StartPoint(), b3 = EndPoint();
    const Vector2 a = view.WorldToScreen({a3.x, a3.y});
    const Vector2 b = view.WorldToScreen({b3.x, b3.y});
    const Vector2 dir = (b - a).Normalized();
    // Without a usable direction there is no normal to widen along, so nothing is drawn.
    if (dir.SqrMagnitude() < 1e-6f) return;
    const Vector2 n{-dir.y, dir.x};
    const float half = width * view.pixelsPerUnit * 0.5f;
    if (glow > 0) {
        Color g = color;
        g.a *= 0.35f;
        // The faint band is drawn first so the main one covers its middle. With half = 5 and glow
        // = 2 it reaches 15 px to each side.
        const Vector2 o = n * (half * (1 + glow));
        const Vector2 quad[4] = {a - o, b - o, b + o, a + o};
        backend.FillPolygon(quad, g);
    }
    const Vector2 o = n * half;
    if (sprite) {
        // The sprite's width runs along the beam.
        backend.DrawSpriteQuad(*sprite, {a - o, b - o, b + o, a + o}, color);
    } else {
        const Vector2 quad[4] = {a - o, b - o, b + o, a + o};
        backend.FillPolygon(quad, color);
    }
}

}  // namespace engine
