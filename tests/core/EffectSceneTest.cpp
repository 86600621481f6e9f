/*
 * Checks that an object with EffectScene switches to the registered "game" scene within one frame,
 * and that the scene is built just once.
 */
#include <gtest/gtest.h>

#include "core/EffectScene.h"
#include "platform/engine/AllEngine.h"

namespace {

TEST(EffectScene, SendsThePlayerToTheMatch3SceneWhenItStarts) {
    engine::Engine engine;
    int built = 0;
    engine.RegisterScene("game", [&built] { ++built; });
    engine::GameObject::Create("Effect")->AddComponent<Glintfield::Scripts::Core::EffectScene>();
    engine.Frame(1.0f / 60);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(engine.activeSceneName(), "game");
}

}  // namespace
