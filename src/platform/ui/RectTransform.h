#pragma once
// The layout box of an interface element. It sits beside the object's Transform: the anchors pick
// a region of the parent's rectangle, the pivot is the element's own origin, and the element's
// Transform local position is kept at "anchor reference + anchoredPosition", so the Transform's
// scale and rotation apply about the pivot and TransformPoint gives canvas (or world) points.
// Moving the Transform directly (a tween, SetParent) is picked up as a new anchoredPosition.
#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace engine {

class Canvas;

class RectTransform : public Cloneable<RectTransform> {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    // The object's RectTransform, added when it has none.
    static RectTransform& Of(GameObject& object);
    static RectTransform* Find(const GameObject& object) { return object.GetComponent<RectTransform>(); }

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition();
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin();
    Vector2 offsetMax();

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Size along one axis, whatever the anchors stretch.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Pins the element to one edge of its parent, `inset` from it, `size` long across it.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Fills the parent, with optional insets (left, bottom, right, top).
    void Stretch(Vector4 insets = {});

    // The box in its own space: origin at the pivot.
    Rect rect() const;
    Vector2 size() const { const Rect r = rect(); return {r.width, r.height}; }

    // Corners in the space of the root canvas (screen pixels for an overlay canvas, world units
    // for a world-space one): bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners();
    // Axis-aligned bounds in screen pixels (y up). Empty when no canvas or camera can place it.
    Rect ScreenRect();
    bool ContainsScreenPoint(Vector2 screenPoint);

    // Brings the Transform's local position in line with the layout (adopting an outside move).
    void Sync();

    void Awake() override { Sync(); }

private:
    Vector2 ParentSize() const;
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    void Write();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Vector2 anchoredPosition_{};
    Vector2 lastWritten_{};
    bool adopted_ = false;
};

}  // namespace engine
