/*
 * Places a sprite's corners on screen and hands them to the backend. Draw lays the shape out in
 * local units with the pivot at the origin, sends each corner through the world placement and then
 * the camera view, and issues one quad in Simple mode or one triangle list built for that call in
 * the other modes. Bounds and Draw both take their size from DrawSize, so a change there moves
 * both.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/RenderBackend.h"

namespace engine {

Vector2 SpriteRenderer::DrawSize() const {
    if (!sprite) return {};
    // Both sides must be positive for `size` to count: {3, 0} falls back to the sprite's own size,
    // not to a flat strip.
    if (drawMode != SpriteDrawMode::Simple && size.x > 0 && size.y > 0) return size;
    return sprite->size();
}

Rect SpriteRenderer::Bounds() const {
    if (!sprite) return {};
    const Vector2 s = DrawSize();
    const Vector2 pv = sprite->pivot();
    const Placement p = WorldPlacement();
    // The four corners are placed first and boxed afterwards, so a rotated sprite is still
    // enclosed. Size 2 x 1 with a centred pivot gives local corners from (-1, -0.5) to (1, 0.5).
    const Vector2 c[4] = {p.Apply({-pv.x * s.x, -pv.y * s.y}), p.Apply({(1 - pv.x) * s.x, -pv.y * s.y}),
                          p.Apply({(1 - pv.x) * s.x, (1 - pv.y) * s.y}), p.Apply({-pv.x * s.x, (1 - pv.y) * s.y})};
    return BoundsOf(c);
}

void SpriteRenderer::Draw(RenderBackend& backend, const CameraView& view) {
    if (!sprite || color.a <= 0) return;
    const Sprite& sp = *sprite;
    const Vector2 s = DrawSize();
    const Vector2 pv = sp.pivot();
    const Placement p = WorldPlacement();
    const float ox = -pv.x * s.x, oy = -pv.y * s.y;  // local bottom-left
    auto toScreen = [&](float lx, float ly) { return view.WorldToScreen(p.Apply({lx, ly})); };
    auto flipS = [&](float v) { return flipX ? 1 - v : v; };
    auto flipT = [&](float v) { return flipY ? 1 - v : v; };
    auto localX = [&](float f) { return flipX ? ox + (1 - f) * s.x : ox + f * s.x; };
    auto localY = [&](float f) { return flipY ? oy + (1 - f) * s.y : oy + f * s.y; };

    if (drawMode == SpriteDrawMode::Simple) {
        // Corners run bottom-left, bottom-right, top-right, top-left and stay unmirrored here; the
        // backend gets the flips as flags.
        backend.DrawSpriteQuad(sp, {toScreen(ox, oy), toScreen(ox + s.x, oy), toScreen(ox + s.x, oy + s.y), toScreen(ox, oy + s.y)},
                               color, flipX, flipY);
        return;
    }
    std::vector<Vertex> v;
    std::vector<int> idx;
    const RectInt r = sp.rect();
    const float ppu = sp.pixelsPerUnit();
    if (drawMode == SpriteDrawMode::Sliced) {
        const Vector4 b = sp.border();
        // Borders in local units, shrunk together when the size is smaller than the borders.
        float l = b.x / ppu, bo = b.y / ppu, ri = b.z / ppu, t = b.w / ppu;
        // With borders of 1 and 1 on a width of 1, k is 0.5: each shrinks to 0.5 and the middle
        // column gets no width. The texture cuts below keep the full borders, so corners are
        // squeezed, not cropped.
        if (l + ri > s.x && l + ri > 0) { const float k = s.x / (l + ri); l *= k; ri *= k; }
        if (bo + t > s.y && bo + t > 0) { const float k = s.y / (bo + t); bo *= k; t *= k; }
        const float fx[4] = {0, l / s.x, 1 - ri / s.x, 1};
        const float fy[4] = {0, bo / s.y, 1 - t / s.y, 1};
        // Cuts as fractions of the sprite's pixel rect: a 10 pixel border on a 40 pixel width cuts
        // at 0.25. An empty rect skips the division.
        const float us[4] = {0, r.width > 0 ? b.x / r.width : 0, r.width > 0 ? 1 - b.z / r.width : 1, 1};
        const float ts[4] = {0, r.height > 0 ? b.y / r.height : 0, r.height > 0 ? 1 - b.w / r.height : 1, 1};
        for (int j = 0; j < 4; ++j) {
            for (int i = 0; i < 4; ++i) {
                // Flipping mirrors the whole slice grid: position and texture both mirror.
                const float lx = ox + (flipX ? 1 - fx[i] : fx[i]) * s.x;
                const float ly = oy + (flipY ? 1 - fy[j] : fy[j]) * s.y;
                // Vertices are stored row by row, so the one at column i, row j has index j * 4 +
                // i; the triangles below rely on that.
                v.push_back({toScreen(lx, ly), color, sp.UV(us[i], ts[j])});
            }
        }
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                const int a = j * 4 + i;
                // Two triangles for each cell: the middle one has a = 5 and gives 5, 6, 10 and 5,
                // 10, 9.
                idx.insert(idx.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
            }
        }
    } else {
        // Tiled: whole copies of the sprite from the bottom-left, the last row and column cut.
        const Vector2 tile = sp.size();
        // The tile size is a divisor below, so a vanishing one draws nothing.
        if (tile.x <= 1e-5f || tile.y <= 1e-5f) return;
        // The small subtraction keeps a rounding error from adding a sliver: 3.00001 tiles count
        // as 3, while 2.5 count as 3 with the last one cut. The cap bounds the vertices at 256
        // copies along each axis.
        const int nx = std::min(256, static_cast<int>(std::ceil(s.x / tile.x - 1e-4f)));
        const int ny = std::min(256, static_cast<int>(std::ceil(s.y / tile.y - 1e-4f)));
        for (int j = 0; j < ny; ++j) {
            for (int i = 0; i < nx; ++i) {
                const float x0 = i * tile.x, y0 = j * tile.y;
                // Neighbours share the very same edge value, so no seam opens between tiles.
                const float x1 = std::min(s.x, (i + 1) * tile.x), y1 = std::min(s.y, (j + 1) * tile.y);
                // The share of the tile that is visible: 1 for whole copies, 0.5 for the last
                // column of 2.5.
                const float su = (x1 - x0) / tile.x, tv = (y1 - y0) / tile.y;
                // Tiles can't share vertices, since the texture coordinates start again at each
                // edge; each adds its own four.
                const int base = static_cast<int>(v.size());
                const float fx0 = x0 / s.x, fx1 = x1 / s.x, fy0 = y0 / s.y, fy1 = y1 / s.y;
                v.push_back({toScreen(localX(fx0), localY(fy0)), color, sp.UV(flipS(0), flipT(0))});
                v.push_back({toScreen(localX(fx1), localY(fy0)), color, sp.UV(flipX ? 1 - su : su, flipT(0))});
                v.push_back({toScreen(localX(fx1), localY(fy1)), color, sp.UV(flipX ? 1 - su : su, flipY ? 1 - tv : tv)});
                v.push_back({toScreen(localX(fx0), localY(fy1)), color, sp.UV(flipS(0), flipY ? 1 - tv : tv)});
                idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            }
        }
    }
    backend.DrawTriangles(sp.texture().get(), v, idx);
}

}  // namespace engine
