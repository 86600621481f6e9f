/*
 * Fills, searches, checks and serialises the state machine data that an Animator runs. The
 * builders append to plain vectors and return the controller itself so calls can be chained; they
 * check nothing, and Validate later reports what does not fit together. Lookups scan in order and
 * return a pointer into those vectors, or null, so adding elements afterwards can leave an earlier
 * result dangling. Animator holds the controller as const, so building has to be finished before
 * it is handed over.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/anim/AnimJson.h"

namespace engine {

GF_JSON_ENUM_BY_NAME(AnimatorControllerParameterType, Float, Int, Bool, Trigger)
GF_JSON_ENUM_BY_NAME(AnimatorConditionMode, If, IfNot, Greater, Less, Equals, NotEqual)
GF_JSON_RECORD(AnimatorControllerParameter, name, type, defaultFloat, defaultInt, defaultBool)
GF_JSON_RECORD(AnimatorCondition, mode, parameter, threshold)
GF_JSON_RECORD(AnimatorStateTransition, from, to, conditions, hasExitTime, exitTime, duration, offset,
               canTransitionToSelf)
GF_JSON_RECORD(AnimatorState, name, clip, speed, tag)
GF_JSON_RECORD(AnimatorController, name, defaultState, parameters, states, transitions, clips)

AnimatorController& AnimatorController::AddClip(AnimationClip clip) {
    // A clip with a known name replaces the old one in its slot, so names added this way stay
    // unique and states that refer to the name pick up the new clip.
    for (auto& c : clips) {
        if (c.name == clip.name) {
            c = std::move(clip);
            return *this;
        }
    }
    clips.push_back(std::move(clip));
    return *this;
}

AnimatorController& AnimatorController::AddState(std::string stateName, std::string clip, float speed) {
    // The default is settled now, not at playback, so the clip has to be added first.
    // AddClip("run" clip) then AddState("run") stores clip "run"; in the reverse order the clip
    // stays empty, which Validate accepts as a state that animates nothing.
    if (clip.empty() && FindClip(stateName)) clip = stateName;
    states.push_back({std::move(stateName), std::move(clip), speed, {}});
    return *this;
}

AnimatorController& AnimatorController::AddParameter(std::string parameterName, AnimatorControllerParameterType type) {
    AnimatorControllerParameter p;
    p.name = std::move(parameterName);
    p.type = type;
    parameters.push_back(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorStateTransition transition) {
    transitions.push_back(std::move(transition));
    return *this;
}

AnimatorController& AnimatorController::AddTriggerTransition(std::string from, std::string to, std::string trigger) {
    AnimatorStateTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    // Only the name is stored. The parameter itself has to be declared through AddParameter, or
    // Validate reports the condition.
    t.conditions.push_back({AnimatorConditionMode::If, std::move(trigger), 0});
    return AddTransition(std::move(t));
}

AnimatorController& AnimatorController::AddExitTransition(std::string from, std::string to, float exitTime) {
    AnimatorStateTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    // With no conditions, the exit time alone decides; the default of 1 is the end of the clip's
    // first pass.
    t.hasExitTime = true;
    t.exitTime = exitTime;
    return AddTransition(std::move(t));
}

const AnimatorState* AnimatorController::FindState(std::string_view stateName) const {
    for (const auto& s : states) {
        if (s.name == stateName) return &s;
    }
    return nullptr;
}

const AnimationClip* AnimatorController::FindClip(std::string_view clipName) const {
    for (const auto& c : clips) {
        if (c.name == clipName) return &c;
    }
    return nullptr;
}

const AnimatorControllerParameter* AnimatorController::FindParameter(std::string_view parameterName) const {
    for (const auto& p : parameters) {
        if (p.name == parameterName) return &p;
    }
    return nullptr;
}

const AnimatorState* AnimatorController::DefaultState() const {
    // An empty or unknown defaultState falls back to the first state, so the result is null only
    // when there are no states.
    if (const AnimatorState* s = FindState(defaultState)) return s;
    return states.empty() ? nullptr : &states.front();
}

std::vector<std::string> AnimatorController::Validate() const {
    std::vector<std::string> problems;
    const std::string who = "animator controller '" + name + "'";
    if (!defaultState.empty() && !FindState(defaultState)) {
        problems.push_back(who + ": defaultState '" + defaultState + "' is not a state");
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
        const auto& s = states[i];
        // Each state is compared with those before it, so three states of one name give three
        // messages: one for the second and two for the third.
        for (std::size_t j = 0; j < i; ++j) {
            if (states[j].name == s.name) problems.push_back(who + ": state '" + s.name + "' is declared twice");
        }
        if (!s.clip.empty() && !FindClip(s.clip)) {
            problems.push_back(who + ": states[" + std::to_string(i) + "] '" + s.name + "' plays unknown clip '" + s.clip + "'");
        }
    }
    for (const auto& c : clips) {
        for (auto& p : c.Validate()) problems.push_back(who + ": " + p);
    }
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const auto& t = transitions[i];
        const std::string at = who + ": transitions[" + std::to_string(i) + "]";
        // The any-state name is accepted as a source only; a destination has to be a real state.
        if (t.from != kAnyState && !FindState(t.from)) problems.push_back(at + ": from '" + t.from + "' is not a state");
        if (!FindState(t.to)) problems.push_back(at + ": to '" + t.to + "' is not a state");
        if (t.conditions.empty() && !t.hasExitTime) problems.push_back(at + ": has neither conditions nor an exit time and never fires");
        for (const auto& c : t.conditions) {
            const auto* p = FindParameter(c.parameter);
            if (!p) {
                problems.push_back(at + ": condition on unknown parameter '" + c.parameter + "'");
                continue;
            }
            using M = AnimatorConditionMode;
            using T = AnimatorControllerParameterType;
            const bool flag = c.mode == M::If || c.mode == M::IfNot;
            // If and IfNot need a Bool or Trigger. The comparisons need a number, and Equals and
            // NotEqual need an Int: Greater on a Float passes, Equals on a Float is reported.
            const bool fits = flag ? (p->type == T::Bool || p->type == T::Trigger)
                                   : (p->type == T::Float || p->type == T::Int) &&
                                         !(p->type == T::Float && (c.mode == M::Equals || c.mode == M::NotEqual));
            if (!fits) problems.push_back(at + ": condition does not fit parameter '" + c.parameter + "'");
        }
    }
    return problems;
}

std::optional<AnimatorController> AnimatorController::FromJson(std::string_view text, std::string_view source,
                                                               std::string* error) {
    AnimatorController c;
    // Success means only that the text could be read; names that refer to nothing are left for
    // Validate to find.
    if (!anim_json::Read(text, source, c, error)) return std::nullopt;
    return c;
}

std::string AnimatorController::ToJson(bool pretty) const { return anim_json::Write(*this, pretty); }

}  // namespace engine
