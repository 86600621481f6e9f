#pragma once
// An orthographic camera: it looks at its transform's x, y; orthographicSize is half the visible
// height in world units and the width follows the screen's aspect, so a resized window keeps the
// same height of world. Screen points are pixels with y up (0 at the bottom).
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/CameraView.h"

namespace engine {

class Camera : public Cloneable<Camera> {
public:
    float orthographicSize = 5.0f;
    Color backgroundColor{0.10f, 0.12f, 0.20f, 1.0f};

    // The first enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    // Valid for the current frame only.
    static Camera* main();

    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    CameraView View() const;

    // Screen (pixels, y up; z = distance in front of the camera) to world, and back.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Viewport: (0, 0) bottom-left to (1, 1) top-right of the screen.
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // The world rectangle in view.
    Rect VisibleWorldRect() const { return View().VisibleWorld(); }
};

}  // namespace engine
