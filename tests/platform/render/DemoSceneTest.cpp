#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/DemoScene.h"
#include "platform/render/ImageFile.h"
#include "platform/render/RenderModule.h"

namespace engine {

// Draws the demo scene headless at the game's portrait size and writes it where a person can look.
TEST(DemoScene, RendersHeadlessAndWritesScreenshot) {
    Engine e(EngineConfig{.headless = true, .seed = 3});
    auto& module = e.AddModule<RenderModule>(CreateOffscreenBackend(720, 1280));
    BuildRenderDemoScene(module);
    e.RunFrames(1);
    const std::string path = ::testing::TempDir() + "render_demo.png";
    ASSERT_TRUE(module.Screenshot(path));
    if (const char* keep = std::getenv("GF_DEMO_PNG")) { EXPECT_TRUE(module.Screenshot(keep)); }
    auto img = ImageFile::LoadPng(path);
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(img->width, 720);
    EXPECT_EQ(img->height, 1280);
    EXPECT_GT(module.lastDrawOrder().size(), 30u);
}

}  // namespace engine
