/*
 * Feeds raw pointer and key events into InputModule and checks the state that Input reports frame
 * by frame. Push only queues an event; the next Frame turns it into state, so each step pushes
 * first, runs one frame and then reads. Down and up are reported for a single frame, while held
 * lasts from one to the other.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"

using namespace engine;

TEST(Input, PointerAndTouchPhasesFollowTheQueue) {
    Engine engine;
    auto& in = engine.AddModule<InputModule>();
    in.Push(PointerEvent{PointerAction::Down, {100, 200}, 0});
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButton());
    EXPECT_EQ(Input::mousePosition(), (Vector3{100, 200, 0}));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    in.Push(PointerEvent{PointerAction::Move, {110, 190}, 0});
    engine.Frame(1.0f / 60);
    EXPECT_FALSE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButton());
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is the new position minus the last one: 110 - 100 = 10 and 190 - 200 = -10.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, -10}));

    engine.Frame(1.0f / 60);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    in.Push(PointerEvent{PointerAction::Up, {110, 190}, 0});
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_FALSE(Input::GetMouseButton());
    // A lifted touch stays listed for this one frame so its end can be seen; the next frame drops
    // the count to zero.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(Input, KeysDownHeldUp) {
    Engine engine;
    auto& in = engine.AddModule<InputModule>();
    in.Push(KeyEvent{"Escape", true});
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(Input::GetKeyDown("Escape"));
    EXPECT_TRUE(Input::GetKey("Escape"));
    // No event was pushed, so the press is no longer new but the key still counts as held.
    engine.Frame(1.0f / 60);
    EXPECT_FALSE(Input::GetKeyDown("Escape"));
    EXPECT_TRUE(Input::GetKey("Escape"));
    in.Push(KeyEvent{"Escape", false});
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(Input::GetKeyUp("Escape"));
    EXPECT_FALSE(Input::GetKey("Escape"));
}
