/*
 * Turns a sprite or plain colour into triangles for one draw call. The image type picks the path:
 * a single quad, a grid of up to nine cells, or a partial fill. Horizontal and vertical fills
 * reuse the sliced grid and cut it to a window, while the radial fill builds a triangle fan around
 * the centre. Shapes are described in 0..1 coordinates over the rect, and Mesher converts them to
 * placed vertices and collects them until Flush.
 */
#include "platform/ui/UIImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/RenderTypes.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

// Canvas units per sprite pixel at a sprite's pixels-per-unit (100 = one unit per pixel).
constexpr float kReferencePixelsPerUnit = 100.0f;

// Holds the placement by reference, so it must not outlive the draw call that made it. Triangles
// go to the backend only on Flush.
struct Mesher {
    const UIPlacement& placement;
    const Sprite* sprite;
    Rect rect;
    Color color;
    std::vector<Vertex> vertices;

    // (s, t): normalised over the rect, which maps onto the whole sprite.
    Vertex At(float s, float t) const { return AtUV(s, t, s, t); }
    Vertex AtUV(float s, float t, float u, float v) const {
        const Vector2 local{rect.x + s * rect.width, rect.y + t * rect.height};
        // Without a sprite the coordinates pass through unchanged, and Flush then hands over a
        // null texture.
        return Vertex{placement.Apply(local), color, sprite ? sprite->UV(u, v) : Vector2{u, v}};
    }
    void Quad(float s0, float t0, float s1, float t1) { QuadUV(s0, t0, s1, t1, s0, t0, s1, t1); }
    void QuadUV(float s0, float t0, float s1, float t1, float u0, float v0, float u1, float v1) {
        // Empty or inverted quads add nothing, so callers may pass zero-width pieces.
        if (s1 <= s0 || t1 <= t0) return;
        const Vertex a = AtUV(s0, t0, u0, v0), b = AtUV(s1, t0, u1, v0), c = AtUV(s1, t1, u1, v1), d = AtUV(s0, t1, u0, v1);
        vertices.insert(vertices.end(), {a, b, c, a, c, d});
    }
    void Flush(RenderBackend& backend) {
        if (vertices.empty()) return;
        backend.DrawTriangles(sprite ? sprite->texture().get() : nullptr, vertices);
    }
};

// Where a ray from the middle of the unit square at `degrees` leaves it.
Vector2 SquareEdge(float degrees) {
    const float a = degrees * kDeg2Rad;
    const Vector2 d{std::cos(a), std::sin(a)};
    // The larger component decides which side the ray meets first. At 45 degrees both are about
    // 0.707, so the point is the corner (1, 1). It is never near zero for a unit vector, so the
    // division holds.
    const float m = std::max(std::fabs(d.x), std::fabs(d.y));
    return Vector2{0.5f, 0.5f} + d * (0.5f / m);
}

float Wrap360(float v) {
    v = std::fmod(v, 360.0f);
    // fmod keeps the sign of its input: -45 stays -45 and becomes 315 here.
    return v < 0 ? v + 360.0f : v;
}

}  // namespace

void UIImage::SetNativeSize() {
    if (!sprite) return;
    // A 200-pixel-wide sprite at 50 pixels per unit gives k = 2 and a box 400 wide.
    const float k = kReferencePixelsPerUnit / sprite->pixelsPerUnit();
    rectTransform().SetSizeDelta({sprite->rect().width * k, sprite->rect().height * k});
}

Rect UIImage::DrawRect(Rect box) const {
    // The height checks also protect the two aspect divisions below.
    if (!preserveAspect || !sprite || type == ImageType::Sliced || sprite->rect().height <= 0 || box.height <= 0) return box;
    const float spriteAspect = static_cast<float>(sprite->rect().width) / static_cast<float>(sprite->rect().height);
    const float boxAspect = box.width / box.height;
    const RectTransform* rt = RectTransform::Find(*gameObject());
    const Vector2 pivot = rt ? rt->pivot() : Vector2{0.5f, 0.5f};
    if (spriteAspect > boxAspect) {
        const float h = box.width / spriteAspect;
        return {box.x, box.y + (box.height - h) * pivot.y, box.width, h};
    }
    // The pivot shares out the spare width. A square sprite in a 200 by 100 box gets w = 100;
    // pivot x 0.5 shifts it by 50, and pivot x 0 keeps it at the left edge.
    const float w = box.height * spriteAspect;
    return {box.x + (box.width - w) * pivot.x, box.y, w, box.height};
}

void UIImage::Draw(RenderBackend& backend, const UIPlacement& placement, Rect rect, float alpha) {
    const Color c = DrawColor(alpha);
    if (c.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
    switch (type) {
        case ImageType::Simple: DrawSimple(backend, placement, DrawRect(rect), c); break;
        case ImageType::Sliced: DrawSliced(backend, placement, rect, c); break;
        case ImageType::Filled: DrawFilled(backend, placement, DrawRect(rect), c); break;
    }
}

void UIImage::DrawSimple(RenderBackend& backend, const UIPlacement& p, Rect r, Color c) {
    Mesher m{p, sprite.get(), r, c, {}};
    m.Quad(0, 0, 1, 1);
    m.Flush(backend);
}

std::vector<UIImage::Cell> UIImage::SlicedCells(Rect r) const {
    const Vector4 b = sprite ? sprite->border() : Vector4{};
    if (!sprite || (b.x <= 0 && b.y <= 0 && b.z <= 0 && b.w <= 0) || r.width <= 0 || r.height <= 0) {
        // One cell covering everything, so a sprite without borders, or no sprite, draws as a
        // plain stretched picture.
        return {Cell{0, 0, 1, 1, 0, 0, 1, 1}};
    }
    const float pw = static_cast<float>(std::max(1, sprite->rect().width));
    const float ph = static_cast<float>(std::max(1, sprite->rect().height));
    // Converts border pixels to box units. At 100 pixels per unit and a multiplier of 2, a
    // 20-pixel border becomes 10 units. The floor keeps a zero multiplier from dividing by zero.
    const float k = kReferencePixelsPerUnit / sprite->pixelsPerUnit() / std::max(1e-4f, pixelsPerUnitMultiplier);
    float l = b.x * k, bo = b.y * k, rr = b.z * k, t = b.w * k;
    FitSliceBorders(l, bo, rr, t, r.width, r.height);
    const float xs[4] = {0, l / r.width, 1 - rr / r.width, 1};
    const float ys[4] = {0, bo / r.height, 1 - t / r.height, 1};
    // Texture cuts use the unscaled border, so resizing the corners in the box does not change
    // which pixels they sample.
    const float us[4] = {0, b.x / pw, 1 - b.z / pw, 1};
    const float vs[4] = {0, b.y / ph, 1 - b.w / ph, 1};
    std::vector<Cell> cells;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            cells.push_back(Cell{xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1]});
        }
    }
    return cells;
}

void UIImage::DrawSliced(RenderBackend& backend, const UIPlacement& p, Rect r, Color c) {
    DrawCells(backend, p, r, c, SlicedCells(r), {0, 0, 1, 1});
}

void UIImage::DrawCells(RenderBackend& backend, const UIPlacement& p, Rect r, Color c, const std::vector<Cell>& cells,
                        Rect window) {
    Mesher m{p, sprite.get(), r, c, {}};
    for (const Cell& cell : cells) {
        // Cut the cell to the window, moving its texture coordinates with the cut.
        const float s0 = std::max(cell.s0, window.x), s1 = std::min(cell.s1, window.xMax());
        const float t0 = std::max(cell.t0, window.y), t1 = std::min(cell.t1, window.yMax());
        // Also drops cells of zero size, such as those of a missing border, before the lerps
        // divide by the cell's size.
        if (s1 <= s0 || t1 <= t0) continue;
        // For a cell spanning s 0.1..0.9 and u 0.2..0.8, a cut at s = 0.3 samples u = 0.2 + 0.6 *
        // 0.2 / 0.8 = 0.35.
        auto lerpU = [&](float s) { return cell.u0 + (cell.u1 - cell.u0) * (s - cell.s0) / (cell.s1 - cell.s0); };
        auto lerpV = [&](float t) { return cell.v0 + (cell.v1 - cell.v0) * (t - cell.t0) / (cell.t1 - cell.t0); };
        m.QuadUV(s0, t0, s1, t1, lerpU(s0), lerpV(t0), lerpU(s1), lerpV(t1));
    }
    m.Flush(backend);
}

void UIImage::DrawFilled(RenderBackend& backend, const UIPlacement& p, Rect r, Color c) {
    const float f = fillAmount_;
    if (f <= 0) return;
    // Bars keep a nine-sliced sprite's ends in shape: the sliced picture is laid out, then cut.
    if (fillMethod == FillMethod::Horizontal) {
        // The window stays against the origin side: a fill of 0.25 from the right keeps s from
        // 0.75 to 1.
        const bool right = fillOrigin == static_cast<int>(OriginHorizontal::Right);
        DrawCells(backend, p, r, c, SlicedCells(r), Rect{right ? 1 - f : 0, 0, f, 1});
        return;
    }
    if (fillMethod == FillMethod::Vertical) {
        const bool top = fillOrigin == static_cast<int>(OriginVertical::Top);
        DrawCells(backend, p, r, c, SlicedCells(r), Rect{0, top ? 1 - f : 0, 1, f});
        return;
    }
    Mesher m{p, sprite.get(), r, c, {}};
    switch (fillMethod) {
        case FillMethod::Horizontal:
        case FillMethod::Vertical:
            break;
        case FillMethod::Radial360: {
            if (f >= 1) {
                m.Quad(0, 0, 1, 1);
                break;
            }
            static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
            // Clamping keeps an out-of-range fillOrigin inside the table.
            const float start = kStart[std::clamp(fillOrigin, 0, 3)];
            const float sweep = f * 360.0f;
            const float dir = fillClockwise ? -1.0f : 1.0f;
            // Sweep positions of the boundary points: start, the corners passed, end.
            std::vector<float> steps{0};
            std::vector<float> corners;
            for (const float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
                // Distance travelled from the start to this corner, in the fill direction.
                // Starting at 90 clockwise, the corners at 45 and 315 come at 45 and 135.
                const float u = Wrap360(fillClockwise ? start - corner : corner - start);
                // Strict bounds leave out a corner that falls exactly on the end, which would add
                // an empty triangle.
                if (u > 0 && u < sweep) corners.push_back(u);
            }
            // The loop visits corners by angle, not in the order the sweep meets them.
            std::sort(corners.begin(), corners.end());
            steps.insert(steps.end(), corners.begin(), corners.end());
            steps.push_back(sweep);
            const Vertex centre = m.At(0.5f, 0.5f);
            // One triangle per pair of neighbouring steps. Half a clockwise turn from the top has
            // steps 0, 45, 135, 180, giving three triangles that cover the right half. Without the
            // corner steps, the edges would cut across the square's corners.
            for (size_t i = 0; i + 1 < steps.size(); ++i) {
                const Vector2 a = SquareEdge(start + dir * steps[i]);
                const Vector2 b = SquareEdge(start + dir * steps[i + 1]);
                m.vertices.insert(m.vertices.end(), {centre, m.At(a.x, a.y), m.At(b.x, b.y)});
            }
            break;
        }
    }
    m.Flush(backend);
}

}  // namespace engine
