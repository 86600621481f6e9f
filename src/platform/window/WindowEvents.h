#pragma once
// What the window reports, already in the engine's terms: positions in screen pixels with y up
// (0 at the bottom row), sizes in drawable pixels, keys by name ("Escape", "Space", "A", "Left").
// The input module fills the callbacks it wants; unset ones are skipped.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Math.h"

namespace engine {

struct MouseButtonEvent {
    Vector2 position;
    int button = 1;         // 1 left, 2 middle, 3 right
    bool down = true;
    int clicks = 1;
    bool fromTouch = false; // synthesised by the system from a finger
};

struct MouseMoveEvent {
    Vector2 position;
    Vector2 delta;          // pixels, y up
    bool leftHeld = false;
    bool fromTouch = false;
};

enum class WindowTouchPhase { Began, Moved, Ended };

struct WindowTouchEvent {
    int64_t fingerId = 0;
    WindowTouchPhase phase = WindowTouchPhase::Began;
    Vector2 position;
    Vector2 delta;
    float pressure = 1;
};

struct WindowKeyEvent {
    std::string key;
    bool down = true;
    bool repeat = false;
};

struct WindowEvents {
    std::function<void()> onQuitRequested;
    std::function<void(int width, int height)> onResized;
    std::function<void(bool focused)> onFocusChanged;
    std::function<void(bool paused)> onPauseChanged;  // minimised or sent to the background
    std::function<void(const MouseButtonEvent&)> onMouseButton;
    std::function<void(const MouseMoveEvent&)> onMouseMove;
    std::function<void(float wheelY)> onMouseWheel;
    std::function<void(const WindowTouchEvent&)> onTouch;
    std::function<void(const WindowKeyEvent&)> onKey;
};

}  // namespace engine
