#pragma once
// Anti-aliased vector drawing into a premultiplied float buffer, turned into an Image at the end.
// Coverage is exact horizontally and sampled on 16 sub-scanlines per pixel row, so edges are
// smooth and overlapping contours of one path union correctly (no double-darkened seams).
#include <vector>

#include "platform/art/Paint.h"
#include "platform/art/Path.h"
#include "platform/engine/Math.h"
#include "platform/render/Image.h"

namespace engine {

class Canvas2D {
public:
    Canvas2D(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // --- filling and stroking any path
    void Fill(const Path& path, const Paint& paint);
    void Fill(const Path& path, Color color) { Fill(path, Paint::Solid(color)); }
    void Stroke(const Path& path, float width, const Paint& paint);
    void Stroke(const Path& path, float width, Color color) { Stroke(path, width, Paint::Solid(color)); }
    // Fill then stroke with the outline colour, the look of every piece and button.
    void FillAndStroke(const Path& path, const Paint& fill, float outlineWidth, Color outline);

    // --- conveniences
    void FillCircle(Vector2 c, float r, const Paint& paint) { Fill(Path::Circle(c, r), paint); }
    void FillEllipse(Vector2 c, float rx, float ry, const Paint& paint) { Fill(Path::Ellipse(c, rx, ry), paint); }
    void FillRoundRect(float x, float y, float w, float h, float r, const Paint& paint) {
        Fill(Path::RoundRect(x, y, w, h, r), paint);
    }
    void FillPolygon(const std::vector<Vector2>& pts, const Paint& paint) { Fill(Path::Polygon(pts), paint); }
    void DrawLine(Vector2 a, Vector2 b, float width, const Paint& paint) { Fill(Path::Line(a, b, width), paint); }
    void DrawPolyline(const std::vector<Vector2>& pts, float width, const Paint& paint) {
        Fill(Path::Polyline(pts, width), paint);
    }
    void DrawRing(Vector2 c, float outer, float inner, const Paint& paint) { Fill(Path::Ring(c, outer, inner), paint); }
    void Clear(Color c = Color::clear());

    // --- effects
    // A blurred copy of the shape, offset, drawn under whatever is drawn next.
    void DropShadow(const Path& path, Vector2 offset, float blur, Color color);
    // A blurred halo around the shape (shadow without offset, usually bright).
    void Glow(const Path& path, float blur, Color color) { DropShadow(path, {0, 0}, blur, color); }
    // Glossy highlight: a soft white cap over the upper part of the shape, clipped to it.
    void Gloss(const Path& shape, float strength = 0.55f);
    // Darkening along the inside of the upper edge, for recessed cells and holes.
    void InnerShadow(const Path& shape, Vector2 offset, float blur, Color color);
    // Removes paint under the shape (amount 1 = fully transparent).
    void Erase(const Path& path, float amount = 1.0f);

    // --- clipping: later drawing only lands inside the clip (clips nest by intersection)
    void PushClip(const Path& path);
    void PopClip();

    // --- compositing other pictures
    void DrawCanvas(const Canvas2D& other, int x, int y, float opacity = 1.0f);
    void DrawImage(const Image& image, int x, int y, float opacity = 1.0f);

    // Coverage (0..1) of the path per pixel, row-major, width * height values.
    std::vector<float> Coverage(const Path& path) const;
    // Premultiplied pixel value, for tests.
    const float* PixelPremul(int x, int y) const { return &px_[(static_cast<size_t>(y) * width_ + x) * 4]; }

    Image ToImage() const;

private:
    // Coverage of a path over its bounding box (plus padding), clipped to the canvas.
    struct Mask {
        int x0 = 0, y0 = 0, w = 0, h = 0;
        std::vector<float> a;
        float At(int x, int y) const { return a[static_cast<size_t>(y - y0) * w + (x - x0)]; }
    };
    Mask CoverageMask(const Path& path, int pad) const;
    void Composite(const Mask& mask, const Paint& paint);

    int width_, height_;
    std::vector<float> px_;                 // premultiplied RGBA
    std::vector<std::vector<float>> clips_;  // stack of combined clip masks

    static void BoxBlur(std::vector<float>& mask, int w, int h, int radius);
};

}  // namespace engine
