/*
 * Checks curves built from keys against values worked out by hand, then their editing and their
 * JSON form. A key is written as time, value, incoming slope, outgoing slope; a segment uses the
 * outgoing slope of its left key and the incoming slope of its right one. Curves are compared
 * mostly through Evaluate, so the tests fix the resulting shape and not how it is computed.
 */
#include "platform/tween/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/tween/AnimationCurveJson.h"

namespace engine {
namespace {

TEST(AnimationCurveTest, HermiteBetweenTwoKeysWithKnownTangents) {
    // From (0, 0) leaving with slope 2 to (2, 1) arriving flat. At the middle (s = 0.5, dt = 2):
    // h00 = 0.5, h10 = 0.125, h01 = 0.5, h11 = -0.125 -> 0.125 * 2 * 2 + 0.5 * 1 = 1.0.
    const AnimationCurve c({{0, 0, 0, 2}, {2, 1, 0, 0}});
    EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 1.0f);
    // s = 0.25: h10 = 0.140625, h01 = 0.15625 -> 0.140625 * 4 + 0.15625 = 0.71875.
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.71875f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(2.0f), 1.0f);
}

TEST(AnimationCurveTest, HeldFlatOutsideTheKeys) {
    // The slopes at the ends are not zero, so extending the line would show: at -10 it would give
    // 5 + 3 * -11 = -28, not 5.
    const AnimationCurve c({{1, 5, 3, 3}, {2, 7, -4, -4}});
    EXPECT_EQ(c.Evaluate(-10.0f), 5.0f);
    EXPECT_EQ(c.Evaluate(1.0f), 5.0f);
    EXPECT_EQ(c.Evaluate(2.0f), 7.0f);
    EXPECT_EQ(c.Evaluate(99.0f), 7.0f);
    // NaN fails every ordered comparison, so a search by time can't place it; the first key's
    // value is expected.
    EXPECT_EQ(c.Evaluate(std::numeric_limits<float>::quiet_NaN()), 5.0f);
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    EXPECT_EQ(AnimationCurve({{3, 4, 0, 0}}).Evaluate(0.0f), 4.0f);
}

TEST(AnimationCurveTest, PresetsAndDuration) {
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 10);
    // The slope is 10 / 2 = 5, so t = 1.7 gives 8.5. The tolerance allows for rounding in the
    // cubic.
    for (float t : {0.0f, 0.5f, 1.0f, 1.7f, 2.0f}) EXPECT_NEAR(line.Evaluate(t), 5.0f * t, 1e-5f) << t;
    EXPECT_FLOAT_EQ(line.duration(), 2.0f);
    EXPECT_EQ(line.length(), 2u);

    const AnimationCurve s = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(s.Evaluate(0.5f), 0.5f);
    // 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    EXPECT_FLOAT_EQ(s.Evaluate(0.25f), 0.15625f);  // smoothstep

    const AnimationCurve k = AnimationCurve::Constant(0, 3, 2.5f);
    EXPECT_EQ(k.Evaluate(1.3f), 2.5f);
}

TEST(AnimationCurveTest, InfiniteTangentMakesAStep) {
    const float inf = std::numeric_limits<float>::infinity();
    // Put into the cubic, an infinite slope would give infinity or NaN. The segment holds its left
    // value instead and jumps exactly at the next key's time.
    const AnimationCurve out({{0, 0, 0, inf}, {1, 1, 0, 0}, {2, 3, 0, 0}});
    EXPECT_EQ(out.Evaluate(0.5f), 0.0f);
    EXPECT_EQ(out.Evaluate(0.999f), 0.0f);
    EXPECT_EQ(out.Evaluate(1.0f), 1.0f);
    EXPECT_GT(out.Evaluate(1.5f), 1.0f);  // the next segment is smooth again
    const AnimationCurve in({{0, 2, 0, 0}, {1, 1, inf, 0}});
    EXPECT_EQ(in.Evaluate(0.7f), 2.0f);
}

TEST(AnimationCurveTest, KeysStayOrderedAndUnsortedDataStillEvaluates) {
    AnimationCurve c;
    // Returns the index where the key landed: time 0 goes in front of time 2, and time 1 between
    // them.
    EXPECT_EQ(c.AddKey(2, 20), 0);
    EXPECT_EQ(c.AddKey(0, 0), 0);
    EXPECT_EQ(c.AddKey(1, 10), 1);
    EXPECT_EQ(c.AddKey(1, 99), -1);  // one key per time
    ASSERT_EQ(c.length(), 3u);
    // The refused key left the value at this time alone: 10, not 99.
    EXPECT_EQ(c.keys()[1].value, 10.0f);
    c.RemoveKey(1);
    // An index past the end is ignored, so only one key is gone.
    c.RemoveKey(7);
    EXPECT_EQ(c.length(), 2u);

    AnimationCurve fromData;
    // Filling the list directly bypasses the ordering done by AddKey. Evaluate must still treat it
    // as a curve from (0, 0) to (2, 1), which is 0.5 at time 1.
    fromData.keyframes = {{2, 1, 0, 0}, {0, 0, 0, 0}};
    EXPECT_FLOAT_EQ(fromData.Evaluate(1.0f), AnimationCurve::EaseInOut(0, 0, 2, 1).Evaluate(1.0f));
}

TEST(AnimationCurveTest, JsonRoundTripAndFieldErrors) {
    const AnimationCurve c({{0, 0, 1, 1}, {0.5f, 2, -1, 3}});
    const nlohmann::json j = c;
    EXPECT_EQ(j["keyframes"][1]["outTangent"], 3.0);
    EXPECT_EQ(j.get<AnimationCurve>(), c);

    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve step({{0, 0, 0, inf}, {1, 1, -inf, 0}});
    // Goes through text on purpose: JSON has no infinity and the library writes one as null, so
    // the slopes and their signs need a form of their own.
    const AnimationCurve back = nlohmann::json::parse(nlohmann::json(step).dump()).get<AnimationCurve>();
    EXPECT_EQ(back, step);
    EXPECT_EQ(back.Evaluate(0.5f), 0.0f);

    const auto bad = nlohmann::json::parse(R"({"keyframes":[{"time":0,"value":0},{"time":1,"value":"high"}]})");
    try {
        (void)bad.get<AnimationCurve>();
        FAIL() << "a text value was accepted";
    } catch (const JsonReadError& e) {
        // The path must name the index and field of the text value; the slopes left out of both
        // keys are not what gets reported.
        EXPECT_EQ(e.Path(), "keyframes[1].value");
    }
}

}  // namespace
}  // namespace engine
