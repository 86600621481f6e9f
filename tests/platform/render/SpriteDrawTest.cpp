/*
 * Tests how the camera maps space and how sprites end up as pixels: sorting, blending, flipping,
 * tiling, clipping, overlay passes and visibility. The tests place sprites through the fixture,
 * render with ReadPixels and probe single pixels chosen to lie well inside or outside a shape.
 * Changes to a sprite, clip or pass show only in the next ReadPixels, so tests that alter the
 * scene render again before they probe.
 */
#include "RenderFixture.h"

#include "platform/engine/Debug.h"
#include "platform/render/ClipRect.h"
#include "platform/render/Fade.h"
#include "platform/render/Screen.h"

namespace engine::test {
namespace {

// A square picture, left half red, right half blue.
Image RedBlueHalves(int px) {
    Image img(px, px);
    for (int y = 0; y < px; ++y) {
        for (int x = 0; x < px; ++x) {
            uint8_t* p = img.pixel(x, y);
            // Integer division puts the border at px / 2: for 10 pixels, columns 0 to 4 are red
            // and 5 to 9 blue.
            p[0] = x < px / 2 ? 255 : 0;
            p[2] = x < px / 2 ? 0 : 255;
            p[3] = 255;
        }
    }
    return img;
}

}  // namespace

TEST_F(RenderFixture, CameraMapsWorldToScreenWithYUpAndBack) {
    camera_->transform()->SetPosition({2, 3, -10});
    // 100 px tall showing 10 units: the camera's centre is the screen centre, +y goes up the screen.
    EXPECT_EQ(camera_->WorldToScreenPoint({2, 3, 0}), (Vector3{50, 50, 10}));
    // The point is 5 units above the camera centre, so y = 50 + 5 * 10 = 100; likewise x = -3 is 5
    // units to the left and gives 0. The z of 10 above is the distance from the camera at z = -10
    // to the point at z = 0.
    EXPECT_EQ(camera_->WorldToScreenPoint({2, 8, 0}).y, 100);
    EXPECT_EQ(camera_->WorldToScreenPoint({-3, -2, 0}).x, 0);
    for (Vector3 s : {Vector3{0, 0, 10}, Vector3{17.5f, 93.25f, 10}, Vector3{100, 100, 10}}) {
        // Passing z = 10 asks for the world point 10 units in front of the camera, which is the
        // plane z = 0 that the last check expects.
        const Vector3 w = camera_->ScreenToWorldPoint(s);
        const Vector3 back = camera_->WorldToScreenPoint(w);
        EXPECT_NEAR(back.x, s.x, 1e-4f);
        EXPECT_NEAR(back.y, s.y, 1e-4f);
        EXPECT_NEAR(w.z, 0, 1e-5f);
    }
    // Viewport coordinates run from 0 to 1, so the top edge is 3 + 5 = 8 in world y.
    EXPECT_NEAR(camera_->ViewportToWorldPoint({1, 1, 0}).y, 8, 1e-5f);
    // A sprite above the camera centre lands in the upper half of the picture.
    AddSprite(Color::red(), {2, 6});
    const Image img = module_->ReadPixels();
    // The sprite is 3 units above the centre and 2 units tall, so it covers y 70 to 90; probing 20
    // as well catches a picture that is upside down.
    EXPECT_EQ(At(img, 50, 80).r, 255);
    EXPECT_EQ(At(img, 50, 20).r, 0);
}

TEST_F(RenderFixture, MainCameraPrefersTheTaggedOneAndWidthFollowsAspect) {
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera_);
    camera_->gameObject()->set_tag("Untagged");
    // With no tagged camera left, the one created first is chosen over Other.
    EXPECT_EQ(Camera::main(), camera_);  // first camera
    // A disabled camera is passed over, which leaves Other as the main one.
    camera_->set_enabled(false);
    EXPECT_EQ(Camera::main(), other->GetComponent<Camera>());

    // A wider output keeps the world height and shows more width.
    camera_->set_enabled(true);
    camera_->gameObject()->set_tag("MainCamera");
    // The aspect is now 200 / 100 = 2, so the 10-unit height goes with a width of 20.
    module_->OnResize(200, 100);
    EXPECT_EQ(Screen::width(), 200);
    const Rect r = camera_->VisibleWorldRect();
    EXPECT_FLOAT_EQ(r.height, 10);
    EXPECT_FLOAT_EQ(r.width, 20);
}

// One pair of overlapping sprites and which of them must show. The name labels failures and also
// becomes the test name.
struct OrderCase {
    const char* name;
    const char* layerA;
    int orderA;
    float zA;
    const char* layerB;
    int orderB;
    float zB;
    bool aOnTop;
};

class SortingOrder : public RenderFixture, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(SortingOrder, DecidesWhichOverlappingSpriteShows) {
    const OrderCase& c = GetParam();
    // A is red, B is blue; A is created first so creation order alone would put B on top.
    AddSprite(Color::red(), {0, 0, c.zA}, c.orderA, c.layerA);
    AddSprite(Color::blue(), {0.5f, 0, c.zB}, c.orderB, c.layerB);
    // A covers x from -1 to 1 and B from -0.5 to 1.5, so this point lies in both and shows only
    // the upper one.
    const Rgba p = AtWorld(module_->ReadPixels(), {0.2f, 0.2f});
    EXPECT_EQ(p.r, c.aOnTop ? 255 : 0) << c.name;
    EXPECT_EQ(p.b, c.aOnTop ? 0 : 255) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SortingOrder,
    ::testing::Values(OrderCase{"later wins a full tie", "Default", 0, 0, "Default", 0, 0, false},
                      OrderCase{"higher order wins", "Default", 5, 0, "Default", 1, 0, true},
                      OrderCase{"layer beats order", "Item mask", -100, 0, "Default", 100, 0, true},
                      OrderCase{"UI above Item mask", "Item mask", 50, 0, "UI", 0, 0, false},
                      OrderCase{"nearer z wins a tie", "Default", 0, -1, "Default", 0, 2, true},
                      OrderCase{"order beats z", "Default", 0, -5, "Default", 1, 5, false}),
    [](const auto& info) {
        // GoogleTest does not accept spaces in parameter names, so "order beats z" becomes
        // "order_beats_z". The names must also stay distinct after this replacement.
        std::string n = info.param.name;
        // The cast matters because isalnum is undefined for negative char values.
        for (char& ch : n) if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(RenderFixture, UnknownLayerWarnsOnceAndSortsAsDefault) {
    LogCapture log;
    AddSprite(Color::red(), {0, 0}, 1, "NoSuchLayer");
    AddSprite(Color::blue(), {0.5f, 0}, 0, "Default");
    // Red was created first, so it can be on top only if its order 1 is compared with blue's order
    // 0 within the same layer.
    EXPECT_EQ(AtWorld(module_->ReadPixels(), {0.2f, 0.2f}).r, 255);
    // A second frame with the same unknown layer must not add another warning.
    module_->ReadPixels();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    // The layer table is shared state; SetUp resets it, so this extra layer does not reach the
    // next test that uses the fixture.
    SortingLayers::AddBefore("Back", "Default");
    EXPECT_LT(SortingLayers::Order("Back"), SortingLayers::Order("Default"));
}

TEST_F(RenderFixture, TintAndAlphaBlendOverWhatIsBehind) {
    AddSprite(Color::white(), {0, 0}, 0);
    AddSprite({1, 0, 0, 0.5f}, {0, 0}, 1);
    AddSprite({0, 1, 0, 0.5f}, {3, 3}, 1);  // over the black background
    const Image img = module_->ReadPixels();
    const Rgba over = AtWorld(img, {0, 0});
    // Half red over white keeps red at 255, while green and blue fall to 255 * 0.5, about 128. The
    // tolerance of 2 allows for rounding in the blend.
    EXPECT_EQ(over.r, 255);
    EXPECT_NEAR(over.g, 128, 2);
    EXPECT_NEAR(over.b, 128, 2);
    const Rgba alone = AtWorld(img, {3, 3});
    EXPECT_EQ(alone.r, 0);
    EXPECT_NEAR(alone.g, 128, 2);

    // Fade sets every renderer below an object.
    GameObject* group = GameObject::Create("Group");
    auto* child = AddSprite(Color::white(), {-3, -3});
    child->transform()->SetParent(group->transform());
    // The alpha is set on the group, which has no renderer of its own, so the black pixel shows
    // that the call reached the child.
    Fade::SetAlpha(*group, 0);
    EXPECT_EQ(AtWorld(module_->ReadPixels(), {-3, -3}).r, 0);
    Fade::To(*group, 1, 0.5f);
    // The frames must span more than the 0.5 second fade, or alpha would still be short of 1.
    engine_->RunFrames(40);
    EXPECT_FLOAT_EQ(child->color.a, 1);
}

TEST_F(RenderFixture, FlipRotationAndSizeModesPlaceTheRightPixels) {
    const SpriteRef halves = Sprite::FromImage(RedBlueHalves(10), "halves", {0.5f, 0.5f}, 10);
    // The 1-unit picture scaled by 4 covers x from -4.5 to -0.5 with its colour border at -2.5, so
    // the probes at -3.5 and -1.5 sit in the middle of each half. The other quadrants are laid out
    // the same way.
    auto* plain = AddSprite(Color::white(), {-2.5f, 2.5f}, 0, "Default", 4);
    plain->sprite = halves;
    auto* flipped = AddSprite(Color::white(), {2.5f, 2.5f}, 0, "Default", 4);
    flipped->sprite = halves;
    flipped->flipX = true;
    auto* turned = AddSprite(Color::white(), {-2.5f, -2.5f}, 0, "Default", 4);
    turned->sprite = halves;
    // A quarter turn counterclockwise takes the left side to the bottom.
    turned->transform()->SetEulerZ(90);  // red half now at the bottom
    auto* sliced = AddSprite(Color::white(), {2.5f, -2.5f}, 0, "Default", 1);
    sliced->drawMode = SpriteDrawMode::Sliced;
    // At scale 1 the size alone sets the extent: x from 0.5 to 4.5 and y from -3.5 to -1.5. That
    // puts the probe at 4.2 inside and the one at -3.8 just below.
    sliced->size = {4, 2};
    const Image out = module_->ReadPixels();
    EXPECT_EQ(AtWorld(out, {-3.5f, 2.5f}).r, 255);
    EXPECT_EQ(AtWorld(out, {-1.5f, 2.5f}).b, 255);
    EXPECT_EQ(AtWorld(out, {1.5f, 2.5f}).b, 255);
    EXPECT_EQ(AtWorld(out, {3.5f, 2.5f}).r, 255);
    EXPECT_EQ(AtWorld(out, {-2.5f, -3.5f}).r, 255);
    EXPECT_EQ(AtWorld(out, {-2.5f, -1.5f}).b, 255);
    EXPECT_EQ(AtWorld(out, {4.2f, -2.5f}).r, 255);
    EXPECT_EQ(AtWorld(out, {2.5f, -3.8f}).r, 0);
    EXPECT_NEAR(sliced->Bounds().width, 4, 1e-4f);
}

TEST_F(RenderFixture, TiledFillsItsSizeWithoutSeams) {
    auto* sr = AddSprite(Color::white(), {0, 0}, 0, "Default", 1);
    sr->sprite = WhiteSprite(64, 100);  // 0.64-unit tiles: edges fall between pixel centres
    sr->drawMode = SpriteDrawMode::Tiled;
    // 8 / 0.64 = 12.5 tiles, so the area is not a whole number of tiles and a cut one is needed.
    sr->size = {8, 8};
    const Image img = module_->ReadPixels();
    // The area spans pixels 10 to 90; the loop stays one pixel inside so that only seams between
    // tiles can fail it.
    for (int x = 11; x < 89; ++x) EXPECT_EQ(At(img, x, 50).r, 255) << x;
    EXPECT_EQ(AtWorld(img, {4.5f, 0}).r, 0);
}

TEST_F(RenderFixture, ClipRectCutsEverythingBelowIt) {
    GameObject* board = GameObject::Create("Board");
    board->transform()->SetPosition({1, 1, 0});
    auto* clip = board->AddComponent<ClipRect>();
    clip->rect = {-1, -1, 2, 2};  // world 0..2 on both axes
    // 8 units wide, it reaches from -3 to 5 on both axes, so the dark probes outside the clip are
    // dark because of the clip and not because the sprite ends.
    auto* inside = AddSprite(Color::green(), {1, 1}, 0, "Default", 8);
    inside->transform()->SetParent(board->transform());
    AddSprite(Color::red(), {-4, -4}, 0, "Default", 1);  // not under the clip
    Image img = module_->ReadPixels();
    EXPECT_EQ(AtWorld(img, {1, 1}).g, 255);
    EXPECT_EQ(AtWorld(img, {1.9f, 0.1f}).g, 255);
    EXPECT_EQ(AtWorld(img, {2.2f, 1}).g, 0);
    EXPECT_EQ(AtWorld(img, {1, -0.2f}).g, 0);
    EXPECT_EQ(AtWorld(img, {-4, -4}).r, 255);

    // A nested clip intersects; one that leaves nothing hides everything under it.
    GameObject* inner = GameObject::Create("Inner", board->transform());
    // World centre is 1 + 2.5 = 3.5, so this clip covers 2.5 to 4.5 and shares nothing with the
    // outer 0 to 2. The probe at 3.5 would be green if the inner clip replaced the outer one
    // instead of intersecting it.
    inner->transform()->SetLocalPosition({2.5f, 2.5f, 0});
    inner->AddComponent<ClipRect>()->rect = {-1, -1, 2, 2};
    inside->transform()->SetParent(inner->transform());
    img = module_->ReadPixels();
    EXPECT_EQ(AtWorld(img, {1, 1}).g, 0);
    EXPECT_EQ(AtWorld(img, {3.5f, 3.5f}).g, 0);
    EXPECT_EQ(AtWorld(img, {-4, -4}).r, 255);
    // Pushes and pops must balance even when the intersection is empty, or later drawing would
    // inherit a clip.
    EXPECT_EQ(module_->backend()->clipDepth(), 0);
}

TEST_F(RenderFixture, OverlayPassesDrawInOrderAroundTheWorld) {
    AddSprite(Color::red(), {0, 0}, 0, "Default", 4);
    std::vector<int> calls;
    // Registered as 5, -1, 1 so that call order can come only from sorting. Passes below zero run
    // before the sprites, the others after. The lambdas hold calls by reference and may run only
    // while this test body does.
    module_->AddOverlayPass(5, [&](RenderBackend& b) {
        calls.push_back(5);
        b.FillRect({0, 0, 50, 100}, Color::blue());
    });
    const int early = module_->AddOverlayPass(-1, [&](RenderBackend& b) {
        calls.push_back(-1);
        b.FillRect({0, 0, 100, 100}, Color::green());
    });
    module_->AddOverlayPass(1, [&](RenderBackend&) { calls.push_back(1); });
    const Image img = module_->ReadPixels();
    EXPECT_EQ(calls, (std::vector<int>{-1, 1, 5}));
    EXPECT_EQ(At(img, 25, 50).b, 255);  // last pass over the world
    // The red sprite covers pixels 30 to 70 and the blue fill ends at x = 50, so red here means
    // the sprite was drawn after the green pass.
    EXPECT_EQ(At(img, 60, 50).r, 255);  // world over the early pass
    EXPECT_EQ(At(img, 90, 90).g, 255);
    module_->RemoveOverlayPass(early);
    calls.clear();
    module_->ReadPixels();
    EXPECT_EQ(calls, (std::vector<int>{1, 5}));
}

// A sprite thousands of times the screen (a dimming, a backdrop scaled up) draws the part of it on
// screen, mirrored, tinted and clipped like any other, at no cost beyond that part.
TEST_F(RenderFixture, SpritesFarLargerThanTheScreenShowTheirPartOnScreen) {
    const SpriteRef halves = Sprite::FromImage(RedBlueHalves(4), "halves", {0.5f, 0.5f}, 1);
    // 2000 units (20000 pixels) wide, its lower-left quarter over the whole screen.
    auto* backdrop = AddSprite(Color::white(), {600, 600}, 0, "Default", 500);
    backdrop->sprite = halves;
    Image out = module_->ReadPixels();
    EXPECT_EQ(AtWorld(out, {-4.5f, -4.5f}).r, 255);
    // The picture spans x from -400 to 1600 with its colour border at 600, so the whole screen
    // lies in the left, red half; flipping puts blue there instead.
    EXPECT_EQ(AtWorld(out, {4.5f, 4.5f}).r, 255);
    EXPECT_EQ(AtWorld(out, {0, 0}).b, 0);
    backdrop->flipX = true;
    out = module_->ReadPixels();
    EXPECT_EQ(AtWorld(out, {-4.5f, -4.5f}).b, 255);
    EXPECT_EQ(AtWorld(out, {4.5f, 4.5f}).r, 0);

    // A one-coloured dimming as large, at half alpha, clipped to the right half of the screen.
    GameObject* right = GameObject::Create("Right");
    // Right sits at the origin, so this is world x 0 to 5 and y -5 to 5.
    right->AddComponent<ClipRect>()->rect = {0, -5, 5, 10};
    // Covers x from -1300 to 700 and y from -800 to 1200, so without the clip it would darken the
    // left half too.
    auto* dim = AddSprite({0, 0, 0, 0.5f}, {-300, 200}, 1, "Default", 2000);
    dim->transform()->SetParent(right->transform());
    out = module_->ReadPixels();
    EXPECT_EQ(AtWorld(out, {-2.5f, 0}).b, 255);
    // Half-transparent black over blue leaves 255 * 0.5, about 128.
    EXPECT_NEAR(AtWorld(out, {2.5f, 0}).b, 128, 2);
    EXPECT_NEAR(AtWorld(out, {4.9f, 4.9f}).b, 128, 2);
}

TEST_F(RenderFixture, InactiveAndDisabledRenderersAreNotDrawn) {
    auto* a = AddSprite(Color::red(), {-2, 0});
    auto* b = AddSprite(Color::red(), {2, 0});
    a->set_enabled(false);
    b->gameObject()->SetActive(false);
    const Image img = module_->ReadPixels();
    EXPECT_EQ(AtWorld(img, {-2, 0}).r, 0);
    EXPECT_EQ(AtWorld(img, {2, 0}).r, 0);
    // Black pixels alone could also come from invisible drawing; the empty order shows that
    // neither sprite was submitted.
    EXPECT_TRUE(module_->lastDrawOrder().empty());
}

}  // namespace engine::test
