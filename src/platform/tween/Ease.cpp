/*
 * Turns a tween's linear progress into eased progress and translates eases to and from their data
 * names. Evaluate settles both ends first, then picks a formula by ease; the bounce eases share
 * OutBounce, and InOut eases join two halves at 0.5. Both name functions search the same table, so
 * each name maps back to its own ease.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>
#include <utility>

namespace engine {
namespace {

constexpr float kPiF = 3.14159265358979323846f;

// Four parabolas that meet at height 1. Since n equals d squared, the first reaches 1 at t = 1/d;
// the later ones dip to 0.75, 0.9375 and 0.984375 at their centres, and the last ends at 1 when t
// is 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Whole powers by multiplication: the polynomial eases run for every tween every frame.
constexpr float Pow(float b, int e) {
    // Works for negative bases too, which OutBack relies on: Pow(t - 1, 3) has to keep its sign.
    // An exponent of 0 or less returns 1.
    float r = 1.0f;
    for (int i = 0; i < e; ++i) r *= b;
    return r;
}
float Exp2(float e) { return std::exp2(e); }

// A new ease needs a row here and a larger count. Too many rows fail to compile, but too few
// compile silently and leave blank entries at the end.
constexpr std::array<std::pair<Ease, std::string_view>, 31> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"}, {Ease::OutSine, "OutSine"}, {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"}, {Ease::OutQuad, "OutQuad"}, {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"}, {Ease::OutCubic, "OutCubic"}, {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"}, {Ease::OutQuart, "OutQuart"}, {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"}, {Ease::OutQuint, "OutQuint"}, {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"}, {Ease::OutExpo, "OutExpo"}, {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"}, {Ease::OutCirc, "OutCirc"}, {Ease::InOutCirc, "InOutCirc"},
    {Ease::InElastic, "InElastic"}, {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"}, {Ease::OutBack, "OutBack"}, {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"}, {Ease::OutBounce, "OutBounce"}, {Ease::InOutBounce, "InOutBounce"},
}};

}  // namespace

float Evaluate(Ease ease, float t, float overshoot) {
    // Exact ends whatever the formula's rounding: a finished tween lands on its target.
    if (!(t > 0.0f)) return 0.0f;  // also catches NaN
    // Some formulas miss the ends by more than rounding: OutExpo at 1 would give 1 - 2^-10, about
    // 0.999.
    if (t >= 1.0f) return 1.0f;
    const float c1 = overshoot;
    const float c2 = overshoot * 1.525f;
    // One more than c1, so InBack ends at c3 - c1 = 1. With the default overshoot it dips to about
    // -0.088 at t = 0.5.
    const float c3 = overshoot + 1.0f;
    // c4 gives the single elastic eases a swing every 0.3 of t; c5 gives InOutElastic one every
    // 0.225.
    const float c4 = 2.0f * kPiF / 3.0f;
    const float c5 = 2.0f * kPiF / 4.5f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPiF / 2.0f);
        case Ease::OutSine: return std::sin(t * kPiF / 2.0f);
        case Ease::InOutSine: return -(std::cos(kPiF * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        // The second half mirrors the first: t = 0.25 gives 0.125 and t = 0.75 gives 1 - 0.25 / 2
        // = 0.875. The other InOut powers follow the same pattern, with the leading factor chosen
        // so both halves meet at 0.5.
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - Pow(-2.0f * t + 2.0f, 2) / 2.0f;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - Pow(1.0f - t, 3);
        case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - Pow(-2.0f * t + 2.0f, 3) / 2.0f;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1.0f - Pow(1.0f - t, 4);
        case Ease::InOutQuart: return t < 0.5f ? 8.0f * Pow(t, 4) : 1.0f - Pow(-2.0f * t + 2.0f, 4) / 2.0f;
        case Ease::InQuint: return Pow(t, 5);
        case Ease::OutQuint: return 1.0f - Pow(1.0f - t, 5);
        case Ease::InOutQuint: return t < 0.5f ? 16.0f * Pow(t, 5) : 1.0f - Pow(-2.0f * t + 2.0f, 5) / 2.0f;
        case Ease::InExpo: return Exp2(10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - Exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? Exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - Exp2(-20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - Pow(2.0f * t, 2))) / 2.0f
                            : (std::sqrt(1.0f - Pow(-2.0f * t + 2.0f, 2)) + 1.0f) / 2.0f;
        // The 10.75 shift puts the sine at -1 when t is 1, so the curve arrives at 1; in
        // OutElastic 0.75 does the same at t = 0, giving 0.
        case Ease::InElastic: return -Exp2(10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c4);
        case Ease::OutElastic: return Exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * c4) + 1.0f;
        case Ease::InOutElastic:
            // At t = 0.5 the sine is -1 and the power is 1, so both branches give 0.5.
            return t < 0.5f ? -(Exp2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) / 2.0f
                            : (Exp2(-20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) / 2.0f + 1.0f;
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: return 1.0f + c3 * Pow(t - 1.0f, 3) + c1 * Pow(t - 1.0f, 2);
        case Ease::InOutBack:
            return t < 0.5f ? (Pow(2.0f * t, 2) * ((c2 + 1.0f) * 2.0f * t - c2)) / 2.0f
                            : (Pow(2.0f * t - 2.0f, 2) * ((c2 + 1.0f) * (t * 2.0f - 2.0f) + c2) + 2.0f) / 2.0f;
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs a full bounce at double speed: t = 0.25 gives (1 - OutBounce(0.5)) /
            // 2 = (1 - 0.765625) / 2, about 0.117.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the enumeration, which is then treated as linear.
    return t;
}

std::string_view EaseName(Ease ease) {
    for (const auto& [e, n] : kNames) {
        if (e == ease) return n;
    }
    return "Linear";
}

// Exact, case-sensitive match, so "outback" is not found.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& [e, n] : kNames) {
        if (n == name) return e;
    }
    return std::nullopt;
}

}  // namespace engine
