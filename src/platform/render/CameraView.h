#pragma once
// The mapping from world units to screen pixels (y up) that one camera gives for one frame.
#include "platform/engine/Math.h"

namespace engine {

struct CameraView {
    Vector2 center;              // world point at the middle of the screen
    float pixelsPerUnit = 128;   // screen height / (2 * orthographic size)
    int width = 720;
    int height = 1280;

    Vector2 WorldToScreen(Vector2 w) const {
        return {(w.x - center.x) * pixelsPerUnit + width * 0.5f, (w.y - center.y) * pixelsPerUnit + height * 0.5f};
    }
    Vector2 ScreenToWorld(Vector2 s) const {
        return {(s.x - width * 0.5f) / pixelsPerUnit + center.x, (s.y - height * 0.5f) / pixelsPerUnit + center.y};
    }
    Rect WorldRectToScreen(Rect r) const {
        const Vector2 a = WorldToScreen({r.x, r.y});
        return {a.x, a.y, r.width * pixelsPerUnit, r.height * pixelsPerUnit};
    }
    // The world rectangle the screen shows.
    Rect VisibleWorld() const {
        const Vector2 a = ScreenToWorld({0, 0});
        return {a.x, a.y, width / pixelsPerUnit, height / pixelsPerUnit};
    }
};

}  // namespace engine
