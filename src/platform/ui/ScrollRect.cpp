/*
 * Scrolls a content element under a view by drag, inertia and spring-back. A drag records the
 * starting pointer and content positions, and each drag event places the content relative to them;
 * LateUpdate measures the velocity meanwhile and, after release, uses it to coast or spring back.
 * CalculateOffset is the shared test of how far the content has left the view. LateUpdate also
 * compares the content's position with the last one it saw, so moves made elsewhere raise
 * onValueChanged too.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask2D.h"

namespace engine {
namespace {

float Axis(Vector2 v, int a) { return a == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int a, float value) { (a == 0 ? v.x : v.y) = value; }

// Damps an overshoot so that it approaches viewSize without passing it, keeping its sign: 100 past
// the end of a 550 view gives (1 - 1 / 1.1) * 550 = 50.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring step, where e approximates exp(-x). The caller must hand the same
// velocity back on the next frame for the motion to stay smooth.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or passed the target from the side it started on; the value snaps
    // to the target and the velocity becomes zero.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
}

void ScrollRect::EnsureMask() {
    RectTransform* v = viewRect();
    if (v && !v->gameObject()->GetComponent<RectMask2D>()) v->gameObject()->AddComponent<RectMask2D>();
}

void ScrollRect::Start() { EnsureMask(); }

void ScrollRect::OnDisable() {
    // Drag events that still arrive are then ignored until a new drag begins, and no old speed
    // resumes on re-enabling.
    dragging_ = false;
    velocity_ = {};
}

ScrollRect::Bounds ScrollRect::ViewBounds() {
    RectTransform* v = viewRect();
    if (!v) return {};
    v->Sync();
    const Rect r = v->rect();
    return {{r.x, r.y}, {r.xMax(), r.yMax()}};
}

ScrollRect::Bounds ScrollRect::ContentBounds(bool expandToView) {
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (!c || !v) return {};
    c->Sync();
    const auto corners = c->GetWorldCorners();
    Bounds b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
             {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    for (const Vector3& w : corners) {
        // Going through the view's local space makes the content comparable with ViewBounds even
        // when it is scaled or rotated.
        const Vector3 p = v->transform()->InverseTransformPoint(w);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    if (!expandToView) return b;
    // Content smaller than the view behaves as if view-sized, resting at its pivot's side.
    const Bounds view = ViewBounds();
    for (int a = 0; a < 2; ++a) {
        const float excess = Axis(view.size(), a) - Axis(b.size(), a);
        if (excess <= 0) continue;
        const float pivot = Axis(c->pivot(), a);
        // A view 500 high with content 300 high and pivot y 1 has an excess of 200: the bottom
        // drops by 200 and the top stays.
        SetAxis(b.min, a, Axis(b.min, a) - excess * pivot);
        SetAxis(b.max, a, Axis(b.max, a) + excess * (1 - pivot));
    }
    return b;
}

// Returns the correction, in view space, that brings the content back over the view after a move
// by delta, or zero if none is needed. View 0 to 100, content -50 to 150 and delta 80 put the left
// edge at 30, so the correction is -30.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    const Bounds view = ViewBounds();
    const Bounds cb = ContentBounds(true);
    const Vector2 min = cb.min + delta, max = cb.max + delta;
    if (horizontal) {
        if (min.x > view.min.x) offset.x = view.min.x - min.x;
        else if (max.x < view.max.x) offset.x = view.max.x - max.x;
    }
    if (vertical) {
        if (max.y < view.max.y) offset.y = view.max.y - max.y;
        else if (min.y > view.min.y) offset.y = view.min.y - min.y;
    }
    return offset;
}

Vector2 ScrollRect::ViewToContentParent(Vector2 d) const {
    const RectTransform* c = content.get();
    const RectTransform* v = viewRect();
    if (!c || !v) return d;
    const Transform* parent = c->transform()->parent();
    if (parent == v->transform()) return d;
    // Subtracting two transformed points cancels the translation, leaving a pure step with scale
    // and rotation applied.
    const Vector3 a = v->transform()->TransformPoint({0, 0, 0});
    const Vector3 b = v->transform()->TransformPoint({d.x, d.y, 0});
    if (!parent) return {b.x - a.x, b.y - a.y};
    const Vector3 pa = parent->InverseTransformPoint(a), pb = parent->InverseTransformPoint(b);
    return {pb.x - pa.x, pb.y - pa.y};
}

float ScrollRect::NormalizedAxis(int a) {
    if (!content.get() || !viewRect()) return 0;
    const Bounds view = ViewBounds();
    const Bounds cb = ContentBounds(false);
    const float hidden = Axis(cb.size(), a) - Axis(view.size(), a);
    // With nothing hidden there is no range to divide by, so the answer is one end or the other.
    if (hidden <= 0) return Axis(view.min, a) > Axis(cb.min, a) ? 1.0f : 0.0f;
    // View 0 to 100 over content -50 to 150 hides 100, so the result is 50 / 100 = 0.5.
    return (Axis(view.min, a) - Axis(cb.min, a)) / hidden;
}

void ScrollRect::SetNormalizedAxis(int a, float value) {
    RectTransform* c = content.get();
    if (!c || !viewRect()) return;
    // Otherwise leftover inertia would carry the content away from the requested place.
    SetAxis(velocity_, a, 0);
    if (movementType != MovementType::Unrestricted) value = Mathf::Clamp01(value);
    const Bounds view = ViewBounds();
    const Bounds cb = ContentBounds(false);
    const float hidden = Axis(cb.size(), a) - Axis(view.size(), a);
    if (hidden <= 0) return;  // everything is in view: nothing to scroll
    // Inverse of NormalizedAxis: with the view starting at 0, 200 hidden and value 0.25, the
    // content must start at -50.
    const float wantMin = Axis(view.min, a) - value * hidden;
    Vector2 step;
    SetAxis(step, a, wantMin - Axis(cb.min, a));
    SetContentPosition(c->anchoredPosition() + ViewToContentParent(step));
}

void ScrollRect::SetContentPosition(Vector2 anchored) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vector2 now = c->anchoredPosition();
    // A locked axis keeps its current position whatever the caller computed.
    if (!horizontal) anchored.x = now.x;
    if (!vertical) anchored.y = now.y;
    if (anchored != now) c->SetAnchoredPosition(anchored);
}

bool ScrollRect::LocalPointer(Vector2 screen, Vector2& local) const {
    const RectTransform* v = viewRect();
    const Canvas* canvas = gameObject() ? Canvas::RootOf(*gameObject()) : nullptr;
    const std::optional<CanvasSpace> space = canvas ? canvas->Space() : std::nullopt;
    if (!v || !space) return false;
    const Vector2 w = space->FromScreen(screen);
    const Vector3 p = v->transform()->InverseTransformPoint({w.x, w.y, 0});
    local = {p.x, p.y};
    return true;
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (!isActiveAndEnabled() || !content.get()) return;
    // If the pointer can't be placed, dragging_ stays false and the following OnDrag calls do
    // nothing.
    if (!LocalPointer(e.position, pointerStart_)) return;
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* c = content.get();
    if (!dragging_ || !c || !isActiveAndEnabled()) return;
    Vector2 local;
    if (!LocalPointer(e.position, local)) return;
    // Measured from the start of the drag, not from the last event, so the damping below doesn't
    // build up.
    Vector2 pos = contentStart_ + ViewToContentParent(local - pointerStart_);
    // Past an end the content follows the finger less and less.
    const Vector2 offset = CalculateOffset(pos - c->anchoredPosition());
    pos += offset;
    if (movementType == MovementType::Elastic) {
        const Bounds view = ViewBounds();
        // The full correction was just applied, and this gives part of the overshoot back: with a
        // 550 view, content pulled 100 too far ends up 50 past the end.
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, view.size().x);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, view.size().y);
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    // Repeated here so that a viewport assigned after Start gets its mask as well.
    EnsureMask();
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset({});
    if (!dragging_ && dt > 0 && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 pos = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if ((a == 0 && !horizontal) || (a == 1 && !vertical)) {
                SetAxis(velocity_, a, 0);
                continue;
            }
            float v = Axis(velocity_, a);
            if (movementType == MovementType::Elastic && Axis(offset, a) != 0) {
                const float p = Axis(pos, a);
                // The offset is in view space while pos is in the content parent's space, hence
                // the conversion before it is used as the spring's target.
                SetAxis(pos, a, SmoothDamp(p, p + Axis(ViewToContentParent(offset), a), v, elasticity, dt));
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // Raising the rate to dt makes the decay independent of frame length: at rate
                // 0.25, one step of 0.5 s or two of 0.25 s both halve the speed.
                v *= std::pow(decelerationRate, dt);
                // The decay alone would only creep towards zero; the cutoff ends the motion.
                if (std::fabs(v) < 1) v = 0;
                SetAxis(pos, a, Axis(pos, a) + v * dt);
            } else {
                v = 0;
            }
            SetAxis(velocity_, a, v);
        }
        // Clamped content is corrected before the position is written, so a coasting step can't
        // show it past an end.
        if (movementType == MovementType::Clamped) pos += ViewToContentParent(CalculateOffset(pos - c->anchoredPosition()));
        SetContentPosition(pos);
    }
    const Vector2 now = c->anchoredPosition();
    // Without a previous position the first frame would measure a false jump as speed.
    if (dragging_ && inertia && dt > 0 && havePrevious_) {
        const Vector2 v = (now - previousPosition_) / dt;
        // Smooths jitter in the finger's speed: a 0.02 s frame takes 20% of the new value, and
        // frames of 0.1 s or more take all of it.
        velocity_ = Vector2::Lerp(velocity_, v, std::min(1.0f, dt * 10));
    }
    if (!havePrevious_ || now != previousPosition_) {
        // The first pass only records the position, so listeners hear nothing until the content
        // moves.
        if (havePrevious_) onValueChanged.Invoke(normalizedPosition());
        previousPosition_ = now;
        havePrevious_ = true;
    }
}

}  // namespace engine
