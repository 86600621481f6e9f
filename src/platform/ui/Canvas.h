#pragma once
// The root of a tree of interface elements. A screen-space overlay canvas covers the output and
// is laid out at its reference resolution, scaled to fit the real one, so an interface authored
// at 720 x 1280 keeps its proportions in any window; its elements' Transform positions are then
// screen pixels. A world-space canvas is placed by its Transform in world units and drawn through
// the main camera. Canvases draw after the world, in sortingOrder (world-space ones first), and a
// canvas's children draw in hierarchy order, later siblings on top.
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/render/CameraView.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
// How the reference resolution is fitted to the screen.
enum class ScreenMatchMode {
    MatchWidthOrHeight,  // blend of width and height by matchWidthOrHeight (0 = width, 1 = height)
    Expand,              // the whole reference area stays visible
    Shrink,              // the reference area covers the whole screen
};

// Mapping between a canvas's space and screen pixels.
struct CanvasSpace {
    bool world = false;
    CameraView view;
    Vector2 ToScreen(Vector3 p) const { return world ? view.WorldToScreen({p.x, p.y}) : Vector2{p.x, p.y}; }
    Vector2 FromScreen(Vector2 s) const { return world ? view.ScreenToWorld(s) : s; }
    float pixelsPerUnit() const { return world ? view.pixelsPerUnit : 1.0f; }
};

class Canvas : public Cloneable<Canvas> {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    // A canvas inside another draws on its own at its sortingOrder when set; otherwise it is part
    // of the enclosing canvas.
    bool overrideSorting = false;

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{720, 1280};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0.5f;
    float constantScaleFactor = 1.0f;  // ConstantPixelSize

    // The topmost canvas above (or on) the object; null outside any canvas.
    static Canvas* RootOf(const GameObject& object);
    // The canvas that draws the object: the nearest one that draws on its own.
    static Canvas* DrawingCanvasOf(const GameObject& object);

    bool isRootCanvas() const;
    // Draws as its own batch (a root canvas, or a nested one with overrideSorting).
    bool drawsOnItsOwn() const { return isRootCanvas() || overrideSorting; }
    Canvas* rootCanvas() const;
    // Canvas units to screen pixels (overlay) as last laid out.
    float scaleFactor() const { return scaleFactor_; }
    static float ScaleFactorFor(Vector2 screen, Vector2 reference, ScreenMatchMode mode, float match);

    // Lays a root overlay canvas over a screen of that size (Screen's size without arguments).
    void Refresh(int screenWidth, int screenHeight);
    void Refresh();
    // Null for a world-space canvas when there is no camera.
    std::optional<CanvasSpace> Space() const;
    RenderMode effectiveRenderMode() const;

    void Awake() override;

private:
    float scaleFactor_ = 1.0f;
};

}  // namespace engine
