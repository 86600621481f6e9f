#pragma once
// Plays an AnimatorController on its object: one current state at a time, parameters that the
// game sets, transitions checked every step, clip events sent to named handlers and to
// IAnimationEventReceiver components. It advances with scaled game time in Update (unscaled when
// asked), the same way headless and windowed.
//
// Timing rules:
// - normalizedTime = seconds in the state / clip length; it keeps growing past 1 (2.5 = halfway
//   through the third loop). A non-looping clip holds its last frame and is "finished" from 1 on.
// - Events fire once each time the playhead crosses them, loops included; one step that crosses
//   several fires them all in order. An event at the state's start time fires on the first step.
// - One transition at most per step; a trigger is consumed by the transition that uses it.
// - On being disabled the animator forgets its state; when enabled again it starts over from the
//   default state with default parameters (keepStateOnDisable keeps them instead).
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationPose.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    std::string tag;
    float length = 0;          // seconds of the state's clip
    float normalizedTime = 0;  // unbounded, see above
    float speed = 1;           // the state's speed
    bool loop = false;

    bool IsName(std::string_view n) const { return !name.empty() && name == n; }
    bool IsTag(std::string_view t) const { return !tag.empty() && tag == t; }
};

class Animator : public Component {
public:
    using EventHandler = std::function<void(const AnimationEvent&)>;

    float speed = 1;
    bool useUnscaledTime = false;
    bool keepStateOnDisable = false;

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    Animator(const Animator& other);  // settings and controller; handlers stay with the original

    // Takes the controller (problems in it are logged once), resets the parameters and enters
    // its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    // Parameters back to their defaults, default state from the start.
    void Rebind();

    // Jumps to a state at a normalised time. False (with a warning) for an unknown state.
    bool Play(std::string_view stateName, float normalizedTime = 0);
    bool HasState(std::string_view stateName) const;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    bool GetBool(std::string_view name) const;  // triggers read as set / not set
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    AnimatorStateInfo GetCurrentStateInfo() const;
    // The current state plays a non-looping clip that has reached its end.
    bool IsFinished() const;
    // Seconds spent in the current state (scaled by the speeds).
    double stateTime() const { return time_; }

    // Raised with the state's name on entering it (the default state included), during the first
    // step after the change.
    Event<const std::string&> onStateEnter;
    Event<const std::string&> onStateExit;

    // Handlers of clip events by function name (one per name; a new one replaces the old).
    void AddEventHandler(std::string functionName, EventHandler handler);
    void RemoveEventHandler(std::string_view functionName);

    // Advances by `deltaSeconds` of animation time (before `speed`). Update calls it with game time.
    void Step(float deltaSeconds);

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Animator>(*this); }

private:
    struct ParamValue {
        AnimatorControllerParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    ParamValue* Param(std::string_view name, AnimatorControllerParameterType type, const char* op);
    const ParamValue* Param(std::string_view name) const;
    void Warn(const std::string& key, const std::string& text) const;
    void ResetParameters();
    void Enter(const AnimatorState* state, float normalizedTime);
    bool TryTransitions(double prevNormalized, double nowNormalized);
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    void ConsumeTriggers(const AnimatorStateTransition& t);
    bool ExitTimeReached(const AnimatorStateTransition& t, double prevNormalized, double nowNormalized) const;
    void FireEvents(const AnimationClip& clip, double from, double to);
    void Dispatch(const AnimationEvent& e);
    void FlushEnter();
    double Normalized(double t) const;
    void ApplyPose();

    std::shared_ptr<const AnimatorController> controller_;
    std::map<std::string, ParamValue, std::less<>> params_;
    std::map<std::string, EventHandler, std::less<>> handlers_;
    const AnimatorState* state_ = nullptr;
    const AnimationClip* clip_ = nullptr;
    double time_ = 0;
    bool fromStart_ = true;    // the next step includes the start time (events, exit times)
    bool stepFromStart_ = false;
    bool enterPending_ = false;
    std::string exitPending_;
    bool needsRebind_ = false;
    uint64_t entrySerial_ = 0;  // changes on every state entry (handlers may switch states)
    AnimationPose pose_;
    std::vector<EventHit> hits_;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
