#pragma once
// The spark of the end-of-level sequence: it flies from the moves label to a piece along a bent
// path, bursts there, tells its caller, and clears itself away a while later.
#include <functional>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/tween/AnimationCurve.h"

namespace Glintfield::Scripts::GUI {

class TrailEffect : public engine::Component {
public:
    static constexpr const char* kPrefab = "Prefabs/Effects/WinTrail";
    static constexpr float kFlightSeconds = 0.5f;
    // Both curves bend half-way by up to this many world units either side.
    static constexpr float kBendAt = 0.25f;
    static constexpr float kMaxBend = 2.5f;
    // The burst and the trail fade out before the object goes.
    static constexpr float kLingerSeconds = 5.0f;
    static constexpr int kTrailPoints = 12;

    // Shown at the spark's position when it arrives (a child of the spark).
    engine::Handle<engine::GameObject> explosion;

    // The spark's template, once per run.
    static void Register();

    // A spark from the template at `path` (registered here when it is ours), flying from `from`
    // to `to`; null when there is no such template.
    static engine::GameObject* Launch(std::string_view path, engine::Vector3 from, engine::Vector3 to,
                                      std::function<void()> onArrive);
    // Where a spark leaving this object starts, in the world: an interface element's centre seen
    // through the main camera, any other object's position.
    static engine::Vector3 StartPointOf(engine::GameObject& object);

    // Starts the flight from where the spark is now to `target`; `onArrive` runs once, on arrival.
    void StartAnim(engine::Vector3 target, std::function<void()> onArrive);

    bool flying() const { return flying_; }
    bool arrived() const { return arrived_; }
    // The bend each curve takes at its middle (x, y), drawn when the flight starts.
    engine::Vector2 bend() const { return bend_; }

    // The spark moves once per physics step.
    void FixedUpdate() override;

private:
    void Arrive();
    void PushTrailPoint(engine::Vector3 p);

    engine::AnimationCurve curveX_, curveY_;
    engine::Vector2 bend_;
    float z_ = 0;
    float elapsed_ = 0;
    bool flying_ = false;
    bool arrived_ = false;
    std::function<void()> onArrive_;
};

}  // namespace Glintfield::Scripts::GUI
