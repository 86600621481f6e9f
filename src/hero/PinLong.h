#pragma once
// A pull pin: a swipe on it in its outward direction pulls it out of the puzzle, unless another
// pin lies right in front of its leading end; a swipe the other way (or a blocked pull) makes it
// shake. Layout below the pin: "Path" with "To" and "From" (From -> To is the way out) and "Box"
// with "Edge" (the leading end).
#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Services.h"
#include "platform/physics/RaycastHit2D.h"

namespace Glintfield::HeroGame {

class PinLong : public engine::Cloneable<PinLong> {
public:
    static constexpr float MAX_SWIPE_TIME = 0.5f;
    static constexpr float MIN_SWIPE_DISTANCE = 0.17f;
    // The last recognised swipe, shared by every pin.
    static inline engine::GameValue<bool> swipedRight{false}, swipedLeft{false}, swipedUp{false}, swipedDown{false};
    static void ClearSwipes() { swipedRight = swipedLeft = swipedUp = swipedDown = false; }

    engine::Handle<engine::Transform> _to, _from, _edge;
    float speed = 10;
    engine::Vector2 startPos;
    float startTime = 0;
    std::array<engine::Vector3, 2> waypoints{};
    int current = 0;
    float WPradius = 1;
    engine::RaycastHit2D hit;
    engine::RaycastHit2D _hitEdge;
    bool isShake = false;
    bool isMoving = false;
    // The travel reached its end; the pin is then taken out of the scene.
    bool pulled = false;

    void Awake() override;
    void Update() override;

    void LoadWayPoint();
    void MoveOject();
    engine::Routine Shake(engine::Transform* target);
    // The outward direction (From -> To), unit length; zero when the markers coincide.
    engine::Vector2 OutDirection() const;

private:
    void StartShake();
};

}  // namespace Glintfield::HeroGame
