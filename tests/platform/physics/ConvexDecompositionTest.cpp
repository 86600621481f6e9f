/*
 * Feeds outlines of both windings to ConvexDecomposition::Split and judges the pieces by their
 * properties, not by exact corners, so another valid cut still passes. Coverage is inferred from
 * area: the pieces have to add up to the area of the outline. Outlines without usable area must
 * give an empty list.
 */
#include "platform/physics/ConvexDecomposition.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

float TotalArea(const std::vector<std::vector<Vector2>>& pieces) {
    float a = 0;
    // The sum is signed, so a clockwise piece would subtract and show up as missing area.
    for (const auto& p : pieces) a += ConvexDecomposition::SignedArea(p);
    return a;
}

TEST(ConvexDecomposition, SplitsIntoConvexCounterClockwisePiecesOfAtMostEightCornersCoveringTheOutline) {
    std::vector<Vector2> circle;
    for (int i = 0; i < 20; ++i) {
        const float a = -2.0f * kPi * static_cast<float>(i) / 20;  // clockwise on purpose
        circle.push_back({std::cos(a), std::sin(a)});
    }
    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / 10;
        // The odd corners lie well inside the line between their neighbours, which makes five
        // reflex corners, so no single convex piece can cover the star.
        const float r = i % 2 ? 0.4f : 1.0f;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    const std::vector<std::vector<Vector2>> outlines{
        {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}},                                       // L
        {{-1, -1}, {1, -1}, {1, 1}, {0.5f, 1}, {0.5f, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 1}, {-1, 1}},  // U
        circle, star,
        {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}},  // a collinear corner
    };
    for (const auto& outline : outlines) {
        const auto pieces = ConvexDecomposition::Split(outline, 8);
        ASSERT_FALSE(pieces.empty());
        for (const auto& p : pieces) {
            EXPECT_LE(p.size(), 8u);
            EXPECT_GE(p.size(), 3u);
            EXPECT_TRUE(ConvexDecomposition::IsConvex(p));
            EXPECT_GT(ConvexDecomposition::SignedArea(p), 0);
        }
        // The clockwise circle has a negative signed area, hence fabs. The L comes to 3 + 2 = 5.
        EXPECT_NEAR(TotalArea(pieces), std::fabs(ConvexDecomposition::SignedArea(outline)), 1e-4f);
    }
    EXPECT_EQ(ConvexDecomposition::Split(outlines[0]).size(), 2u) << "an L needs only two pieces";
}

TEST(ConvexDecomposition, DegenerateOutlinesGiveNothing) {
    EXPECT_TRUE(ConvexDecomposition::Split({}).empty());
    EXPECT_TRUE(ConvexDecomposition::Split({{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(ConvexDecomposition::Split({{0, 0}, {1, 1}, {2, 2}}).empty());
    EXPECT_TRUE(ConvexDecomposition::Split({{0, 0}, {0, 0}, {0, 0}, {0, 0}}).empty());
    // Ordered comparisons with NaN are false, so a bare area <= 0 test would let this outline
    // through.
    EXPECT_TRUE(ConvexDecomposition::Split({{0, 0}, {NAN, 1}, {2, 2}}).empty());
}

}  // namespace
}  // namespace engine
