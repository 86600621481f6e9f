#pragma once
// A 2D shape as a set of closed, already-flattened contours in pixel space (y down).
// Builders cover the shapes the art needs; curves are flattened finely enough that the
// rasterised edge is indistinguishable from the true curve at sprite sizes.
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

enum class FillRule { NonZero, EvenOdd };

class Path {
public:
    using Contour = std::vector<Vector2>;

    // --- incremental building (each MoveTo starts a contour; contours are implicitly closed)
    Path& MoveTo(Vector2 p);
    Path& LineTo(Vector2 p);
    Path& QuadTo(Vector2 control, Vector2 to);
    Path& CubicTo(Vector2 c1, Vector2 c2, Vector2 to);
    // Arc around centre from angle a0 to a1 (radians, y down so positive turns clockwise on screen).
    Path& ArcTo(Vector2 centre, float radius, float a0, float a1);
    Path& Close();
    Path& AddContour(Contour points);
    Path& Append(const Path& other);

    // --- shape builders (all contours wound the same way so unions fill correctly under NonZero)
    static Path Circle(Vector2 centre, float radius);
    static Path Ellipse(Vector2 centre, float rx, float ry);
    static Path Rect(float x, float y, float w, float h);
    static Path RoundRect(float x, float y, float w, float h, float radius);
    static Path Polygon(const std::vector<Vector2>& points);
    // A polygon whose corners are replaced by circular arcs of the given radius.
    static Path RoundedPolygon(const std::vector<Vector2>& points, float radius);
    static Path RegularPolygon(Vector2 centre, float radius, int sides, float rotation = 0, float cornerRadius = 0);
    static Path Star(Vector2 centre, float outer, float inner, int points, float rotation = 0, float cornerRadius = 0);
    static Path Heart(Vector2 centre, float size);
    // A drop pointing up: round bottom of the given radius, tip at centre.y - 1.9 * radius.
    static Path Drop(Vector2 centre, float radius);
    // Ring between two radii (even-odd is not needed: the inner contour runs the other way).
    static Path Ring(Vector2 centre, float outer, float inner);
    // Circle sector (pie slice) between two angles.
    static Path Sector(Vector2 centre, float radius, float a0, float a1);

    // The outline of a stroke of the given width along the contours (round joins and caps).
    // Closed == true strokes the closing edge too.
    Path StrokeOutline(float width, bool closed = true) const;
    static Path Polyline(const std::vector<Vector2>& points, float width);
    static Path Line(Vector2 a, Vector2 b, float width);

    // Similarity/affine helpers, applied to every point.
    Path Translated(Vector2 d) const;
    Path Scaled(float sx, float sy, Vector2 about) const;
    Path Rotated(float radians, Vector2 about) const;
    // Every contour run the other way: appended to a shape, it cuts a hole under NonZero.
    Path Reversed() const;

    const std::vector<Contour>& Contours() const { return contours_; }
    FillRule Rule() const { return rule_; }
    Path& SetRule(FillRule r) { rule_ = r; return *this; }
    bool IsEmpty() const;
    // Axis-aligned bounds: min x, min y, max x, max y.
    void Bounds(float& x0, float& y0, float& x1, float& y1) const;
    float SignedArea() const;  // sum over contours; positive = clockwise on screen (y down)

private:
    std::vector<Contour> contours_;
    FillRule rule_ = FillRule::NonZero;
    bool open_ = false;  // the last contour accepts LineTo
    Contour& Current();
};

}  // namespace engine
