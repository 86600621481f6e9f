// The end-of-level spark: its flight time, its bent path, one call on arrival, the burst and the
// clean-up, and where a spark leaving an interface label starts in the world.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "match3/gui/TrailEffect.h"
#include "platform/engine/AllEngine.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"

namespace {

using Glintfield::Scripts::GUI::TrailEffect;
using engine::Vector3;

class TrailEffectTest : public ::testing::Test {
protected:
    // The default step lets plain tests build the fixture without arguments, while a derived
    // fixture can pass its own physics step.
    explicit TrailEffectTest(float step = 0.02f)
        : engine(engine::EngineConfig{.headless = true, .seed = 5, .fixedDeltaTime = step}) {
        engine::Random::InitState(5);
    }
    engine::Engine engine;
};

TEST_F(TrailEffectTest, ArrivesAfterItsFlightAndCallsBackOnce) {
    const Vector3 from{0, 5, 0}, to{2, -3, 0};
    int calls = 0;
    engine::GameObject* spark = TrailEffect::Launch(TrailEffect::kPrefab, from, to, [&] { ++calls; });
    ASSERT_NE(spark, nullptr);
    // The spark destroys itself after lingering, so its end is checked through this handle and not
    // through the raw pointer.
    const engine::Handle<engine::GameObject> handle = spark->handle();
    auto* trail = spark->GetComponent<TrailEffect>();
    ASSERT_NE(trail, nullptr);
    ASSERT_TRUE(trail->explosion.get());
    EXPECT_FALSE(trail->explosion->activeSelf());

    const float start = engine::Time::fixedTime();
    Vector3 last = spark->transform()->position();
    float lastStep = start;
    ASSERT_TRUE(engine.RunUntil([&] {
        // It moves with the physics steps and never between them.
        const Vector3 now = handle->transform()->position();
        // An unchanged fixed time means no physics step ran since the last look, so the position
        // must be exactly equal, not just near.
        if (engine::Time::fixedTime() == lastStep) { EXPECT_EQ(now, last); }
        last = now;
        lastStep = engine::Time::fixedTime();
        return calls > 0;
    }, 2.0f));
    const float flight = engine::Time::fixedTime() - start;
    EXPECT_GE(flight, TrailEffect::kFlightSeconds - 1e-4f);
    // Arrival is noticed on a physics step, so the flight may run over by up to one step, 0.02 s
    // here. The extra 1e-4 absorbs float rounding.
    EXPECT_LE(flight, TrailEffect::kFlightSeconds + engine::Time::fixedDeltaTime() + 1e-4f);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(spark->transform()->position().x, to.x, 1e-4f);
    EXPECT_NEAR(spark->transform()->position().y, to.y, 1e-4f);
    EXPECT_TRUE(trail->explosion->activeInHierarchy());

    // The burst plays out; the object goes 5 s after the arrival.
    const float arrived = engine::Time::time();
    // Stops 0.1 s short of the linger time to prove the object is still there. The 12 frames that
    // follow, about 0.2 s, carry it past the end.
    engine.RunUntil([&] { return engine::Time::time() - arrived > TrailEffect::kLingerSeconds - 0.1f; }, 6.0f);
    EXPECT_TRUE(handle.alive());
    engine.RunFrames(12);
    EXPECT_FALSE(handle.alive());
    EXPECT_EQ(calls, 1);
}

// A failed launch never calls back, even after 60 frames, so code that waits for the arrival has
// to check the returned pointer.
TEST_F(TrailEffectTest, UnknownTemplateGivesNoSpark) {
    int calls = 0;
    EXPECT_EQ(TrailEffect::Launch("Prefabs/Effects/Nothing", {}, {1, 1, 0}, [&] { ++calls; }), nullptr);
    engine.RunFrames(60);
    EXPECT_EQ(calls, 0);
}

TEST_F(TrailEffectTest, BendsStayWithinTheirRange) {
    std::set<float> seen;
    for (int i = 0; i < 300; ++i) {
        engine::GameObject* spark = TrailEffect::Launch(TrailEffect::kPrefab, {}, {1, 1, 0}, [] {});
        ASSERT_NE(spark, nullptr);
        const engine::Vector2 bend = spark->GetComponent<TrailEffect>()->bend();
        for (float b : {bend.x, bend.y}) {
            // The range is half open: the lower bound may be drawn, the upper one may not.
            EXPECT_GE(b, -TrailEffect::kMaxBend);
            EXPECT_LT(b, TrailEffect::kMaxBend);
            seen.insert(b);
        }
        // Destroyed before a frame runs, so the 300 sparks never fly or pile up.
        engine::Destroy(spark);
    }
    // 300 sparks with two bends each give 600 draws. Over 500 distinct values leaves room for
    // chance repeats, yet one bend shared by both curves would give at most 300 and fail.
    EXPECT_GT(seen.size(), 500u);  // drawn anew for each curve of each spark
}

// Uses a step that lands exactly on the bend's time. With the default 0.02 s, steps fall at 0.24 s
// and 0.26 s, and the spark could not be read at 0.25 s.
class TrailPathTest : public TrailEffectTest {
protected:
    TrailPathTest() : TrailEffectTest(0.025f) {}
};

TEST_F(TrailPathTest, PassesTheBentMiddleHalfWay) {
    const Vector3 from{-1, 4, 0}, to{3, -2, 0};
    engine::GameObject* spark = TrailEffect::Launch(TrailEffect::kPrefab, from, to, [] {});
    ASSERT_NE(spark, nullptr);
    const engine::Vector2 bend = spark->GetComponent<TrailEffect>()->bend();
    // Ten steps of 0.025 s are the bend's time.
    const float start = engine::Time::fixedTime();
    // The tolerance accepts the tenth step even if the summed time comes out slightly low;
    // otherwise an eleventh step would move the spark past the middle.
    ASSERT_TRUE(engine.RunUntil([&] { return engine::Time::fixedTime() - start >= TrailEffect::kBendAt - 1e-4f; }, 1.0f));
    // The midpoint of the two ends is (1, 1), so the spark should stand at 1 plus the bend on each
    // axis.
    EXPECT_NEAR(spark->transform()->position().x, (from.x + to.x) / 2 + bend.x, 1e-3f);
    EXPECT_NEAR(spark->transform()->position().y, (from.y + to.y) / 2 + bend.y, 1e-3f);
}

TEST_F(TrailEffectTest, InterfaceLabelStartsWhereTheCameraSeesIt) {
    engine::Screen::SetSize(720, 1280);
    engine::GameObject* camObject = engine::GameObject::Create("Main Camera");
    camObject->set_tag("MainCamera");
    camObject->transform()->SetPosition({3, 4, -10});
    // The orthographic size is half the view height: 12.8 units over 1280 pixels.
    camObject->AddComponent<engine::Camera>()->orthographicSize = 6.4f;  // 100 pixels a unit

    engine::Canvas* canvas = engine::UIBuilder::CreateCanvas("Hud");
    // The offset of (-250, 450) pixels from the centre is (-2.5, 4.5) units; added to the camera
    // at (3, 4), it gives (0.5, 8.5).
    engine::Text* label = engine::UIBuilder::CreateText(canvas->transform(), "Limit", "25", 48, {150, 60}, {-250, 450});
    const Vector3 p = TrailEffect::StartPointOf(*label->gameObject());
    EXPECT_NEAR(p.x, 3 - 2.5f, 1e-3f);
    EXPECT_NEAR(p.y, 4 + 4.5f, 1e-3f);
    // The depth is the board's 0, not the camera's -10.
    EXPECT_EQ(p.z, 0);

    // A world object starts at its own position.
    engine::GameObject* piece = engine::GameObject::Create("Piece");
    piece->transform()->SetPosition({1, 2, 0});
    EXPECT_EQ(TrailEffect::StartPointOf(*piece), Vector3(1, 2, 0));
}

}  // namespace
