#pragma once
// What a shape is filled with: one colour, or a linear or radial gradient of colour stops.
// Gradients interpolate in premultiplied space so fading to transparent never darkens.
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

struct GradientStop {
    float t = 0;  // 0..1 along the gradient
    Color color;
};

struct Paint {
    enum class Kind { Solid, Linear, Radial };

    Kind kind = Kind::Solid;
    Color color = Color::white();
    Vector2 p0, p1;     // linear: from p0 (t = 0) to p1 (t = 1); radial: p0 centre, p1 focal point
    float radius = 1;   // radial: distance of t = 1 from the centre
    std::vector<GradientStop> stops;

    static Paint Solid(Color c);
    static Paint Linear(Vector2 from, Vector2 to, std::vector<GradientStop> stops);
    static Paint Linear(Vector2 from, Vector2 to, Color a, Color b);
    static Paint Radial(Vector2 centre, float radius, std::vector<GradientStop> stops);
    static Paint Radial(Vector2 centre, float radius, Color inner, Color outer);
    // A radial gradient whose t = 0 sits at `focal` (off-centre light), t = 1 on the circle.
    static Paint RadialFocal(Vector2 centre, float radius, Vector2 focal, std::vector<GradientStop> stops);

    // Premultiplied colour at a point (pixel centres are at +0.5).
    void SampleAt(float x, float y, float out[4]) const;
    // Straight colour at a point, for tests and for picking colours off a gradient.
    Color At(Vector2 p) const;
    bool IsOpaque() const;
};

// Small colour helpers used by the recipes.
Color Lighter(Color c, float amount);  // towards white
Color Darker(Color c, float amount);   // towards black
Color WithAlpha(Color c, float a);
Color Hex(uint32_t rgb, float alpha = 1);

}  // namespace engine
