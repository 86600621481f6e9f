/*
 * Flattens the transform to a 2D position, z rotation as cosine and sine, and scale for
 * Placement::Apply; without a transform the identity placement is returned.
 */
#include "platform/render/Renderer.h"

#include <cmath>

#include "platform/engine/Transform.h"

namespace engine {

Renderer::Placement Renderer::WorldPlacement() const {
    Placement p;
    if (const Transform* t = transform()) {
        const Vector3 pos = t->position();
        const Vector3 s = t->lossyScale();
        const float a = t->eulerZ() * kDeg2Rad;
        p.position = {pos.x, pos.y};
        p.cos = std::cos(a);
        p.sin = std::sin(a);
        p.scale = {s.x, s.y};
    }
    return p;
}

}  // namespace engine
