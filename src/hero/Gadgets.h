#pragma once
// The tap gadgets of a hero level: the rope (a tap cuts it and drops what it holds), the sliding
// pad (a tap slides its box to the other marker) and the spinner (turns by itself).
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/physics/RaycastHit2D.h"

namespace Glintfield::HeroGame {

class Rope : public engine::Cloneable<Rope> {
public:
    void Update() override;
};

class MoveablePad : public engine::Cloneable<MoveablePad> {
public:
    engine::Handle<engine::Transform> boxZone, leftPoint, rightPoint, centerPoint;
    bool isMoving = false;
    bool isVertical = false;
    engine::RaycastHit2D hit;

    void Start() override;
    void Update() override;
    engine::Routine MoveObject(engine::Transform* target, engine::Vector3 startPos, engine::Vector3 endPos, float time);
};

class Rotate : public engine::Cloneable<Rotate> {
public:
    float degreesPerSecond = 100;
    void Start() override;
    void FixedUpdate() override;

private:
    float angle_ = 0;
};

}  // namespace Glintfield::HeroGame
