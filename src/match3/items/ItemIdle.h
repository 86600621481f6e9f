#pragma once
// Idle breathing of a piece at rest: its picture gets a little narrower and taller and back, at
// a speed of its own, so a still board looks alive. Falling, dragged or dying pieces stand still.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Glintfield::Scripts::Items {

class Item;

class ItemIdle : public engine::Component {
public:
    static constexpr float kDepth = 0.05f;
    static constexpr float kMinSpeed = 0.02f;
    static constexpr float kMaxSpeed = 0.07f;

    // The picture's scale at rest (set by the template).
    engine::Vector2 restScale{1, 1};

    // Starts a new breath from rest at a random speed in [kMinSpeed, kMaxSpeed) per second.
    void Begin();
    float speed() const { return speed_; }
    float depth() const { return depth_; }

    void FixedUpdate() override;

private:
    void Apply(const Item* item);
    float speed_ = kMinSpeed;
    float depth_ = 0;
    float sign_ = 1;
};

}  // namespace Glintfield::Scripts::Items
