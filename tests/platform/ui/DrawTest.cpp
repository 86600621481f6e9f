// What the canvases put on screen: fills, slices, clipping, group opacity and order.
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "platform/engine/Transform.h"
#include "platform/render/RenderBackend.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISprites.h"

using namespace engine;
using namespace uitest;

namespace {

// Draws canvases straight into an offscreen backend and checks single pixels. The tests change a
// component, call Render again and compare, with no engine frame in between.
class DrawTest : public ::testing::Test {
protected:
    // The canvas is made in the body because it needs the scene, and members are all built by
    // then.
    DrawTest() : backend(CreateOffscreenBackend(720, 1280)) { canvas = UIBuilder::CreateCanvas(); }

    // Clears to black each time, so nothing of an earlier picture remains and a black pixel means
    // that nothing was drawn there.
    Image Render() {
        backend->BeginFrame(Color::black());
        scene.ui->Draw(*backend);
        return backend->ReadPixels();
    }
    // Pixel at screen (x, y) with y up.
    static Color At(const Image& img, int x, int y) {
        // Image rows count from the top: in a 1280 high image, y 640 is row 639.
        const uint8_t* p = img.pixel(x, img.height - 1 - y);
        return Color::FromBytes(p[0], p[1], p[2], p[3]);
    }
    // The limits leave room for rounding but not for blended edges: a half-covered red pixel is
    // neither red nor black.
    static bool IsRed(Color c) { return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f; }
    static bool IsBlack(Color c) { return c.r < 0.05f && c.g < 0.05f && c.b < 0.05f; }

    // A red 200 x 200 square centred at screen (360, 640).
    UIImage* RedSquare() { return UIBuilder::CreateImage(canvas->transform(), "Bar", nullptr, {200, 200}, {}, Color::red()); }

    // Declared before the backend, so it is built first and destroyed last.
    UIScene scene;
    std::unique_ptr<RenderBackend> backend;
    Canvas* canvas = nullptr;
};

// The square covers x 260 to 460 and y 540 to 740. A quarter fill keeps 50 units: 260 to 310 from
// the left, 410 to 460 from the right.
TEST_F(DrawTest, HorizontalAndVerticalFillCutThePicture) {
    UIImage* img = RedSquare();
    img->type = ImageType::Filled;
    // Method and origin are left at their defaults, so this also pins those down as horizontal
    // from the left.
    img->set_fillAmount(0.25f);
    Image out = Render();
    EXPECT_TRUE(IsRed(At(out, 262, 640)));   // left end
    EXPECT_TRUE(IsRed(At(out, 305, 640)));   // inside the first quarter
    EXPECT_TRUE(IsBlack(At(out, 320, 640)));  // past it
    EXPECT_TRUE(IsBlack(At(out, 455, 640)));

    img->fillOrigin = static_cast<int>(OriginHorizontal::Right);
    out = Render();
    EXPECT_TRUE(IsBlack(At(out, 262, 640)));
    EXPECT_TRUE(IsRed(At(out, 455, 640)));

    img->fillMethod = FillMethod::Vertical;
    // The origin is a plain integer read according to the fill method, so it has to be set again
    // when the method changes.
    img->fillOrigin = static_cast<int>(OriginVertical::Bottom);
    img->set_fillAmount(0.5f);
    out = Render();
    EXPECT_TRUE(IsRed(At(out, 360, 560)));
    EXPECT_TRUE(IsBlack(At(out, 360, 720)));

    // Zero must draw nothing at all, not a thin strip.
    img->set_fillAmount(0);
    out = Render();
    EXPECT_TRUE(IsBlack(At(out, 360, 560)));
    img->set_fillAmount(7);  // clamped
    EXPECT_FLOAT_EQ(img->fillAmount(), 1);
}

// Angles are measured around (360, 640), clockwise from straight up. A quarter is 90 degrees, and
// (420, 700) lies at 45.
TEST_F(DrawTest, RadialFillSweepsClockwiseFromTheTop) {
    UIImage* img = RedSquare();
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Radial360;
    img->fillOrigin = static_cast<int>(Origin360::Top);
    img->set_fillAmount(0.25f);  // top to right: the upper-right quarter
    Image out = Render();
    EXPECT_TRUE(IsRed(At(out, 420, 700)));
    EXPECT_TRUE(IsBlack(At(out, 300, 700)));
    EXPECT_TRUE(IsBlack(At(out, 420, 580)));
    EXPECT_TRUE(IsBlack(At(out, 300, 580)));

    // 0.625 is 225 degrees. The point (330, 560) lies at about 201 and is filled; (270, 620) lies
    // at about 258 and is not.
    img->set_fillAmount(0.625f);  // past the bottom: the lower-left corner is not yet reached
    out = Render();
    EXPECT_TRUE(IsRed(At(out, 420, 580)));
    EXPECT_TRUE(IsRed(At(out, 330, 560)));
    EXPECT_TRUE(IsBlack(At(out, 270, 620)));
    EXPECT_TRUE(IsBlack(At(out, 300, 700)));

    img->fillClockwise = false;
    img->set_fillAmount(0.25f);  // top to left
    out = Render();
    EXPECT_TRUE(IsRed(At(out, 300, 700)));
    EXPECT_TRUE(IsBlack(At(out, 420, 700)));
}

// The frame covers x 60 to 660 and y 580 to 700. Its lower-left corner is an arc of radius 30
// around (90, 610), and (61, 581) is about 40 away from that centre.
TEST_F(DrawTest, SlicedImageKeepsItsCornersAtAnySize) {
    UIImage* img = UIBuilder::CreateImage(canvas->transform(), "Frame", UISprites::RoundedRect(30), {600, 120}, {},
                                          Color::red());
    img->type = ImageType::Sliced;
    Image out = Render();
    // The rounded corner cuts the very corner pixel; the middle of each edge is filled.
    EXPECT_TRUE(IsBlack(At(out, 61, 581)));
    EXPECT_TRUE(IsRed(At(out, 70, 640)));
    EXPECT_TRUE(IsRed(At(out, 360, 583)));
    EXPECT_TRUE(IsRed(At(out, 655, 640)));
    // Stretched as a simple picture the corner would be cut far deeper along the long side.
    img->type = ImageType::Simple;
    out = Render();
    // About 22 from the arc's centre, so slicing would fill this point; only a corner widened by
    // stretching leaves it empty.
    EXPECT_TRUE(IsBlack(At(out, 70, 600)));
}

// The viewport covers y 540 to 740 and its child 340 to 940, so the samples at 735 and 745 lie 5
// units either side of the cut.
TEST_F(DrawTest, MaskCutsChildrenAndGroupsFadeThem) {
    RectTransform* view = UIBuilder::CreateElement(canvas->transform(), "Viewport", {200, 200});
    view->gameObject()->AddComponent<RectMask2D>();
    UIImage* tall = UIBuilder::CreateImage(view->transform(), "Tall", nullptr, {100, 600}, {}, Color::red());
    Image out = Render();
    EXPECT_TRUE(IsRed(At(out, 360, 735)));
    EXPECT_TRUE(IsBlack(At(out, 360, 745)));  // beyond the viewport's top edge
    EXPECT_TRUE(IsBlack(At(out, 360, 535)));

    auto* group = view->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    out = Render();
    // Half-opaque red over black reads as 0.5; the tolerance is about five steps of 255.
    EXPECT_NEAR(At(out, 360, 640).r, 0.5f, 0.02f);

    group->alpha = 1;
    tall->color = Color{1, 0, 0, 0.5f};
    // The image's own colour and its tint multiply: 0.5 * 0.5 gives 0.25 over black.
    tall->SetTint(Color{1, 1, 1, 0.5f});
    out = Render();
    EXPECT_NEAR(At(out, 360, 640).r, 0.25f, 0.02f);
}

// The blue cover spans x 430 to 450, inside the red square but clear of the green child at 335 to
// 385, so each sample tests one ordering.
TEST_F(DrawTest, CanvasesDrawInSortingOrderAndChildrenOverParents) {
    UIImage* back = RedSquare();
    UIBuilder::CreateImage(back->transform(), "Child", nullptr, {50, 50}, {}, Color::green());
    Canvas* top = UIBuilder::CreateCanvas("Top", 3);
    UIBuilder::CreateImage(top->transform(), "Cover", nullptr, {20, 20}, {80, 0}, Color::blue());
    Image out = Render();
    EXPECT_GT(At(out, 360, 640).g, 0.9f);
    EXPECT_GT(At(out, 440, 640).b, 0.9f);
    top->sortingOrder = -3;
    out = Render();
    EXPECT_TRUE(IsRed(At(out, 440, 640)));
    canvas->set_enabled(false);  // a switched-off canvas draws nothing
    out = Render();
    // The child goes dark along with its canvas, while the blue cover, until now hidden behind the
    // square, shows again.
    EXPECT_TRUE(IsBlack(At(out, 360, 640)));
    EXPECT_GT(At(out, 440, 640).b, 0.9f);
}

}  // namespace
