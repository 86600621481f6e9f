/*
 * Builds fills as plain values and works out their colour at a point. The gradient factories sort
 * their stops by t, and the sampling relies on that order, so stops changed afterwards must stay
 * sorted. SampleAt turns a point into t according to the kind, then SampleStops blends the two
 * neighbouring stops in premultiplied form. At divides the alpha back out for callers that need a
 * straight colour.
 */
#include "platform/art/Paint.h"

#include <algorithm>
#include <cmath>

namespace engine {

Paint Paint::Solid(Color c) {
    Paint p;
    p.kind = Kind::Solid;
    p.color = c;
    return p;
}

Paint Paint::Linear(Vector2 from, Vector2 to, std::vector<GradientStop> stops) {
    Paint p;
    p.kind = Kind::Linear;
    p.p0 = from;
    p.p1 = to;
    p.stops = std::move(stops);
    // A stable sort keeps stops with equal t in the caller's order, which allows a hard edge. With
    // B and C both at 0.5, t = 0.5 gives B and anything just above it starts from C.
    std::stable_sort(p.stops.begin(), p.stops.end(), [](const GradientStop& a, const GradientStop& b) { return a.t < b.t; });
    return p;
}

Paint Paint::Linear(Vector2 from, Vector2 to, Color a, Color b) { return Linear(from, to, {{0, a}, {1, b}}); }

Paint Paint::Radial(Vector2 centre, float radius, std::vector<GradientStop> stops) {
    // Putting the focus on the centre lets SampleAt take its short distance / radius branch.
    return RadialFocal(centre, radius, centre, std::move(stops));
}

Paint Paint::Radial(Vector2 centre, float radius, Color inner, Color outer) {
    return Radial(centre, radius, {{0, inner}, {1, outer}});
}

Paint Paint::RadialFocal(Vector2 centre, float radius, Vector2 focal, std::vector<GradientStop> stops) {
    Paint p;
    p.kind = Kind::Radial;
    p.p0 = centre;
    p.p1 = focal;
    // The floor keeps SampleAt from dividing by zero.
    p.radius = std::max(radius, 1e-3f);
    p.stops = std::move(stops);
    std::stable_sort(p.stops.begin(), p.stops.end(), [](const GradientStop& a, const GradientStop& b) { return a.t < b.t; });
    return p;
}

namespace {

void Premul(Color c, float out[4]) {
    out[0] = c.r * c.a;
    out[1] = c.g * c.a;
    out[2] = c.b * c.a;
    out[3] = c.a;
}

// Outside the range of the stops the end colours are held, and an empty list gives transparent
// black.
void SampleStops(const std::vector<GradientStop>& stops, float t, float out[4]) {
    if (stops.empty()) {
        out[0] = out[1] = out[2] = out[3] = 0;
        return;
    }
    t = std::clamp(t, 0.0f, 1.0f);
    if (t <= stops.front().t) return Premul(stops.front().color, out);
    if (t >= stops.back().t) return Premul(stops.back().color, out);
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].t) {
            const float span = stops[i].t - stops[i - 1].t;
            // Between stops at 0.4 and 1, t = 0.7 gives f = 0.5. A span close to zero is not
            // divided by and takes the later stop.
            const float f = span > 1e-6f ? (t - stops[i - 1].t) / span : 1.0f;
            float a[4], b[4];
            Premul(stops[i - 1].color, a);
            Premul(stops[i].color, b);
            for (int k = 0; k < 4; ++k) out[k] = a[k] + (b[k] - a[k]) * f;
            return;
        }
    }
    Premul(stops.back().color, out);
}

}  // namespace

void Paint::SampleAt(float x, float y, float out[4]) const {
    switch (kind) {
        case Kind::Solid:
            Premul(color, out);
            return;
        case Kind::Linear: {
            const Vector2 d = p1 - p0;
            const float len2 = d.SqrMagnitude();
            // Projects the point onto the line from p0 to p1. From (0, 0) to (0, 10), a point at y
            // = 2.5 gives 25 / 100 = 0.25, whatever its x. If both ends coincide, the first stop
            // is used everywhere.
            const float t = len2 > 1e-9f ? Vector2::Dot(Vector2{x, y} - p0, d) / len2 : 0.0f;
            SampleStops(stops, t, out);
            return;
        }
        case Kind::Radial: {
            float t;
            if (p1 == p0) {
                t = Vector2::Distance({x, y}, p0) / radius;
            } else {
                // Distance from the focal point relative to the distance from the focal point to the
                // circle along the same ray: t = 0 at the focus, 1 on the rim.
                const Vector2 f = p1, dir = Vector2{x, y} - f;
                const float len = dir.Magnitude();
                if (len < 1e-6f) {
                    t = 0;
                } else {
                    const Vector2 u = dir / len, m = f - p0;
                    // Solves for where the ray from the focus leaves the circle, a quadratic whose
                    // positive root is -b + sqrt(b * b - c). With radius 10, a focus 6 right of
                    // the centre and a ray to the right, b = 6 and c = -64, so the rim is 4 away
                    // and a point 2 away gets t = 0.5.
                    const float b = Vector2::Dot(m, u);
                    const float c = m.SqrMagnitude() - radius * radius;
                    // With a focus outside the circle the ray can miss it and make this negative,
                    // so it is held at zero before the root.
                    const float disc = std::max(b * b - c, 0.0f);
                    const float toRim = -b + std::sqrt(disc);
                    t = toRim > 1e-6f ? len / toRim : 1.0f;
                }
            }
            SampleStops(stops, t, out);
            return;
        }
    }
}

Color Paint::At(Vector2 p) const {
    float c[4];
    SampleAt(p.x, p.y, c);
    // Colour cannot be recovered once alpha is almost zero, and dividing by it would blow up.
    if (c[3] <= 1e-6f) return Color::clear();
    return {c[0] / c[3], c[1] / c[3], c[2] / c[3], c[3]};
}

bool Paint::IsOpaque() const {
    if (kind == Kind::Solid) return color.a >= 1;
    return std::all_of(stops.begin(), stops.end(), [](const GradientStop& s) { return s.color.a >= 1; });
}

// k = 0 leaves the colour alone and k = 1 gives white. Alpha is kept, and k is not clamped.
Color Lighter(Color c, float k) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }
Color Darker(Color c, float k) { return {c.r * (1 - k), c.g * (1 - k), c.b * (1 - k), c.a}; }
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
// Red is the high byte: 0xFFB020 becomes about (1, 0.69, 0.125).
Color Hex(uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

}  // namespace engine
