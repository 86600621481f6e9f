#include <gtest/gtest.h>

#include <cmath>

#include "platform/art/Canvas2D.h"

using namespace engine;

namespace {

double AlphaSum(const Image& img) {
    double sum = 0;
    for (size_t i = 3; i < img.rgba.size(); i += 4) sum += img.rgba[i] / 255.0;
    return sum;
}

const uint8_t* Px(const Image& img, int x, int y) { return img.pixel(x, y); }

}  // namespace

TEST(Canvas2D, FilledCircleCoversItsArea) {
    struct Case {
        float cx, cy, r;
    };
    for (const Case& k : {Case{50, 50, 20}, Case{50.3f, 49.7f, 30.25f}, Case{64, 64, 7.5f}, Case{40, 60, 37}}) {
        Canvas2D c(128, 128);
        c.FillCircle({k.cx, k.cy}, k.r, Paint::Solid(Color::white()));
        const double expected = kPi * k.r * k.r;
        EXPECT_NEAR(AlphaSum(c.ToImage()), expected, expected * 0.01) << "r=" << k.r;
    }
}

TEST(Canvas2D, EdgesAreAntiAliased) {
    Canvas2D c(64, 64);
    c.FillCircle({32, 32}, 20.5f, Paint::Solid(Color::white()));
    const Image img = c.ToImage();
    EXPECT_EQ(Px(img, 32, 32)[3], 255);
    EXPECT_EQ(Px(img, 2, 2)[3], 0);
    // the rim at x = 52.5 runs through pixel 52: partly covered
    const uint8_t a = Px(img, 52, 32)[3];
    EXPECT_GT(a, 20);
    EXPECT_LT(a, 235);
    // a half-pixel-offset vertical edge gives a half-covered column
    Canvas2D r(10, 10);
    r.Fill(Path::Rect(2, 0, 3.5f, 10), Color::white());
    EXPECT_NEAR(r.ToImage().pixel(5, 5)[3], 128, 2);
}

TEST(Canvas2D, LinearAndRadialGradientEndpoints) {
    Canvas2D c(100, 10);
    c.Fill(Path::Rect(0, 0, 100, 10), Paint::Linear({0.5f, 0}, {99.5f, 0}, Color::red(), Color::blue()));
    const Image img = c.ToImage();
    EXPECT_EQ(Px(img, 0, 5)[0], 255);
    EXPECT_EQ(Px(img, 0, 5)[2], 0);
    EXPECT_EQ(Px(img, 99, 5)[0], 0);
    EXPECT_EQ(Px(img, 99, 5)[2], 255);
    EXPECT_NEAR(Px(img, 49, 5)[0], 128, 3);
    // past the ends the end colours hold
    const Paint p = Paint::Linear({10, 0}, {20, 0}, Color::red(), Color::blue());
    EXPECT_EQ(p.At({-50, 0}), Color::red());
    EXPECT_EQ(p.At({500, 0}), Color::blue());

    const Paint radial = Paint::Radial({50, 50}, 40, Color::white(), Color::black());
    EXPECT_EQ(radial.At({50, 50}), Color::white());
    EXPECT_EQ(radial.At({90, 50}), Color::black());
    EXPECT_EQ(radial.At({150, 150}), Color::black());
    // an off-centre focus is where t = 0 sits; the rim is still t = 1
    const Paint focal = Paint::RadialFocal({50, 50}, 40, {40, 40}, {{0, Color::white()}, {1, Color::black()}});
    EXPECT_EQ(focal.At({40, 40}), Color::white());
    EXPECT_NEAR(focal.At({90, 50}).r, 0.0f, 1e-3f);
}

TEST(Canvas2D, FadingToTransparentKeepsTheColour) {
    // interpolation happens premultiplied, so halfway from white to clear is half-transparent white
    const Paint p = Paint::Linear({0, 0}, {10, 0}, Color::white(), Color::clear());
    const Color mid = p.At({5, 0});
    EXPECT_NEAR(mid.a, 0.5f, 1e-3f);
    EXPECT_NEAR(mid.r, 1.0f, 1e-3f);
    EXPECT_NEAR(mid.g, 1.0f, 1e-3f);
}

TEST(Canvas2D, BlendingOverTransparentKeepsColour) {
    Canvas2D c(4, 4);
    c.Fill(Path::Rect(0, 0, 4, 4), Color(1, 0, 0, 0.5f));
    Image img = c.ToImage();
    EXPECT_EQ(Px(img, 1, 1)[0], 255);
    EXPECT_EQ(Px(img, 1, 1)[1], 0);
    EXPECT_NEAR(Px(img, 1, 1)[3], 128, 1);
    // a second half-transparent layer: more opaque, still pure red (no darkening towards black)
    c.Fill(Path::Rect(0, 0, 4, 4), Color(1, 0, 0, 0.5f));
    img = c.ToImage();
    EXPECT_EQ(Px(img, 1, 1)[0], 255);
    EXPECT_NEAR(Px(img, 1, 1)[3], 191, 1);
    // over an opaque colour the usual "over" mix results
    Canvas2D d(4, 4);
    d.Clear(Color::blue());
    d.Fill(Path::Rect(0, 0, 4, 4), Color(1, 0, 0, 0.5f));
    const Image m = d.ToImage();
    EXPECT_NEAR(Px(m, 2, 2)[0], 128, 1);
    EXPECT_NEAR(Px(m, 2, 2)[2], 128, 1);
    EXPECT_EQ(Px(m, 2, 2)[3], 255);
    // fully transparent pixels come out as all-zero bytes
    EXPECT_EQ(Canvas2D(2, 2).ToImage().rgba, std::vector<uint8_t>(16, 0));
}

TEST(Canvas2D, OverlappingContoursOfOnePathUnite) {
    // strokes are built from overlapping pieces; they must not double-darken where they meet
    Path two = Path::Circle({20, 20}, 12);
    two.Append(Path::Circle({28, 20}, 12));
    Canvas2D c(48, 40);
    c.Fill(two, Color(1, 1, 1, 0.5f));
    EXPECT_NEAR(c.ToImage().pixel(24, 20)[3], 128, 1);

    Canvas2D s(64, 64);
    s.DrawPolyline({{10, 10}, {50, 10}, {50, 50}, {20, 40}}, 6, Paint::Solid(Color(0, 0, 0, 0.5f)));
    const Image img = s.ToImage();
    for (size_t i = 3; i < img.rgba.size(); i += 4) ASSERT_LE(img.rgba[i], 129) << "overlap at byte " << i;
}

TEST(Canvas2D, ShapesWithHolesAndConcaveOutlines) {
    Canvas2D c(64, 64);
    c.DrawRing({32, 32}, 24, 14, Paint::Solid(Color::white()));
    Image img = c.ToImage();
    EXPECT_EQ(img.pixel(32, 32)[3], 0);
    EXPECT_EQ(img.pixel(32 + 19, 32)[3], 255);
    EXPECT_NEAR(AlphaSum(img), kPi * (24 * 24 - 14 * 14), kPi * (24 * 24 - 14 * 14) * 0.01);

    // a star is concave: the notch between two tips stays empty while the tips are filled
    Canvas2D s(100, 100);
    s.Fill(Path::Star({50, 50}, 45, 18, 5), Color::white());
    img = s.ToImage();
    EXPECT_EQ(img.pixel(50, 8)[3], 255);   // top tip
    EXPECT_EQ(img.pixel(50, 50)[3], 255);  // centre
    EXPECT_EQ(img.pixel(75, 22)[3], 0);    // between the top and upper-right tips

    // even-odd makes the overlap of two squares a hole
    Path sq = Path::Rect(0, 0, 20, 20);
    sq.Append(Path::Rect(10, 10, 20, 20)).SetRule(FillRule::EvenOdd);
    Canvas2D e(32, 32);
    e.Fill(sq, Color::white());
    EXPECT_EQ(e.ToImage().pixel(15, 15)[3], 0);
    EXPECT_EQ(e.ToImage().pixel(5, 5)[3], 255);
}

TEST(Canvas2D, StrokesAndLinesHaveTheirWidthAndRoundCaps) {
    Canvas2D c(100, 40);
    c.DrawLine({20, 20}, {80, 20}, 10, Paint::Solid(Color::white()));
    const double expected = 60.0 * 10 + kPi * 25;
    EXPECT_NEAR(AlphaSum(c.ToImage()), expected, expected * 0.01);

    Canvas2D s(64, 64);
    s.Stroke(Path::Rect(12, 12, 40, 40), 4, Color::white());
    const Image img = s.ToImage();
    EXPECT_EQ(img.pixel(32, 32)[3], 0);
    EXPECT_EQ(img.pixel(12, 32)[3], 255);
    EXPECT_EQ(img.pixel(32, 51)[3], 255);
}

TEST(Canvas2D, ClipLimitsDrawingAndNests) {
    Canvas2D c(40, 40);
    c.PushClip(Path::Rect(0, 0, 20, 40));
    c.PushClip(Path::Rect(0, 0, 40, 20));
    c.Fill(Path::Rect(0, 0, 40, 40), Color::white());
    c.PopClip();
    c.PopClip();
    c.PopClip();  // one too many is harmless
    const Image img = c.ToImage();
    EXPECT_EQ(img.pixel(5, 5)[3], 255);
    EXPECT_EQ(img.pixel(30, 5)[3], 0);
    EXPECT_EQ(img.pixel(5, 30)[3], 0);
    c.Fill(Path::Rect(0, 0, 40, 40), Color::white());
    EXPECT_EQ(c.ToImage().pixel(30, 30)[3], 255);
}

TEST(Canvas2D, DropShadowIsSoftAndOffset) {
    Canvas2D c(80, 80);
    const Path box = Path::Rect(20, 20, 30, 30);
    c.DropShadow(box, {6, 6}, 8, Color::black());
    const Image img = c.ToImage();
    // deep inside the offset shape the shadow is nearly solid; around its edge it fades gradually
    EXPECT_GT(img.pixel(41, 41)[3], 240);
    const uint8_t edge = img.pixel(56, 41)[3];
    EXPECT_GT(edge, 60);
    EXPECT_LT(edge, 200);
    EXPECT_GT(img.pixel(59, 41)[3], 0);
    EXPECT_EQ(img.pixel(2, 2)[3], 0);
}

TEST(Canvas2D, DegenerateInputDrawsNothingAndDoesNotCrash) {
    Canvas2D c(16, 16);
    c.Fill(Path{}, Color::white());
    c.Fill(Path::Polygon({{1, 1}, {5, 5}}), Color::white());                     // two points
    c.Fill(Path::Polygon({{NAN, 1}, {5, NAN}, {9, 9}}), Color::white());         // not finite
    c.Fill(Path::Rect(-100, -100, 50, 50), Color::white());                      // off canvas
    c.DropShadow(Path::Rect(-100, -100, 5, 5), {0, 0}, 10, Color::black());
    c.Stroke(Path::Rect(2, 2, 4, 4), 0, Color::white());
    EXPECT_DOUBLE_EQ(AlphaSum(c.ToImage()), 0.0);

    Canvas2D empty(0, 0);
    empty.FillCircle({0, 0}, 10, Paint::Solid(Color::white()));
    EXPECT_TRUE(empty.ToImage().empty());
    // shapes partly off the canvas are clipped, not wrapped
    Canvas2D part(16, 16);
    part.Fill(Path::Rect(-8, 4, 16, 4), Color::white());
    EXPECT_EQ(part.ToImage().pixel(15, 5)[3], 0);
    EXPECT_EQ(part.ToImage().pixel(3, 5)[3], 255);
}

TEST(Canvas2D, EraseAndCompositeCanvases) {
    Canvas2D c(20, 20);
    c.Clear(Color::white());
    c.Erase(Path::Rect(0, 0, 10, 20));
    Image img = c.ToImage();
    EXPECT_EQ(img.pixel(5, 5)[3], 0);
    EXPECT_EQ(img.pixel(15, 5)[3], 255);

    Canvas2D layer(4, 4);
    layer.Clear(Color::red());
    Canvas2D dst(10, 10);
    dst.DrawCanvas(layer, 8, 8, 0.5f);  // partly outside
    img = dst.ToImage();
    EXPECT_EQ(img.pixel(9, 9)[0], 255);
    EXPECT_NEAR(img.pixel(9, 9)[3], 128, 1);
    EXPECT_EQ(img.pixel(7, 7)[3], 0);
    Canvas2D viaImage(10, 10);
    viaImage.DrawImage(layer.ToImage(), 8, 8, 0.5f);
    EXPECT_EQ(viaImage.ToImage().rgba, img.rgba);
}
