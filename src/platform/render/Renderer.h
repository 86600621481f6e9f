#pragma once
// Base of everything the world pass draws. Drawing order: sorting layer, then sortingOrder, then
// z (larger z is farther away and drawn first), then creation order.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/CameraView.h"

namespace engine {

class RenderBackend;

class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // Draws in screen pixels through the camera view.
    virtual void Draw(RenderBackend& backend, const CameraView& view) = 0;

    // Opacity, for fades. Renderers without a colour keep 1.
    virtual float GetAlpha() const { return 1.0f; }
    virtual void SetAlpha(float alpha) {}

    // World placement shared by the renderers: p = position + rotate(scale * local).
    struct Placement {
        Vector2 position;
        float cos = 1, sin = 0;
        Vector2 scale{1, 1};
        Vector2 Apply(Vector2 local) const {
            const Vector2 s{local.x * scale.x, local.y * scale.y};
            return {position.x + s.x * cos - s.y * sin, position.y + s.x * sin + s.y * cos};
        }
    };
    Placement WorldPlacement() const;
};

}  // namespace engine
