/*
 * Shared base for the tween tests: it owns an engine with a tween module and offers helpers to
 * create objects and step frames.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenModule.h"
#include "platform/tween/Tweens.h"

namespace engine {

class TweenFixture : public ::testing::Test {
protected:
    Engine e;
    // Initialised from e, so it must stay declared after it.
    TweenModule& tw = e.AddModule<TweenModule>();

    Transform& NewObject(const char* name = "Piece") { return *GameObject::Create(name)->transform(); }
    // Frames run (60 fps) until pred holds; -1 if it does not within max.
    int FramesUntil(const std::function<bool()>& pred, int max = 1000) {
        // pred is tested after each frame, so the result is at least 1.
        for (int f = 1; f <= max; ++f) {
            e.Frame(1.0f / 60.0f);
            if (pred()) return f;
        }
        return -1;
    }
};

}  // namespace engine
