/*
 * Slides its own object in a straight line between two waypoints, then hands control back through
 * a callback. Move stores both end points and restarts the clock, and Update advances the position
 * while a move is running. A Move made during another one replaces it, and the replaced action is
 * not called.
 */
#include "match3/map/WaypointsMover.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Glintfield::Scripts::MapScripts {

int WaypointsMover::IndexOf(const engine::Transform* waypoint) const {
    const engine::GameObject* path = Path.get();
    if (!path || !waypoint) return -1;
    const auto& children = path->transform()->children();
    // Matches by address among the direct children of Path, so a deeper descendant counts as not
    // found and gives -1.
    const auto it = std::find(children.begin(), children.end(), waypoint);
    return it == children.end() ? -1 : static_cast<int>(it - children.begin());
}

void WaypointsMover::Move(engine::Transform* from, engine::Transform* to, std::function<void()> finishedAction) {
    _finishedAction = std::move(finishedAction);
    _nextInd = IndexOf(from);
    _finishInd = IndexOf(to);
    _isForwardDirection = _nextInd < _finishInd;
    // A null from starts the move where the object stands. A null to keeps it there, yet the full
    // second still passes before the action runs.
    from_ = from ? from->position() : transform()->position();
    to_ = to ? to->position() : from_;
    transform()->SetPosition(from_);
    elapsed_ = 0;
    _isRunning = true;
}

void WaypointsMover::Update() {
    if (!_isRunning) return;
    elapsed_ += engine::Time::deltaTime();
    const float t = std::clamp(elapsed_ / kMoveSeconds, 0.0f, 1.0f);
    transform()->SetPosition(engine::Vector3::Lerp(from_, to_, t));
    if (elapsed_ < kMoveSeconds) return;
    _isRunning = false;
    // The action may start another move.
    auto done = std::move(_finishedAction);
    // A moved-from std::function is in an unspecified state, so it is emptied here, before done
    // can store a new action.
    _finishedAction = nullptr;
    if (done) done();
}

}  // namespace Glintfield::Scripts::MapScripts
