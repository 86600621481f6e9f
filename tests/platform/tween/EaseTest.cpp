/*
 * Checks the easing functions by calling Evaluate and the name lookups directly, with no engine or
 * frames involved. AllEases feeds the tests that must hold for the whole enum, while the other
 * tests use hand-worked values or compare one curve with another. SCOPED_TRACE puts the name of
 * the ease into a failure, since one loop covers many curves.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Walks the enum by integer value, so it relies on the enumerators being contiguous, with Linear
// first and InOutBounce last. One added after InOutBounce would be skipped by the tests that loop
// over this list.
const std::vector<Ease>& AllEases() {
    static const std::vector<Ease> all = [] {
        std::vector<Ease> v;
        for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) v.push_back(static_cast<Ease>(i));
        return v;
    }();
    return all;
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    for (Ease e : AllEases()) {
        SCOPED_TRACE(std::string(EaseName(e)));
        // Exact comparison on purpose: curves built on sin, pow or sqrt could miss 0 or 1 by a
        // rounding error, and a tween would then not land on its end value.
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);  // clamped
        EXPECT_EQ(Evaluate(e, 7.0f), 1.0f);
        // Continuous near the ends: no jump into the exact end values (Circ is the steepest there).
        EXPECT_NEAR(Evaluate(e, 1e-4f), 0.0f, 0.02f);
        // The tolerance is set by the circular curves: InCirc at 0.9999 is 1 - sqrt(1 - 0.9998),
        // about 0.986, which is 0.014 short of the end and just inside 0.02.
        EXPECT_NEAR(Evaluate(e, 1.0f - 1e-4f), 1.0f, 0.02f);
    }
}

TEST(EaseTest, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Worked by hand from the formulas, for example InOutQuad at 0.25 is InQuad(0.5) / 2 = 0.125,
    // OutExpo at 0.5 is 1 - 2^-5 = 0.96875, and InBounce at 0.5 is 1 - 0.765625.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InCubic, 0.5f, 0.125f},    {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},    {Ease::InQuint, 0.5f, 0.03125f},  {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutSine, 0.5f, 0.70710678f}, {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutExpo, 0.5f, 0.96875f},   {Ease::InCirc, 0.6f, 0.2f},       {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, InIsTheMirrorOfOutAndInOutIsBuiltFromBoth) {
    // Families whose InOut is the plain half-speed join of In and Out.
    const std::vector<std::array<Ease, 3>> families = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},    {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic}, {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint}, {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},    {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack},    {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    };
    for (const auto& [in, out, inOut] : families) {
        SCOPED_TRACE(std::string(EaseName(in)));
        for (float t = 0.05f; t < 1.0f; t += 0.05f) {
            // Mirroring turns the curve by half a turn: InQuad(0.25) = 0.0625 and 1 -
            // OutQuad(0.75) = 1 - 0.9375. This check comes before the continue, so Back and
            // Elastic are held to it too.
            EXPECT_NEAR(Evaluate(in, t), 1.0f - Evaluate(out, 1.0f - t), 1e-4f) << t;
            // Back and Elastic use a wider overshoot / period in their InOut form.
            if (in == Ease::InBack || in == Ease::InElastic) continue;
            // Each half runs its curve at double speed and half height. For Quad at 0.75 that is
            // 0.5 + OutQuad(0.5) / 2 = 0.875.
            const float half = t < 0.5f ? Evaluate(in, 2 * t) / 2 : 0.5f + Evaluate(out, 2 * t - 1) / 2;
            EXPECT_NEAR(Evaluate(inOut, t), half, 1e-4f) << t;
        }
    }
}

TEST(EaseTest, BackAndElasticOvershoot) {
    float backMin = 1, outBackMax = 0, elasticMax = 0;
    for (float t = 0; t <= 1.0f; t += 0.01f) {
        // The lowest point of InBack lies near t = 0.42, so steps of 0.01 come close enough for
        // the 0.005 tolerance.
        backMin = std::min(backMin, Evaluate(Ease::InBack, t));
        outBackMax = std::max(outBackMax, Evaluate(Ease::OutBack, t));
        elasticMax = std::max(elasticMax, Evaluate(Ease::OutElastic, t));
    }
    EXPECT_NEAR(backMin, -0.1f, 0.005f);  // the classic 10% dip of overshoot 1.70158
    EXPECT_NEAR(outBackMax, 1.1f, 0.005f);
    EXPECT_GT(elasticMax, 1.3f);
    // A larger overshoot dips further.
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f, 3.0f), Evaluate(Ease::InBack, 0.3f));
}

TEST(EaseTest, NamesRoundTrip) {
    // EaseFromName returns an optional, so an ease missing from the name table compares unequal
    // here instead of passing unnoticed.
    for (Ease e : AllEases()) EXPECT_EQ(EaseFromName(EaseName(e)), e);
    EXPECT_EQ(EaseFromName("OutBack"), Ease::OutBack);
    EXPECT_FALSE(EaseFromName("outback").has_value());
    EXPECT_FALSE(EaseFromName("").has_value());
}

}  // namespace
}  // namespace engine
