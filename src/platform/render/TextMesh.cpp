/*
 * Turns text measured in world units into a pixel style and a screen rectangle for the backend.
 * StyleFor does the scaling, and Draw measures the text with that style, places the block around
 * the anchor and corrects for rotation.
 */
#include "platform/render/TextMesh.h"

#include <cmath>

#include "platform/render/RenderBackend.h"

namespace engine {

TextStyle TextMesh::StyleFor(const CameraView& view) const {
    const Placement p = WorldPlacement();
    // Font and outline follow the vertical scale, taken as positive so a mirrored transform keeps
    // a valid size. At 100 pixels per unit and scale 2, a characterSize of 0.5 gives 100 pixels.
    const float k = view.pixelsPerUnit * std::fabs(p.scale.y);
    TextStyle s;
    s.size = characterSize * k;
    s.color = color;
    s.bold = bold;
    s.outlineWidth = outlineWidth * k;
    s.outlineColor = outlineColor;
    s.horizontal = alignment;
    s.vertical = VerticalAlign::Top;
    s.wrap = wrapWidth > 0;
    s.lineSpacing = lineSpacing;
    s.rotation = std::atan2(p.sin, p.cos) * kRad2Deg;
    return s;
}

void TextMesh::Draw(RenderBackend& backend, const CameraView& view) {
    if (text.empty() || color.a <= 0) return;
    const TextStyle style = StyleFor(view);
    if (style.size < 1.0f) return;
    const Placement p = WorldPlacement();
    // Wrapping follows the horizontal scale, unlike the font size.
    const float wrapPx = wrapWidth > 0 ? wrapWidth * view.pixelsPerUnit * std::fabs(p.scale.x) : 0;
    const TextExtent ext = backend.MeasureText(style, text, wrapPx);
    const float w = wrapPx > 0 ? wrapPx : ext.size.x;
    const float h = ext.size.y;
    const Vector2 at = view.WorldToScreen(p.position);
    float x = at.x - w * 0.5f;
    if (alignment == HorizontalAlign::Left) x = at.x;
    else if (alignment == HorizontalAlign::Right) x = at.x - w;
    // Screen y grows upwards here: a Top anchor puts the block below the point.
    float y = at.y - h * 0.5f;
    if (anchor == VerticalAlign::Top) y = at.y - h;
    else if (anchor == VerticalAlign::Bottom) y = at.y;
    TextStyle drawn = style;
    if (style.rotation != 0) {
        // DrawText turns about the area's centre; shift so it turns about the anchor instead.
        const Vector2 c{x + w * 0.5f, y + h * 0.5f};
        // For example, a left-aligned, middle-anchored block 100 wide has d = (50, 0); turned by
        // 90 degrees it becomes (0, 50), so the rectangle moves by (-50, 50).
        const Vector2 d = c - at;
        const float cs = p.cos, sn = p.sin;
        const Vector2 rc{at.x + d.x * cs - d.y * sn, at.y + d.x * sn + d.y * cs};
        x += rc.x - c.x;
        y += rc.y - c.y;
    }
    backend.DrawText(drawn, text, {x, y, w, h});
}

}  // namespace engine
