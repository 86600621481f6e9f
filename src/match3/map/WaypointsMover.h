#pragma once
// Moves the map character between two waypoints of its path: a straight line in 1 s of game time,
// then the finishing action.
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace Glintfield::Scripts::MapScripts {

class WaypointsMover : public engine::Component {
public:
    static constexpr float kMoveSeconds = 1.0f;

    // The object whose children are the waypoints, one per level point, in level order.
    engine::Handle<engine::GameObject> Path;
    float Speed = 1.0f;

    void Move(engine::Transform* from, engine::Transform* to, std::function<void()> finishedAction);
    bool IsRunning() const { return _isRunning; }
    void Update() override;

private:
    int IndexOf(const engine::Transform* waypoint) const;

    int _nextInd = 0;
    int _finishInd = 0;
    bool _isForwardDirection = true;
    bool _isRunning = false;
    std::function<void()> _finishedAction;
    engine::Vector3 from_, to_;
    float elapsed_ = 0;
};

}  // namespace Glintfield::Scripts::MapScripts
