/*
 * Puts one image on a canvas, gives it an animator with a one-second clip that does not loop, and
 * reads the image's alpha back after stepping the engine.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/engine/AllEngine.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIImage.h"

// An animation fades an interface image the way it fades a sprite.
TEST(InterfaceAnimation, ColourTrackDrivesAnImage) {
    engine::Engine e;
    engine::Canvas* canvas = engine::UIBuilder::CreateCanvas();
    engine::UIImage* image = engine::UIBuilder::CreateImage(canvas->transform(), "Panel", nullptr, {100, 100});
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddClip(engine::AnimationClip("Fade", 1.0f, false).Linear("", engine::AnimatedProperty::ColorA, {{0, 1}, {1, 0}}));
    controller->AddState("Fade");
    auto* animator = image->gameObject()->AddComponent<engine::Animator>();
    animator->SetController(controller);
    // Thirty frames reach the middle of the clip, so 1 to 0 reads 0.5; forty more pass its end,
    // where the last key holds.
    e.RunFrames(30);
    EXPECT_NEAR(image->color.a, 0.5f, 0.05f);
    e.RunFrames(40);
    EXPECT_NEAR(image->color.a, 0.0f, 1e-4f);
}
