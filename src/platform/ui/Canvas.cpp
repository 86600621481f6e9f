#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace engine {

Canvas* Canvas::RootOf(const GameObject& object) {
    Canvas* root = nullptr;
    for (const Transform* t = object.transform(); t; t = t->parent()) {
        if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
    }
    return root;
}

Canvas* Canvas::DrawingCanvasOf(const GameObject& object) {
    for (const Transform* t = object.transform(); t; t = t->parent()) {
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->drawsOnItsOwn()) return c;
    }
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    const Transform* t = transform();
    for (const Transform* p = t ? t->parent() : nullptr; p; p = p->parent()) {
        if (p->gameObject().GetComponent<Canvas>()) return false;
    }
    return true;
}

Canvas* Canvas::rootCanvas() const { return gameObject() ? RootOf(*gameObject()) : nullptr; }

RenderMode Canvas::effectiveRenderMode() const {
    const Canvas* root = rootCanvas();
    return root ? root->renderMode : renderMode;
}

float Canvas::ScaleFactorFor(Vector2 screen, Vector2 reference, ScreenMatchMode mode, float match) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    const float sx = screen.x / reference.x;
    const float sy = screen.y / reference.y;
    switch (mode) {
        case ScreenMatchMode::Expand: return std::min(sx, sy);
        case ScreenMatchMode::Shrink: return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            const float m = Mathf::Clamp01(match);
            return std::exp2(std::log2(sx) * (1 - m) + std::log2(sy) * m);
        }
    }
}

void Canvas::Awake() { RectTransform::Of(*gameObject()); }

void Canvas::Refresh() { Refresh(Screen::width(), Screen::height()); }

void Canvas::Refresh(int screenWidth, int screenHeight) {
    if (!isRootCanvas() || renderMode != RenderMode::ScreenSpaceOverlay || !gameObject()) return;
    const Vector2 screen{static_cast<float>(std::max(1, screenWidth)), static_cast<float>(std::max(1, screenHeight))};
    scaleFactor_ = scaleMode == ScaleMode::ConstantPixelSize
                       ? std::max(1e-4f, constantScaleFactor)
                       : ScaleFactorFor(screen, referenceResolution, screenMatchMode, matchWidthOrHeight);
    Transform* t = transform();
    RectTransform& rt = RectTransform::Of(*gameObject());
    const Vector2 size = screen / scaleFactor_;
    if (rt.anchorMin() != Vector2{0, 0} || rt.anchorMax() != Vector2{0, 0}) rt.SetAnchors({0, 0}, {0, 0});
    if (rt.pivot() != Vector2{0.5f, 0.5f}) rt.SetPivot({0.5f, 0.5f});
    if (rt.sizeDelta() != size) rt.SetSizeDelta(size);
    const Vector3 p = t->position();
    if (p.x != screen.x * 0.5f || p.y != screen.y * 0.5f || p.z != 0) t->SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
    const Vector3 s = t->localScale();
    if (s.x != scaleFactor_ || s.y != scaleFactor_) t->SetLocalScale({scaleFactor_, scaleFactor_, 1});
    rt.Sync();
}

std::optional<CanvasSpace> Canvas::Space() const {
    if (effectiveRenderMode() == RenderMode::ScreenSpaceOverlay) return CanvasSpace{};
    const Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    return CanvasSpace{true, cam->View()};
}

}  // namespace engine
