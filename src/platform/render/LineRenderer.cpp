/*
 * Turns positions into screen points, applying the transform first unless useWorldSpace is set,
 * and passes them to DrawPolyline with widths scaled to pixels; z is dropped.
 */
#include "platform/render/LineRenderer.h"

#include "platform/render/RenderBackend.h"

namespace engine {

void LineRenderer::Draw(RenderBackend& backend, const CameraView& view) {
    if (positions.size() < 2) return;
    const Placement p = WorldPlacement();
    std::vector<Vector2> pts;
    pts.reserve(positions.size());
    for (const Vector3& v : positions) pts.push_back(view.WorldToScreen(useWorldSpace ? Vector2{v.x, v.y} : p.Apply({v.x, v.y})));
    backend.DrawPolyline(pts, startWidth * view.pixelsPerUnit, endWidth * view.pixelsPerUnit, startColor, endColor, loop);
}

}  // namespace engine
