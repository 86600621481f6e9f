/*
 * Builds sprites, nine-slices, lines, polygons and outlines from the primitives a concrete backend
 * supplies. Except for outlines, which use FillRect, the shapes end in a DrawTriangles call:
 * sprites with their texture, the rest with none. The simpler calls feed the general ones, so
 * DrawSprite goes through DrawSpriteQuad, DrawLine through DrawPolyline and FillCircle through
 * FillPolygon. No state is kept between calls.
 */
#include "platform/render/RenderBackend.h"

#include <cmath>
#include <vector>

#include "platform/render/ImageFile.h"

namespace engine {
namespace {

// Quarter turn to the left with y up: (1, 0) becomes (0, 1).
Vector2 Perp(Vector2 v) { return {-v.y, v.x}; }

}  // namespace

void RenderBackend::DrawSprite(const Sprite& sprite, Rect r, Color tint, bool flipX, bool flipY) {
    DrawSpriteQuad(sprite, {Vector2{r.x, r.y}, Vector2{r.xMax(), r.y}, Vector2{r.xMax(), r.yMax()}, Vector2{r.x, r.yMax()}},
                   tint, flipX, flipY);
}

void RenderBackend::DrawSpriteQuad(const Sprite& sprite, const std::array<Vector2, 4>& c, Color tint, bool flipX,
                                   bool flipY) {
    // Flipping swaps the texture coordinates and leaves the corners in place.
    const float s0 = flipX ? 1.0f : 0.0f, s1 = 1.0f - s0;
    const float t0 = flipY ? 1.0f : 0.0f, t1 = 1.0f - t0;
    const Vertex v[4] = {
        {c[0], tint, sprite.UV(s0, t0)},
        {c[1], tint, sprite.UV(s1, t0)},
        {c[2], tint, sprite.UV(s1, t1)},
        {c[3], tint, sprite.UV(s0, t1)},
    };
    static constexpr int idx[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(sprite.texture().get(), v, idx);
}

void RenderBackend::DrawSpriteSliced(const Sprite& sprite, Rect r, Color tint, float borderScale) {
    const Vector4 b = sprite.border();
    const RectInt sr = sprite.rect();
    // Without any border, or with an empty source rectangle that the fractions below would divide
    // by, the sprite is drawn as one plain quad.
    if ((b.x <= 0 && b.y <= 0 && b.z <= 0 && b.w <= 0) || sr.width <= 0 || sr.height <= 0) {
        DrawSprite(sprite, r, tint);
        return;
    }
    // Insets in output pixels, shrunk together when the rectangle is smaller than the borders.
    float l = b.x * borderScale, bo = b.y * borderScale, ri = b.z * borderScale, t = b.w * borderScale;
    FitSliceBorders(l, bo, ri, t, r.width, r.height);
    const float xs[4] = {r.x, r.x + l, r.xMax() - ri, r.xMax()};
    const float ys[4] = {r.y, r.y + bo, r.yMax() - t, r.yMax()};
    // Texture cuts as fractions of the source: a border of 8 in a width of 32 cuts at 0.25. They
    // come from the unscaled border, so shrunken insets squeeze the corner art instead of cropping
    // it.
    const float ss[4] = {0, b.x / sr.width, 1 - b.z / sr.width, 1};
    const float ts[4] = {0, b.y / sr.height, 1 - b.w / sr.height, 1};
    std::vector<Vertex> v;
    v.reserve(16);
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) v.push_back({{xs[i], ys[j]}, tint, sprite.UV(ss[i], ts[j])});
    }
    std::vector<int> idx;
    idx.reserve(54);
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const int a = j * 4 + i;
            // The nine cells share a 4 by 4 grid of vertices, so the one above a is a + 4; the
            // first cell uses 0, 1, 5 and 0, 5, 4.
            idx.insert(idx.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
        }
    }
    DrawTriangles(sprite.texture().get(), v, idx);
}

void RenderBackend::DrawLine(Vector2 a, Vector2 b, float thickness, Color color) {
    const Vector2 pts[2] = {a, b};
    DrawPolyline(pts, thickness, thickness, color, color, false);
}

void RenderBackend::DrawPolyline(std::span<const Vector2> points, float startWidth, float endWidth, Color startColor,
                                 Color endColor, bool loop) {
    const size_t n = points.size();
    if (n < 2) return;
    // Length along the strip drives the width and colour blend.
    std::vector<float> along(n, 0);
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vector2::Distance(points[i - 1], points[i]);
    // Points that all coincide have no length; dividing by 1 then leaves the blend at the start
    // values.
    const float total = along[n - 1] > 1e-6f ? along[n - 1] : 1.0f;

    std::vector<Vertex> v;
    v.reserve(n * 2 + 2);
    // A loop visits point 0 again as a separate vertex pair with f = 1, so the closing segment
    // keeps the end width and colour instead of blending back to the start.
    const size_t count = loop ? n + 1 : n;
    for (size_t k = 0; k < count; ++k) {
        const size_t i = k % n;
        const float f = loop && k == n ? 1.0f : along[i] / total;
        const float w = (startWidth + (endWidth - startWidth) * f) * 0.5f;
        const Color c = Color::Lerp(startColor, endColor, f);
        // Mitred join: average of the neighbouring segment normals, lengthened so the edge keeps
        // its width, limited so sharp turns do not spike.
        const bool hasPrev = loop || i > 0;
        const bool hasNext = loop || i + 1 < n;
        Vector2 dPrev = hasPrev ? (points[i] - points[(i + n - 1) % n]).Normalized() : Vector2{};
        Vector2 dNext = hasNext ? (points[(i + 1) % n] - points[i]).Normalized() : Vector2{};
        // An open end has one neighbour only; borrowing its direction cuts the strip square there.
        if (!hasPrev) dPrev = dNext;
        if (!hasNext) dNext = dPrev;
        const Vector2 nPrev = Perp(dPrev), nNext = Perp(dNext);
        Vector2 miter = (nPrev + nNext).Normalized();
        // When the strip doubles back, the two normals cancel out and leave no direction to
        // follow.
        if (miter.SqrMagnitude() < 1e-6f) miter = nNext;
        // w is half the width. A right-angle turn gives cosHalf 0.707 and an offset of 1.41 * w;
        // the floor of 0.25 caps it at 4 * w.
        const float cosHalf = std::max(0.25f, Vector2::Dot(miter, nNext));
        const Vector2 off = miter * (w / cosHalf);
        v.push_back({points[i] + off, c, {}});
        v.push_back({points[i] - off, c, {}});
    }
    std::vector<int> idx;
    idx.reserve((count - 1) * 6);
    // Each point owns two vertices, left then right, so segment k joins pairs k and k + 1.
    for (size_t k = 0; k + 1 < count; ++k) {
        const int a = static_cast<int>(k * 2);
        idx.insert(idx.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    DrawTriangles(nullptr, v, idx);
}

void RenderBackend::FillPolygon(std::span<const Vector2> pts, Color color) {
    if (pts.size() < 3) return;
    std::vector<Vertex> v;
    v.reserve(pts.size());
    for (const Vector2& p : pts) v.push_back({p, color, {}});
    std::vector<int> idx;
    idx.reserve((pts.size() - 2) * 3);
    // A fan around the first point, which is why the outline must be convex: five points give
    // three triangles.
    for (size_t i = 1; i + 1 < pts.size(); ++i) idx.insert(idx.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    DrawTriangles(nullptr, v, idx);
}

void RenderBackend::FillCircle(Vector2 center, float radius, Color color, int segments) {
    segments = std::max(segments, 6);
    std::vector<Vector2> pts;
    pts.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        pts.push_back(center + Vector2{std::cos(a), std::sin(a)} * radius);
    }
    FillPolygon(pts, color);
}

void RenderBackend::DrawRectOutline(Rect r, float t, Color color) {
    FillRect({r.x, r.y, r.width, t}, color);
    FillRect({r.x, r.yMax() - t, r.width, t}, color);
    // The sides leave out the strips already filled above and below, so corners aren't painted
    // twice: height 50 with thickness 2 leaves 46.
    FillRect({r.x, r.y + t, t, r.height - 2 * t}, color);
    FillRect({r.xMax() - t, r.y + t, t, r.height - 2 * t}, color);
}

bool RenderBackend::SavePng(const std::string& path) { return ImageFile::SavePng(ReadPixels(), path); }

}  // namespace engine
