#pragma once
// The map's camera: one touch (or the mouse) drags it, a released drag glides and slows down, and
// it never shows past the map's edges.
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace engine {
class Camera;
}

namespace Glintfield::Scripts::MapScripts {

class MapCamera : public engine::Component {
public:
    engine::Handle<engine::Camera> Camera;
    // The map's rectangle in world units.
    engine::Rect Bounds;

    void Update() override;
    void SetPosition(engine::Vector2 position);
    void MoveCamera(engine::Vector2 prev, engine::Vector2 cur);
    engine::Vector2 ApplyBounds(engine::Vector2 position) const;

    // The current touch has moved the map (a release then is no tap on a point).
    bool DraggedThisTouch() const { return dragged_ > kTapSlop; }
    engine::Vector2 deltaV() const { return deltaV_; }
    bool touched() const { return touched_; }

private:
    static constexpr float kTapSlop = 12.0f;  // screen pixels
    engine::Vector2 _prevPosition;
    engine::Vector2 firstV;
    engine::Vector2 deltaV_;
    float currentTime = 0;
    float speed = 0;
    bool touched_ = false;
    float dragged_ = 0;
};

}  // namespace Glintfield::Scripts::MapScripts
