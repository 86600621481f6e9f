/*
 * Builds shapes as lists of points, turning curves into short chords as they are added. The
 * drawing calls append to the contour that Current returns, and open_ decides whether the next
 * point continues it or starts another. Ready-made solid shapes are wound to a positive area and
 * holes the other way, so a non-zero fill can merge overlaps and still leave holes open.
 * StrokeOutline turns centre lines into such fillable pieces, and the transforms return changed
 * copies.
 */
#include "platform/art/Path.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kFlatness = 0.05f;  // max distance in pixels between a curve and its chords

// A chord spanning an angle step lies at most r * (1 - cos(step / 2)) from its arc; setting that
// to kFlatness gives the step. For r = 10 the step is about 0.2 rad, so a full circle takes 32
// segments. The lower limits keep tiny radii from dividing by zero.
int ArcSegments(float radius, float sweep) {
    const float r = std::max(radius, 0.01f);
    const float c = std::clamp(1.0f - kFlatness / r, -1.0f, 1.0f);
    const float step = std::max(2.0f * std::acos(c), 0.01f);
    return std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) / step)), 2, 2048);
}

// Shoelace sum, kept in double because large coordinates nearly cancel. Positive means clockwise
// on screen with y down. An empty contour gives 0.
float ContourArea(const Path::Contour& c) {
    double a = 0;
    for (size_t i = 0, n = c.size(); i < n; ++i) {
        const Vector2 p = c[i], q = c[(i + 1) % n];
        a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return static_cast<float>(a * 0.5);
}

void MakePositive(Path::Contour& c) {
    if (ContourArea(c) < 0) std::reverse(c.begin(), c.end());
}

Path::Contour CircleContour(Vector2 c, float r) {
    // At least 12 points, so very small circles still look round. The first point is not repeated
    // at the end, since contours close implicitly.
    const int n = std::max(ArcSegments(r, 2 * kPi), 12);
    Path::Contour pts;
    pts.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

}  // namespace

// Starts a new contour after Close, AddContour or Append, or when there is none yet. The reference
// is good only until contours_ grows.
Path::Contour& Path::Current() {
    if (!open_ || contours_.empty()) {
        contours_.emplace_back();
        open_ = true;
    }
    return contours_.back();
}

Path& Path::MoveTo(Vector2 p) {
    contours_.push_back({p});
    open_ = true;
    return *this;
}

Path& Path::LineTo(Vector2 p) {
    Current().push_back(p);
    return *this;
}

Path& Path::QuadTo(Vector2 c, Vector2 to) {
    Contour& cur = Current();
    // With no point to start from, the control point serves as the start.
    const Vector2 from = cur.empty() ? c : cur.back();
    const float len = Vector2::Distance(from, c) + Vector2::Distance(c, to);
    // About one chord per 1.5 px of control polygon, which is never shorter than the curve. A
    // length of 60 gives 40 chords.
    const int n = std::clamp(static_cast<int>(len / 1.5f), 4, 256);
    // Begins at 1 because the start point is already in the contour.
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n), u = 1 - t;
        cur.push_back(from * (u * u) + c * (2 * u * t) + to * (t * t));
    }
    return *this;
}

Path& Path::CubicTo(Vector2 c1, Vector2 c2, Vector2 to) {
    Contour& cur = Current();
    const Vector2 from = cur.empty() ? c1 : cur.back();
    const float len = Vector2::Distance(from, c1) + Vector2::Distance(c1, c2) + Vector2::Distance(c2, to);
    const int n = std::clamp(static_cast<int>(len / 1.5f), 6, 384);
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n), u = 1 - t;
        cur.push_back(from * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + to * (t * t * t));
    }
    return *this;
}

Path& Path::ArcTo(Vector2 centre, float radius, float a0, float a1) {
    Contour& cur = Current();
    const int n = ArcSegments(radius, a1 - a0);
    // Both ends are included, and the point before the arc stays, so a straight edge joins the
    // two. RoundRect gets its sides this way. If a1 is below a0 the arc runs backwards.
    for (int i = 0; i <= n; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
        cur.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return *this;
}

Path& Path::Close() {
    open_ = false;
    return *this;
}

Path& Path::AddContour(Contour points) {
    // Fewer than three points enclose no area, so they are dropped, but the current contour is
    // still ended.
    if (points.size() >= 3) contours_.push_back(std::move(points));
    open_ = false;
    return *this;
}

Path& Path::Append(const Path& other) {
    // Copied contours keep their winding, so an appended ring keeps its hole.
    for (const Contour& c : other.contours_) contours_.push_back(c);
    open_ = false;
    return *this;
}

Path Path::Circle(Vector2 c, float r) {
    Path p;
    p.AddContour(CircleContour(c, r));
    return p;
}

Path Path::Ellipse(Vector2 c, float rx, float ry) {
    // The larger radius sets the count, so the flatter axis gets more points than it needs.
    const int n = std::max(ArcSegments(std::max(rx, ry), 2 * kPi), 12);
    Contour pts;
    for (int i = 0; i < n; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        pts.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
    MakePositive(pts);
    Path p;
    p.AddContour(std::move(pts));
    return p;
}

Path Path::Rect(float x, float y, float w, float h) {
    Path p;
    p.AddContour({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
    return p;
}

Path Path::RoundRect(float x, float y, float w, float h, float r) {
    // At most half the shorter side, so neighbouring corners cannot overlap. A 40 x 20 box asked
    // for r = 15 gets 10, and its short ends become half circles.
    r = std::clamp(r, 0.0f, std::min(w, h) * 0.5f);
    if (r <= 0.01f) return Rect(x, y, w, h);
    Path p;
    p.ArcTo({x + w - r, y + r}, r, -kPi / 2, 0);
    p.ArcTo({x + w - r, y + h - r}, r, 0, kPi / 2);
    p.ArcTo({x + r, y + h - r}, r, kPi / 2, kPi);
    p.ArcTo({x + r, y + r}, r, kPi, 1.5f * kPi);
    p.Close();
    return p;
}

Path Path::Polygon(const std::vector<Vector2>& points) {
    Path p;
    Contour c = points;
    MakePositive(c);
    p.AddContour(std::move(c));
    return p;
}

// Replaces each corner with an arc that touches both of its edges. ArcTo joins the arcs with
// straight lines, so the edges between them need no code of their own.
Path Path::RoundedPolygon(const std::vector<Vector2>& pts, float radius) {
    const size_t n = pts.size();
    if (n < 3 || radius <= 0.01f) return Polygon(pts);
    Path p;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = pts[(i + n - 1) % n], v = pts[i], b = pts[(i + 1) % n];
        const Vector2 u1 = (a - v).Normalized(), u2 = (b - v).Normalized();
        const float cosAng = std::clamp(Vector2::Dot(u1, u2), -1.0f, 1.0f);
        const float half = std::acos(cosAng) * 0.5f;
        // For a needle-sharp or a straight corner the tangent or the bisector breaks down, so the
        // vertex is kept as it is.
        if (half < 1e-3f || half > kPi / 2 - 1e-3f) {
            p.LineTo(v);
            continue;
        }
        float d = radius / std::tan(half);
        // Each corner may use up to half of its shorter edge, leaving the rest to its neighbour. A
        // right angle with radius 10 needs d = 10; if that edge is 12 long, d and r both drop to
        // 6.
        const float maxD = 0.5f * std::min(Vector2::Distance(a, v), Vector2::Distance(b, v));
        float r = radius;
        if (d > maxD) {
            d = maxD;
            r = d * std::tan(half);
        }
        const Vector2 bis = (u1 + u2).Normalized();
        // The centre lies on the bisector, r / sin(half) from the corner, which puts it exactly r
        // away from both edges.
        const Vector2 centre = v + bis * (r / std::sin(half));
        const Vector2 t1 = v + u1 * d, t2 = v + u2 * d;
        const float a0 = std::atan2(t1.y - centre.y, t1.x - centre.x);
        float a1 = std::atan2(t2.y - centre.y, t2.x - centre.x);
        // Angles from atan2 jump at 180 degrees, so the difference is wrapped to take the short
        // way round: from 170 to -170 gives -340, which becomes 20. At inward corners, as in a
        // star, the sweep has the opposite sign.
        float sweep = a1 - a0;
        while (sweep > kPi) sweep -= 2 * kPi;
        while (sweep < -kPi) sweep += 2 * kPi;
        p.ArcTo(centre, r, a0, a0 + sweep);
    }
    p.Close();
    if (!p.contours_.empty()) MakePositive(p.contours_.back());
    return p;
}

Path Path::RegularPolygon(Vector2 c, float r, int sides, float rotation, float cornerRadius) {
    std::vector<Vector2> pts;
    for (int i = 0; i < sides; ++i) {
        // The -kPi / 2 puts the first corner straight up. Fewer than three sides end in an empty
        // path.
        const float a = rotation - kPi / 2 + 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return RoundedPolygon(pts, cornerRadius);
}

Path Path::Star(Vector2 c, float outer, float inner, int points, float rotation, float cornerRadius) {
    std::vector<Vector2> pts;
    for (int i = 0; i < points * 2; ++i) {
        const float r = (i % 2 == 0) ? outer : inner;
        // Outer and inner points alternate, so a five-pointed star has ten vertices 36 degrees
        // apart.
        const float a = rotation - kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(points);
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return RoundedPolygon(pts, cornerRadius);
}

Path Path::Heart(Vector2 c, float size) {
    // The classic parametric heart: x spans +-16, y spans about -12 (lobes) .. 17 (tip), y down.
    const float s = size / 34.0f;
    Contour pts;
    const int n = std::clamp(static_cast<int>(size * 3), 64, 720);
    for (int i = 0; i < n; ++i) {
        const float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        const float st = std::sin(t);
        const float x = 16 * st * st * st;
        // The leading minus turns the curve over for y down. At t = kPi it gives 17, the tip.
        const float y = -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t));
        // The span of about -12 to 17 is not centred on zero; subtracting 2 makes it roughly -14
        // to 15.
        pts.push_back({c.x + x * s, c.y + (y - 2.0f) * s});
    }
    MakePositive(pts);
    Path p;
    p.AddContour(std::move(pts));
    return p;
}

Path Path::Drop(Vector2 c, float r) {
    const float d = 1.9f * r;
    // The angle between straight up and the points where lines from the tip touch the circle,
    // about 58 degrees for any r. r must be above zero, as r / d would be 0 / 0.
    const float beta = std::acos(r / d);
    const Vector2 tip{c.x, c.y - d};
    Path p;
    // Runs from the right touching point round the bottom to the left one. The flanks then go up
    // to the tip and back down to where the arc began.
    p.ArcTo(c, r, -kPi / 2 + beta, 1.5f * kPi - beta);
    // slightly curved flanks read more like liquid than straight tangents
    const Vector2 left = p.contours_.back().back();
    p.QuadTo({c.x - r * 0.25f, (left.y + tip.y) * 0.5f}, tip);
    const Vector2 right{c.x + r * std::cos(-kPi / 2 + beta), c.y + r * std::sin(-kPi / 2 + beta)};
    p.QuadTo({c.x + r * 0.25f, (right.y + tip.y) * 0.5f}, right);
    p.Close();
    MakePositive(p.contours_.back());
    return p;
}

Path Path::Ring(Vector2 c, float outer, float inner) {
    Path p;
    p.AddContour(CircleContour(c, outer));
    Contour in = CircleContour(c, inner);
    // The opposite winding makes the two contours cancel inside the inner circle, which leaves the
    // hole.
    std::reverse(in.begin(), in.end());
    p.AddContour(std::move(in));
    return p;
}

Path Path::Sector(Vector2 c, float r, float a0, float a1) {
    Path p;
    p.MoveTo(c);
    p.ArcTo(c, r, a0, a1);
    p.Close();
    MakePositive(p.contours_.back());
    return p;
}

Path Path::StrokeOutline(float width, bool closed) const {
    // Union of one quad per segment and one disc per vertex, all wound positively,
    // so a NonZero fill gives the exact outline with round joins and caps.
    const float hw = width * 0.5f;
    Path out;
    for (const Contour& c : contours_) {
        const size_t n = c.size();
        if (n == 0) continue;
        // An open contour of n points has n - 1 segments; a closed one adds the edge back to the
        // start. A single open point has none and comes out as one round dot.
        const size_t segs = closed ? n : n - 1;
        for (size_t i = 0; i < segs; ++i) {
            const Vector2 a = c[i], b = c[(i + 1) % n];
            const Vector2 d = b - a;
            const float len = d.Magnitude();
            // Repeated points have no direction, and dividing by their distance would fail.
            if (len < 1e-5f) continue;
            const Vector2 nrm{-d.y / len * hw, d.x / len * hw};
            Contour q{a + nrm, b + nrm, b - nrm, a - nrm};
            MakePositive(q);
            out.contours_.push_back(std::move(q));
        }
        // Joins: a disc where the outline turns sharply, a bevel wedge where it bends gently
        // (on finely flattened curves the wedge is indistinguishable from a round join and far
        // cheaper). Open ends always get a disc as a round cap.
        for (size_t i = 0; i < n; ++i) {
            const bool end = !closed && (i == 0 || i == n - 1);
            if (end || n < 3) {
                out.contours_.push_back(CircleContour(c[i], hw));
                continue;
            }
            const Vector2 a = c[(i + n - 1) % n], v = c[i], b = c[(i + 1) % n];
            const Vector2 u1 = (v - a).Normalized(), u2 = (b - v).Normalized();
            const float turn = Vector2::Dot(u1, u2);
            // turn is the cosine of the bend. Under about 0.26 degrees no join is needed, and over
            // about 26 degrees (below 0.9) a full disc is used.
            if (turn > 0.99999f) continue;
            if (turn < 0.9f) {
                out.contours_.push_back(CircleContour(v, hw));
                continue;
            }
            const Vector2 n1{-u1.y * hw, u1.x * hw}, n2{-u2.y * hw, u2.x * hw};
            // Both sides get a wedge, which saves working out which way the line bends; the one on
            // the inside falls on the quads already there.
            for (float side : {1.0f, -1.0f}) {
                Contour wedge{v, v + n1 * side, v + n2 * side};
                if (std::fabs(ContourArea(wedge)) < 1e-6f) continue;
                MakePositive(wedge);
                out.contours_.push_back(std::move(wedge));
            }
        }
    }
    return out;
}

Path Path::Polyline(const std::vector<Vector2>& points, float width) {
    Path p;
    // Stored directly, because AddContour would drop a line of two points.
    p.contours_.push_back(points);
    return p.StrokeOutline(width, false);
}

Path Path::Line(Vector2 a, Vector2 b, float width) { return Polyline({a, b}, width); }

Path Path::Translated(Vector2 d) const {
    Path p = *this;
    for (Contour& c : p.contours_)
        for (Vector2& v : c) v += d;
    return p;
}

Path Path::Scaled(float sx, float sy, Vector2 about) const {
    Path p = *this;
    for (Contour& c : p.contours_) {
        for (Vector2& v : c) v = {about.x + (v.x - about.x) * sx, about.y + (v.y - about.y) * sy};
        if (sx * sy < 0) std::reverse(c.begin(), c.end());  // keep winding after a mirror
    }
    return p;
}

// Positive angles turn clockwise on screen. Turning never changes the winding, so nothing is
// reversed here.
Path Path::Rotated(float rad, Vector2 about) const {
    const float cs = std::cos(rad), sn = std::sin(rad);
    Path p = *this;
    for (Contour& c : p.contours_)
        for (Vector2& v : c) {
            const Vector2 d = v - about;
            v = {about.x + d.x * cs - d.y * sn, about.y + d.x * sn + d.y * cs};
        }
    return p;
}

// Turns a solid shape into a hole that can be appended to another path.
Path Path::Reversed() const {
    Path p = *this;
    for (Contour& c : p.contours_) std::reverse(c.begin(), c.end());
    return p;
}

bool Path::IsEmpty() const {
    // Contours with one or two points count as empty, though StrokeOutline can still draw them.
    for (const Contour& c : contours_)
        if (c.size() >= 3) return false;
    return true;
}

void Path::Bounds(float& x0, float& y0, float& x1, float& y1) const {
    // A path without points keeps these values, so x0 ends up above x1; callers can test for that.
    x0 = y0 = 1e30f;
    x1 = y1 = -1e30f;
    for (const Contour& c : contours_)
        for (const Vector2& v : c) {
            x0 = std::min(x0, v.x);
            y0 = std::min(y0, v.y);
            x1 = std::max(x1, v.x);
            y1 = std::max(y1, v.y);
        }
}

float Path::SignedArea() const {
    float a = 0;
    // Holes subtract and overlaps count twice. A ring of radii 10 and 6 gives about 201.
    for (const Contour& c : contours_) a += ContourArea(c);
    return a;
}

}  // namespace engine
