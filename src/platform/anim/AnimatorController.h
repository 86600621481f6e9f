#pragma once
// The state machine an Animator runs: parameters, states that play clips, and transitions between
// them. Plain data, shared by every animator that uses it (a board of pieces shares one).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Trigger;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorStateTransition {
    // Source state, or AnimatorController::kAnyState.
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    // With an exit time the transition waits until the source's normalised time reaches it (in each
    // loop of a looping state when below 1).
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;  // switches are instant; kept so data can say what it wants
    float offset = 0;    // normalised start time in the destination
    bool canTransitionToSelf = true;  // any-state transitions only
};

struct AnimatorState {
    std::string name;
    std::string clip;  // a clip of the controller; empty = a state that animates nothing
    float speed = 1;
    std::string tag;
};

class AnimatorController {
public:
    static constexpr std::string_view kAnyState = "AnyState";

    std::string name;
    std::string defaultState;  // empty = the first state
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> transitions;
    std::vector<AnimationClip> clips;

    // Builders.
    AnimatorController& AddClip(AnimationClip clip);
    // A state playing the clip of the same name (or `clip`).
    AnimatorController& AddState(std::string stateName, std::string clip = {}, float speed = 1);
    AnimatorController& AddParameter(std::string parameterName, AnimatorControllerParameterType type);
    AnimatorController& AddTransition(AnimatorStateTransition transition);
    // Shorthands for the common shapes.
    AnimatorController& AddTriggerTransition(std::string from, std::string to, std::string trigger);
    AnimatorController& AddExitTransition(std::string from, std::string to, float exitTime = 1);

    const AnimatorState* FindState(std::string_view stateName) const;
    const AnimationClip* FindClip(std::string_view clipName) const;
    const AnimatorControllerParameter* FindParameter(std::string_view parameterName) const;
    const AnimatorState* DefaultState() const;

    // Problems that make part of the data unusable: unknown states, clips or parameters, conditions
    // that do not fit their parameter, transitions that can never fire. Empty when sound.
    std::vector<std::string> Validate() const;

    // JSON: {"name", "defaultState",
    //        "parameters": [{"name", "type": "Trigger|Bool|Float|Int", "defaultFloat", "defaultInt", "defaultBool"}],
    //        "states": [{"name", "clip", "speed", "tag"}],
    //        "transitions": [{"from": "<state>|AnyState", "to", "conditions": [{"mode": "If|IfNot|Greater|Less|Equals|NotEqual",
    //                         "parameter", "threshold"}], "hasExitTime", "exitTime", "offset", "canTransitionToSelf"}],
    //        "clips": [<AnimationClip JSON>]}. `source` names the file in messages.
    static std::optional<AnimatorController> FromJson(std::string_view text, std::string_view source,
                                                      std::string* error = nullptr);
    std::string ToJson(bool pretty = false) const;
};

}  // namespace engine
