/*
 * Turns a screen touch into a world point and asks physics which collider of one named layer is
 * there; the ray's direction is zero, so its length adds no reach.
 */
#include "hero/Touch.h"

#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"

namespace Glintfield::HeroGame {

engine::Vector2 TouchWorld(engine::Vector2 screen) {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return screen;
    const engine::Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 10});
    return {w.x, w.y};
}

engine::RaycastHit2D TouchRay(engine::Vector2 screen, const char* layer) {
    return engine::Physics2D::Raycast(TouchWorld(screen), {0, 0}, 1.0f, engine::LayerMask::GetMask(layer));
}

}  // namespace Glintfield::HeroGame
