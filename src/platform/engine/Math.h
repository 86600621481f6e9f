/*
 * Supplies the plain value types and float helpers that engine code computes with. The types hold
 * only their fields, their operators return new values or change the left side in place, and
 * nothing here keeps shared state. Angles are passed in and handed back in degrees and turned into
 * radians only around the trigonometric calls. The Lerp members of the types do not limit t, while
 * Mathf::Lerp does.
 */
#pragma once
// Small value types shared by every engine module: vectors, colour, rectangle, rotation.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Compares the floats exactly, so two results that differ only by rounding count as unequal.
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Skips the square root; compare it with a squared length, for example 25 for a distance of 5.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    // A vector no longer than 1e-6 has no usable direction and gives zero instead of a division by
    // almost nothing. Callers must expect a result of length 0.
    Vector2 Normalized() const { const float m = Magnitude(); return m > 1e-6f ? *this / m : Vector2{}; }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // t is not limited: going from 0 to 10, a t of 1.5 gives 15.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engine's own
    constexpr explicit operator Vector2() const { return {x, y}; }
    constexpr Vector2 xy() const { return {x, y}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    Vector3 Normalized() const { const float m = Magnitude(); return m > 1e-6f ? *this / m : Vector3{}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 from, Vector3 to, float maxStep) {
        const Vector3 d = to - from;
        const float m = d.Magnitude();
        // Returns the target itself once it is within reach, so repeated calls land on it exactly
        // and do not overshoot. Otherwise it walks maxStep along the unit direction: from (0, 0,
        // 0) to (3, 4, 0) with a step of 2, m is 5 and the result is (1.2, 1.6, 0).
        return (m <= maxStep || m < 1e-9f) ? to : from + d / m * maxStep;
    }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vector4&) const = default;
};

// Stored rotations; the transform itself keeps a z angle in degrees (the game is 2D).
struct Quaternion {
    // The defaults form the identity rotation, not an all-zero value.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr bool operator==(const Quaternion&) const = default;
    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    static Quaternion FromZ(float degrees) {
        // A quaternion stores the sine and cosine of half the angle: 90 degrees gives z and w of
        // about 0.707 each.
        const float h = degrees * kDeg2Rad * 0.5f;
        return {0, 0, std::sin(h), std::cos(h)};
    }
    // Doubles the half angle again, and is meaningful only when x and y are 0. The result can lie
    // outside -180 to 180: FromZ(270) reads back as about 270, while FromZ(450) reads back as
    // about -270, which is the same orientation.
    float ZDegrees() const { return 2.0f * std::atan2(z, w) * kRad2Deg; }
};

struct Color {
    // A default colour is opaque white, so multiplying by it changes nothing.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        // Maps 0 to 0 and 255 to exactly 1; a byte of 51 gives 0.2.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower-left corner (y up)
    constexpr bool operator==(const Rect&) const = default;
    // All four edges count as inside, so a point on the edge shared by two touching rectangles is
    // in both. A negative width or height contains nothing.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
};

// The smallest rectangle holding every point (a transformed quad's screen or world bounds).
template <class Points>
Rect BoundsOf(const Points& points) {
    // The first point sets both corners. Starting from the zeros instead would pull the origin
    // into the bounds: (2, 3) and (5, 4) must give x 2, y 3, width 3, height 1. With no points the
    // result is the zero rectangle.
    bool first = true;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const auto& v : points) {
        if (first) {
            x0 = x1 = v.x;
            y0 = y1 = v.y;
            first = false;
            continue;
        }
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const RectInt&) const = default;
};

namespace Mathf {
// lo must not be greater than hi, since std::clamp is undefined for such a range.
inline float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// t is held to 0..1, so the result stays between a and b.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float MoveTowards(float from, float to, float step) {
    // Yields the target when it is at most one step away, which prevents swinging around it: from
    // 9 to 10 with a step of 3 gives 10, from 0 to 10 gives 3.
    return std::fabs(to - from) <= step ? to : from + (to > from ? step : -step);
}
// The tolerance is absolute for small values and grows with large ones: 0.00001 up to a size of 1,
// about 0.01 near 1000.
inline bool Approximately(float a, float b) { return std::fabs(a - b) < 1e-5f * std::max({1.0f, std::fabs(a), std::fabs(b)}); }
// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
inline int RoundToInt(float v) { return static_cast<int>(std::lround(v)); }
// Rounds towards minus infinity, unlike a bare cast: -0.5 gives -1, not 0.
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
}  // namespace Mathf

}  // namespace engine
