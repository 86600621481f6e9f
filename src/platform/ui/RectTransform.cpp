/*
 * Computes an element's box from its anchors, pivot and size delta, and keeps the Transform's
 * local position in step with it. Setters follow one pattern: Sync adopts an outside move while
 * the old layout values still hold, the values change, and Write pushes the resulting position to
 * the Transform. Box sizes are not cached but worked out up the parent chain on each request,
 * whereas a position follows a parent's change only at the next Sync or Write.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"

namespace engine {

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return *object.AddComponent<RectTransform>();
}

// Without a parent that has a RectTransform the rectangle is empty, so anchors add nothing: the
// size delta is the whole size and the anchor reference is the parent's origin.
Rect RectTransform::ParentRect() const {
    const Transform* parent = transform() ? transform()->parent() : nullptr;
    if (!parent) return {};
    if (const auto* prt = parent->gameObject().GetComponent<RectTransform>()) return prt->rect();
    return {};
}

Vector2 RectTransform::ParentSize() const {
    const Rect r = ParentRect();
    return {r.width, r.height};
}

Rect RectTransform::rect() const {
    const Vector2 ps = ParentSize();
    // Parent width 400, anchors 0.25 to 0.75 and a size delta of -20 give 200 - 20 = 180; with
    // pivot 0.5 the box runs from -90 to 90.
    const float w = sizeDelta_.x + (anchorMax_.x - anchorMin_.x) * ps.x;
    const float h = sizeDelta_.y + (anchorMax_.y - anchorMin_.y) * ps.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

// The point, in the parent's pivot-based space, from which anchoredPosition_ is measured. Between
// spread anchors it lies at the pivot's fraction of the span.
Vector2 RectTransform::AnchorReference() const {
    const Rect pr = ParentRect();
    const float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    const float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    return {pr.x + ax * pr.width, pr.y + ay * pr.height};
}

void RectTransform::Sync() {
    Transform* t = transform();
    if (!t) return;
    const Vector3 lp = t->localPosition();
    // If only the parent's size changed, the position still equals the last one written, so
    // anchoredPosition_ is kept and Write moves the Transform to the new reference.
    if (!adopted_ || lp.x != lastWritten_.x || lp.y != lastWritten_.y) {
        // First sight, or the Transform was moved from outside: its position is the new truth.
        anchoredPosition_ = Vector2{lp.x, lp.y} - AnchorReference();
        adopted_ = true;
    }
    Write();
}

void RectTransform::Write() {
    Transform* t = transform();
    if (!t) return;
    const Vector3 lp = t->localPosition();
    const Vector2 target = AnchorReference() + anchoredPosition_;
    if (lp.x != target.x || lp.y != target.y) t->SetLocalPosition({target.x, target.y, lp.z});
    // Recorded even when nothing had to move; otherwise the next Sync would take this position for
    // an outside move.
    lastWritten_ = target;
    adopted_ = true;
}

Vector2 RectTransform::anchoredPosition() {
    Sync();
    return anchoredPosition_;
}

Vector2 RectTransform::offsetMin() {
    Sync();
    return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() {
    Sync();
    return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x), anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetAnchorMin(Vector2 v) {
    // Must come before the new anchor is stored: adopting an outside move against the new
    // reference would give a wrong anchoredPosition_.
    Sync();
    anchorMin_ = v;
    Write();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Sync();
    anchorMax_ = v;
    Write();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    Write();
}

void RectTransform::SetPivot(Vector2 v) {
    Sync();
    pivot_ = v;
    Write();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    Sync();
    sizeDelta_ = v;
    Write();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Sync();
    anchoredPosition_ = v;
    Write();
}

void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 d = v - offsetMin();
    sizeDelta_ -= d;
    // Keeps the upper-right corner in place: with d.x = 10 and pivot 0.5 the width shrinks by 10
    // and the pivot moves right by 5, so the right edge stays put.
    anchoredPosition_ += Vector2{d.x * (1 - pivot_.x), d.y * (1 - pivot_.y)};
    Write();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 d = v - offsetMax();
    sizeDelta_ += d;
    // The mirror case: the pivot's share of the growth shifts the position, which holds the
    // lower-left corner.
    anchoredPosition_ += Vector2{d.x * pivot_.x, d.y * pivot_.y};
    Write();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Sync();
    const Vector2 ps = ParentSize();
    if (axis == Axis::Horizontal) {
        // Takes off what the anchors contribute, so rect() returns the requested size: 300 in a
        // parent 400 wide with anchors 0 to 1 stores -100.
        sizeDelta_.x = size - (anchorMax_.x - anchorMin_.x) * ps.x;
    } else {
        sizeDelta_.y = size - (anchorMax_.y - anchorMin_.y) * ps.y;
    }
    Write();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Sync();
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    const bool fromEnd = edge == Edge::Right || edge == Edge::Top;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    if (horizontal) {
        anchorMin_.x = anchorMax_.x = anchor;
        sizeDelta_.x = size;
        // Inset 10, size 100 and pivot 0.5 give 60 from the left edge, or -60 from the right edge.
        // The other axis keeps its anchors and size.
        anchoredPosition_.x = fromEnd ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
    } else {
        anchorMin_.y = anchorMax_.y = anchor;
        sizeDelta_.y = size;
        anchoredPosition_.y = fromEnd ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
    }
    Write();
}

void RectTransform::Stretch(Vector4 insets) {
    Sync();
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    // offsetMin = (left, bottom), offsetMax = (-right, -top)
    sizeDelta_ = {-(insets.x + insets.z), -(insets.y + insets.w)};
    anchoredPosition_ = {insets.x + sizeDelta_.x * pivot_.x, insets.y + sizeDelta_.y * pivot_.y};
    Write();
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
    Sync();
    const Rect r = rect();
    const Transform* t = transform();
    return {t->TransformPoint({r.x, r.y, 0}), t->TransformPoint({r.x, r.yMax(), 0}),
            t->TransformPoint({r.xMax(), r.yMax(), 0}), t->TransformPoint({r.xMax(), r.y, 0})};
}

Rect RectTransform::ScreenRect() {
    Canvas* canvas = Canvas::RootOf(*gameObject());
    if (canvas) canvas->Refresh();
    const std::optional<CanvasSpace> space = canvas ? canvas->Space() : std::nullopt;
    if (!space) return {};
    // Parents first, so a resized parent places this element where it is now.
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        // The climb may start at the nearest parent because Sync uses the ancestors' sizes, not
        // their positions.
        if (auto* prt = t->gameObject().GetComponent<RectTransform>()) prt->Sync();
    }
    const auto corners = GetWorldCorners();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& c : corners) {
        const Vector2 s = space->ToScreen(c);
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) {
    Canvas* canvas = Canvas::RootOf(*gameObject());
    if (canvas) canvas->Refresh();
    const std::optional<CanvasSpace> space = canvas ? canvas->Space() : std::nullopt;
    if (!space) return false;
    Sync();
    const Vector2 w = space->FromScreen(screenPoint);
    // Testing in local space respects rotation, whereas the bounds from ScreenRect would also take
    // in the empty corners around a turned box.
    const Vector3 local = transform()->InverseTransformPoint({w.x, w.y, 0});
    return rect().Contains({local.x, local.y});
}

}  // namespace engine
