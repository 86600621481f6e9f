#pragma once
// A scroll view: its content slides inside the viewport when dragged, keeps gliding after release
// (inertia) and springs back when pulled past an end (elastic), or stops hard there (clamped).
// The viewport cuts its children to its box. Normalised positions run from 0 (bottom / left end
// in view) to 1 (top / right end in view).
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/DragHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEvent.h"

namespace engine {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Cloneable<ScrollRect>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    Handle<RectTransform> content;
    // The visible window; this object's own box when unset.
    Handle<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;       // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    // Raised with the normalised position whenever the content moves.
    UIEvent<Vector2> onValueChanged;

    Vector2 velocity() const { return velocity_; }
    void set_velocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    Vector2 normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void set_normalizedPosition(Vector2 v) {
        set_horizontalNormalizedPosition(v.x);
        set_verticalNormalizedPosition(v.y);
    }
    float verticalNormalizedPosition() { return NormalizedAxis(1); }
    // Values outside 0..1 are clamped unless the movement is unrestricted. Stops the motion.
    void set_verticalNormalizedPosition(float value) { SetNormalizedAxis(1, value); }
    float horizontalNormalizedPosition() { return NormalizedAxis(0); }
    void set_horizontalNormalizedPosition(float value) { SetNormalizedAxis(0, value); }

    RectTransform* viewRect() const;

    void OnInitializePotentialDrag(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    // In the viewport's local space.
    Bounds ViewBounds();
    Bounds ContentBounds(bool expandToView);
    Vector2 CalculateOffset(Vector2 delta);
    float NormalizedAxis(int axis);
    void SetNormalizedAxis(int axis, float value);
    // Converts a step in viewport space to a step of content.anchoredPosition.
    Vector2 ViewToContentParent(Vector2 delta) const;
    bool LocalPointer(Vector2 screen, Vector2& local) const;
    void SetContentPosition(Vector2 anchored);
    void EnsureMask();

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 previousPosition_;
    bool havePrevious_ = false;
};

}  // namespace engine
