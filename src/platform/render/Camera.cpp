/*
 * Picks the camera in use and converts between world, screen and viewport points. The conversions
 * go through View(), which takes a fresh snapshot of position, screen size and scale, so a moved
 * camera or resized window counts at the next call. The viewport methods only scale x and y around
 * the screen ones.
 */
#include "platform/render/Camera.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/render/Screen.h"

namespace engine {

Camera* Camera::main() {
    Engine* e = Engine::TryCurrent();
    if (!e) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : e->FindObjectsOfType<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        // Remembered as the fallback while the search for a tagged camera goes on.
        if (!first) first = c;
    }
    return first;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

CameraView Camera::View() const {
    CameraView v;
    if (const Transform* t = transform()) {
        const Vector3 p = t->position();
        v.center = {p.x, p.y};
    }
    v.width = pixelWidth();
    v.height = pixelHeight();
    // The floor keeps the division below finite for a zero or negative size. Size 5 on a 1280 px
    // screen gives 128 px per unit.
    const float size = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
    v.pixelsPerUnit = static_cast<float>(v.height) / (2.0f * size);
    return v;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector2 w = View().ScreenToWorld({screen.x, screen.y});
    // Depth counts from the camera: with the camera at z = -10, a screen z of 10 lands on world z
    // = 0.
    const float camZ = transform() ? transform()->position().z : 0.0f;
    return {w.x, w.y, camZ + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector2 s = View().WorldToScreen({world.x, world.y});
    const float camZ = transform() ? transform()->position().z : 0.0f;
    return {s.x, s.y, world.z - camZ};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    return ScreenToWorldPoint({vp.x * pixelWidth(), vp.y * pixelHeight(), vp.z});
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 s = WorldToScreenPoint(world);
    return {s.x / pixelWidth(), s.y / pixelHeight(), s.z};
}

}  // namespace engine
