/*
 * Runs the engine demo scene headless for four seconds of game time, then checks where its bodies
 * came to rest and which colours the renderer produced. The scene is loaded directly, so none of
 * the start-up flow runs.
 */
#include <gtest/gtest.h>

#include "platform/engine/AllEngine.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderModule.h"
#include "scenes/EngineDemoScene.h"
#include "scenes/GameHost.h"

using namespace Glintfield::Scenes;

TEST(EngineDemo, BodiesSettleInTheBoxAndTheFrameDraws) {
    HostConfig c;
    c.options.headless = true;
    c.options.seed = 5;
    c.memoryStore = true;
    GameHost host(c);
    host.engine().LoadSceneNow(kEngineDemoScene);
    host.driver().RunUntil([] { return engine::Time::time() >= 4.0f; }, 5);
    const auto bodies = host.engine().FindObjectsOfType<engine::Rigidbody2D>();
    ASSERT_EQ(bodies.size(), static_cast<size_t>(kEngineDemoBodies));
    for (const auto* b : bodies) {
        const engine::Vector3 p = b->transform()->position();
        ASSERT_GT(p.x, -3.0f);
        ASSERT_LT(p.x, 3.0f);
        ASSERT_GT(p.y, -4.3f);  // on the floor, not through it
        ASSERT_LT(p.y, 0.0f);   // fallen in
    }
    const engine::Image shot = host.engine().GetModule<engine::RenderModule>()->ReadPixels();
    ASSERT_EQ(shot.width, 720);
    ASSERT_EQ(shot.height, 1280);
    // The title panel is drawn over the dark background near the top.
    const uint8_t* panel = shot.pixel(360, 140);
    // The three channels add up to at most 765, so a sum above 400 needs an average over 133 each,
    // far brighter than a dark background.
    EXPECT_GT(panel[0] + panel[1] + panel[2], 400);
}
