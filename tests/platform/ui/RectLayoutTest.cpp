// RectTransform anchors, pivots and offsets, and canvas scaling to the window.
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilder.h"

using namespace engine;
using namespace uitest;

namespace {

// The tolerance applies to each of the four numbers separately, size as well as position.
void ExpectRect(Rect actual, Rect expected, float tol = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.width, expected.width, tol);
    EXPECT_NEAR(actual.height, expected.height, tol);
}

struct WindowCase {
    int width, height;
    // The smaller of width / 720 and height / 1280, so the canvas never has fewer units than the
    // 720 x 1280 reference on either axis.
    float scale;  // expected canvas scale (Expand)
};

class WindowSizes : public ::testing::TestWithParam<WindowCase> {};

// Layout is worked out in canvas units and multiplied by the scale at the end, so one set of
// formulas serves every window.
TEST_P(WindowSizes, AnchoredElementsKeepTheirPlaceAtAnySize) {
    const WindowCase wc = GetParam();
    UIScene scene(wc.width, wc.height);
    Canvas* canvas = UIBuilder::CreateCanvas();
    const float s = wc.scale;
    EXPECT_NEAR(canvas->scaleFactor(), s, 1e-4f);
    // One axis stays at its reference size and the other grows: 1080 x 2400 gives 720 x 1600
    // units, and 1280 x 720 gives about 2276 x 1280.
    const float cw = wc.width / s, ch = wc.height / s;  // canvas units

    // Pinned to the top-right corner, 20 in and 30 down.
    RectTransform* corner = UIBuilder::CreateElement(canvas->transform(), "Corner", {200, 100});
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetAnchoredPosition({-20, -30});
    // With the pivot in the corner, the inset is measured to the element's own corner: the left
    // edge is 20 + 200 units from the right, the bottom 30 + 100 from the top. At 1080 x 2400 that
    // is pixel (750, 2205).
    ExpectRect(corner->ScreenRect(), {(cw - 220) * s, (ch - 130) * s, 200 * s, 100 * s});

    // A bar across the bottom with side insets, pivot at its left.
    RectTransform* bar = UIBuilder::CreateElement(canvas->transform(), "Bar");
    bar->SetAnchors({0, 0}, {1, 0});
    bar->SetPivot({0, 0});
    // Offsets run from each anchor to the matching corner. The anchors span the whole width but no
    // height, so x gives insets of 40 on both sides, while y gives the bottom and top edges, 10
    // and 90.
    bar->SetOffsetMin({40, 10});
    bar->SetOffsetMax({-40, 90});
    // rect() is in canvas units and takes no scale, unlike ScreenRect(), which is in pixels.
    EXPECT_NEAR(bar->rect().width, cw - 80, 0.01f);
    EXPECT_NEAR(bar->rect().height, 80, 0.01f);
    ExpectRect(bar->ScreenRect(), {40 * s, 10 * s, (cw - 80) * s, 80 * s});

    // A child centred in the bar, scaled by its Transform.
    RectTransform* badge = UIBuilder::CreateElement(bar->transform(), "Badge", {50, 40}, {0, 0});
    badge->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    badge->transform()->SetLocalScale({2, 2, 1});
    // Equal side insets leave the centre at half the width, and (10 + 90) / 2 gives 50. The badge
    // grows about its own centre to 100 x 80, which is why 50 and 40 are taken off below.
    const Vector2 barCentre{cw * 0.5f, 50};
    ExpectRect(badge->ScreenRect(), {(barCentre.x - 50) * s, (barCentre.y - 40) * s, 100 * s, 80 * s}, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(UI, WindowSizes,
                         ::testing::Values(WindowCase{720, 1280, 1.0f}, WindowCase{1440, 2560, 2.0f},
                                           WindowCase{1280, 720, 720.0f / 1280.0f},  // landscape: whole height fits
                                           WindowCase{1080, 2400, 1.5f}));           // tall phone: width fits

TEST(CanvasScale, MatchWidthOrHeightBlendsBetweenTheTwo) {
    const Vector2 ref{720, 1280};
    const Vector2 tall{1080, 2400};  // 1.5 by width, 1.875 by height
    EXPECT_NEAR(Canvas::ScaleFactorFor(tall, ref, ScreenMatchMode::MatchWidthOrHeight, 0), 1.5f, 1e-4f);
    EXPECT_NEAR(Canvas::ScaleFactorFor(tall, ref, ScreenMatchMode::MatchWidthOrHeight, 1), 1.875f, 1e-4f);
    // The blend is a geometric mean, about 1.677. A plain average would be 1.6875, which the
    // tolerance tells apart.
    EXPECT_NEAR(Canvas::ScaleFactorFor(tall, ref, ScreenMatchMode::MatchWidthOrHeight, 0.5f), std::sqrt(1.5f * 1.875f), 1e-4f);
    EXPECT_NEAR(Canvas::ScaleFactorFor(tall, ref, ScreenMatchMode::Shrink, 0), 1.875f, 1e-4f);
    // An empty window gives 1, not 0, so dividing by the scale stays possible.
    EXPECT_NEAR(Canvas::ScaleFactorFor({0, 0}, ref, ScreenMatchMode::Expand, 0), 1.0f, 1e-6f);
}

TEST(RectLayout, WindowResizeMovesStretchedAndAnchoredChildren) {
    UIScene scene;
    Canvas* canvas = UIBuilder::CreateCanvas();
    // The expected rectangles below show the order of the insets: left 10, bottom 20, right 30,
    // top 40.
    RectTransform* panel = UIBuilder::CreatePanel(canvas->transform(), "Panel", Color::white(), nullptr, {10, 20, 30, 40});
    RectTransform* top = UIBuilder::CreateElement(panel->transform(), "Top", {100, 50});
    top->SetAnchors({0.5f, 1}, {0.5f, 1});
    // Half the element's height, since the pivot is at the centre: its top edge lies flush with
    // the panel's at 1240.
    top->SetAnchoredPosition({0, -25});
    ExpectRect(top->ScreenRect(), {10 + (680 - 100) / 2.0f, 1240 - 50, 100, 50});
    // Wider window: the canvas grows in width (height fits), the panel stretches with it.
    Screen::SetSize(1000, 1280);
    scene.Frame();
    ExpectRect(panel->ScreenRect(), {10, 20, 1000 - 40, 1280 - 60});
    ExpectRect(top->ScreenRect(), {10 + (960 - 100) / 2.0f, 1240 - 50, 100, 50});
}

TEST(RectLayout, OffsetsPivotAndSizeStayConsistent) {
    UIScene scene;
    Canvas* canvas = UIBuilder::CreateCanvas();
    RectTransform* rt = UIBuilder::CreateElement(canvas->transform(), "Box", {200, 100}, {30, 40});
    // Anchors and pivot are centred, so the corners are the position minus and plus half the size:
    // 30 - 100 = -70 and 30 + 100 = 130.
    EXPECT_EQ(rt->offsetMin(), (Vector2{-70, -10}));
    EXPECT_EQ(rt->offsetMax(), (Vector2{130, 90}));
    // Moving one corner changes size and position together: the width becomes 300 and the centred
    // pivot moves from 30 to -70 + 150 = 80.
    rt->SetOffsetMax({230, 90});  // grow to the right only
    EXPECT_EQ(rt->sizeDelta(), (Vector2{300, 100}));
    EXPECT_EQ(rt->offsetMin(), (Vector2{-70, -10}));
    rt->SetPivot({0, 0});  // the pivot moves, the anchored position stays
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{80, 40}));
    EXPECT_EQ(rt->rect(), (Rect{0, 0, 300, 100}));

    // Stretched horizontally: size along that axis is asked for directly.
    rt->SetAnchors({0, 0.5f}, {1, 0.5f});
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_FLOAT_EQ(rt->rect().width, 500);
    // Between stretched anchors the size delta is the difference from the parent's span, so it is
    // negative for anything narrower than the canvas.
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, 500 - 720);

    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 60);
    // An inset of 10 from the top of a 1280 unit canvas.
    EXPECT_NEAR(rt->ScreenRect().yMax(), 1270, 0.01f);
    EXPECT_NEAR(rt->ScreenRect().height, 60, 0.01f);
}

TEST(RectLayout, MovingTheTransformBecomesTheAnchoredPosition) {
    UIScene scene;
    Canvas* canvas = UIBuilder::CreateCanvas();
    RectTransform* rt = UIBuilder::CreateElement(canvas->transform(), "Coin", {64, 64});
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition({100, 100});
    // Local position counts from the canvas centre, anchored position from the lower-left corner:
    // 100 - 360 = -260 and 100 - 640 = -540.
    EXPECT_EQ(rt->transform()->localPosition(), (Vector3{-260, -540, 0}));
    // A tween or a script moves the Transform: the layout follows instead of snapping back.
    rt->transform()->SetLocalPosition({-200, -500, 0});
    scene.Frame();
    // The Transform moved by (60, 40), and the same step is added to the anchored position (100,
    // 100).
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{160, 140}));
    ExpectRect(rt->ScreenRect(), {128, 108, 64, 64});
    // Screen position of an overlay element is its world position.
    rt->transform()->SetPosition({500, 600, 0});
    // Read with no frame in between, so the rectangle has to follow the Transform at once. Half of
    // 64 comes off each coordinate.
    ExpectRect(rt->ScreenRect(), {468, 568, 64, 64});
}

TEST(RectLayout, WorldSpaceCanvasIsPlacedThroughTheCamera) {
    UIScene scene;
    scene.AddCamera();  // 128 pixels a unit, origin at screen centre
    Canvas* canvas = UIBuilder::CreateCanvas("WorldCanvas", 0, RenderMode::WorldSpace);
    canvas->transform()->SetPosition({1, 2, 0});
    canvas->transform()->SetLocalScale({0.01f, 0.01f, 1});  // 100 canvas units = 1 world unit
    // The size is given by hand here, in canvas units: 400 at a scale of 0.01 makes 4 world units.
    RectTransform::Of(*canvas->gameObject()).SetSizeDelta({400, 400});
    RectTransform* label = UIBuilder::CreateElement(canvas->transform(), "Number", {100, 50});
    // The canvas stands at world (1, 2), which is pixel (488, 896). The label is 1 x 0.5 world
    // units, so 128 x 64 pixels around that point.
    ExpectRect(label->ScreenRect(), {360 + 128 - 64, 640 + 256 - 32, 128, 64}, 0.05f);
    EXPECT_TRUE(label->ContainsScreenPoint({360 + 128, 640 + 256}));
    // The screen centre lies 64 pixels left of the label; it would hit only if the canvas position
    // were ignored.
    EXPECT_FALSE(label->ContainsScreenPoint({360, 640}));
}

}  // namespace

#include "platform/ui/LayoutGroup.h"

namespace {

// The list is 400 wide and hangs from the top centre, so it covers x 160 to 560 and grows
// downwards from 1280.
TEST(LayoutGroupTest, ColumnStacksActiveChildrenAndFitsItsHeight) {
    UIScene scene;
    Canvas* canvas = UIBuilder::CreateCanvas();
    RectTransform* list = UIBuilder::CreateElement(canvas->transform(), "Content", {400, 10});
    list->SetAnchors({0.5f, 1}, {0.5f, 1});
    list->SetPivot({0.5f, 1});
    auto* column = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    // Left, bottom, right, top, as the expected values below show: 40 comes off above the first
    // row and 20 is added under the last.
    column->padding = {10, 20, 30, 40};
    column->spacing = 5;
    column->fitToChildren = true;
    column->childControlCrossSize = true;
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) rows.push_back(UIBuilder::CreateElement(list->transform(), "Row", {50, 100}));
    rows[1]->gameObject()->SetActive(false);
    scene.Frame();
    // The inactive row adds neither its height nor a gap, so two rows and one spacing make 265.
    // The starting height of 10 is replaced.
    EXPECT_FLOAT_EQ(list->rect().height, 40 + 100 + 5 + 100 + 20);
    // Cross-size control overrides the row's own width of 50 with 400 less the side padding, 10 +
    // 30.
    ExpectRect(rows[0]->ScreenRect(), {160 + 10, 1280 - 40 - 100, 360, 100});
    ExpectRect(rows[2]->ScreenRect(), {170, 1280 - 40 - 205, 360, 100});

    // Not stretched: centred across, keeping their own width.
    column->childControlCrossSize = false;
    column->childAlignment = TextAnchor::UpperRight;
    rows[1]->gameObject()->SetActive(true);
    rows[1]->SetSizeDelta({80, 50});
    scene.Frame();
    // The right edge stops at the padding, 560 - 30 = 530, so x is 450. Row 0 and one gap take 105
    // above it.
    ExpectRect(rows[1]->ScreenRect(), {160 + 400 - 30 - 80, 1280 - 40 - 105 - 50, 80, 50});
}

// No alignment or size control is set, so the icons keep their 80 x 60 and sit at mid-height in
// the bar.
TEST(LayoutGroupTest, RowPlacesChildrenLeftToRight) {
    UIScene scene;
    Canvas* canvas = UIBuilder::CreateCanvas();
    RectTransform* bar = UIBuilder::CreateElement(canvas->transform(), "Boosters", {600, 100});
    auto* row = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->padding = {20, 0, 0, 0};
    row->spacing = 10;
    std::vector<RectTransform*> icons;
    for (int i = 0; i < 3; ++i) icons.push_back(UIBuilder::CreateElement(bar->transform(), "Icon", {80, 60}));
    scene.Frame();
    // The bar starts at x 60. With 20 of padding and a step of 80 + 10, the icons start at 80, 170
    // and 260.
    for (int i = 0; i < 3; ++i) ExpectRect(icons[i]->ScreenRect(), {60 + 20 + 90.0f * i, 640 - 30, 80, 60});
}

}  // namespace
