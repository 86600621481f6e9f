/*
 * Runs a controller's states on a game object: each step advances the clip time, fires the clip
 * events passed, takes at most one transition and writes the resulting pose. States are entered
 * through Enter, which raises entrySerial_ even for the same state, so code that has just run
 * handlers can tell that its state was replaced. Exit and enter notices wait until FlushEnter, at
 * the start of a step and again after the transitions. Setters only store into params_; the
 * transitions read them on the next step.
 */
#include "platform/anim/Animator.h"

#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {

using ParamType = AnimatorControllerParameterType;

const char* ParamTypeName(ParamType t) {
    switch (t) {
        case ParamType::Float: return "Float";
        case ParamType::Int: return "Int";
        case ParamType::Bool: return "Bool";
        case ParamType::Trigger: return "Trigger";
    }
    return "?";
}

// Each distinct problem of a controller is logged once per run, however many animators share it.
void LogControllerProblems(const AnimatorController& c) {
    static std::set<std::string, std::less<>> logged;
    for (const auto& p : c.Validate()) {
        if (logged.insert(p).second) Debug::LogWarning(p);
    }
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

// Copies settings, controller and parameter values, but not the play position, event handlers or
// pose; the copy starts in the default state.
Animator::Animator(const Animator& other)
    : Component(other),
      speed(other.speed),
      useUnscaledTime(other.useUnscaledTime),
      keepStateOnDisable(other.keepStateOnDisable),
      controller_(other.controller_),
      params_(other.params_) {
    if (controller_) Enter(controller_->DefaultState(), 0);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // Replaced rather than cleared, since entries keep the paths, objects and warning flags of the
    // old controller's clips.
    pose_ = AnimationPose{};
    if (controller_) LogControllerProblems(*controller_);
    Rebind();
}

void Animator::Rebind() {
    ResetParameters();
    // With no state set, Enter records no exit, so a rebind announces the default state's entry
    // but not the state it dropped.
    state_ = nullptr;
    clip_ = nullptr;
    exitPending_.clear();
    enterPending_ = false;
    if (controller_) Enter(controller_->DefaultState(), 0);
}

void Animator::ResetParameters() {
    params_.clear();
    if (!controller_) return;
    for (const auto& p : controller_->parameters) {
        // For a trigger b is the pending flag, so it starts unset whatever its defaultBool says.
        params_[p.name] = ParamValue{p.type, p.defaultFloat, p.defaultInt, p.type == ParamType::Bool && p.defaultBool};
    }
}

void Animator::Warn(const std::string& key, const std::string& text) const {
    if (!warned_.insert(key).second) return;
    const GameObject* go = gameObject();
    Debug::LogWarning("Animator on '" + (go ? go->name() : std::string("?")) + "': " + text);
}

bool Animator::HasState(std::string_view stateName) const {
    return controller_ && controller_->FindState(stateName) != nullptr;
}

bool Animator::Play(std::string_view stateName, float normalizedTime) {
    const AnimatorState* s = controller_ ? controller_->FindState(stateName) : nullptr;
    if (!s) {
        Warn("state:" + std::string(stateName), "state '" + std::string(stateName) + "' could not be found");
        return false;
    }
    Enter(s, std::isfinite(normalizedTime) ? normalizedTime : 0);
    return true;
}

void Animator::Enter(const AnimatorState* state, float normalizedTime) {
    // A state is announced as left only if its entry was announced. With A playing, Play(B) then
    // Play(C) before the next step gives exit A and enter C; B is not mentioned.
    if (state_ && !enterPending_) exitPending_ = state_->name;
    state_ = state;
    clip_ = (state && controller_ && !state->clip.empty()) ? controller_->FindClip(state->clip) : nullptr;
    const double len = clip_ ? clip_->Length() : 0;
    time_ = normalizedTime * len;
    fromStart_ = true;
    enterPending_ = state != nullptr;
    ++entrySerial_;
}

// Setters need the exact type. The read-only overload skips this check, and the getters convert
// instead.
Animator::ParamValue* Animator::Param(std::string_view name, ParamType type, const char* op) {
    const auto it = params_.find(name);
    if (it == params_.end()) {
        Warn("param:" + std::string(name), "parameter '" + std::string(name) + "' does not exist");
        return nullptr;
    }
    if (it->second.type != type) {
        Warn("type:" + std::string(name), std::string(op) + ": parameter '" + std::string(name) + "' is a " +
                                               ParamTypeName(it->second.type) + ", not a " + ParamTypeName(type));
        return nullptr;
    }
    return &it->second;
}

const Animator::ParamValue* Animator::Param(std::string_view name) const {
    const auto it = params_.find(name);
    if (it == params_.end()) {
        Warn("param:" + std::string(name), "parameter '" + std::string(name) + "' does not exist");
        return nullptr;
    }
    return &it->second;
}

// The flag stays set across steps until a transition that names it is taken, ResetTrigger clears
// it or the parameters are reset.
void Animator::SetTrigger(std::string_view name) {
    if (auto* p = Param(name, ParamType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (auto* p = Param(name, ParamType::Trigger, "ResetTrigger")) p->b = false;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (auto* p = Param(name, ParamType::Bool, "SetBool")) p->b = value;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (auto* p = Param(name, ParamType::Float, "SetFloat")) p->f = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (auto* p = Param(name, ParamType::Int, "SetInteger")) p->i = value;
}
bool Animator::GetBool(std::string_view name) const {
    const auto* p = Param(name);
    return p && (p->type == ParamType::Bool || p->type == ParamType::Trigger) && p->b;
}
float Animator::GetFloat(std::string_view name) const {
    const auto* p = Param(name);
    if (!p) return 0;
    return p->type == ParamType::Int ? static_cast<float>(p->i) : p->type == ParamType::Float ? p->f : 0;
}
int Animator::GetInteger(std::string_view name) const {
    const auto* p = Param(name);
    if (!p) return 0;
    return p->type == ParamType::Float ? static_cast<int>(p->f) : p->type == ParamType::Int ? p->i : 0;
}
bool Animator::HasParameter(std::string_view name) const { return params_.find(name) != params_.end(); }

// Not wrapped: 2.5 is halfway through the third loop. A state without a clip counts as fully
// played, so IsFinished is true at once and exit times up to 1 are met.
double Animator::Normalized(double t) const {
    const double len = clip_ ? clip_->Length() : 0;
    return len > 0 ? t / len : 1.0;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
    AnimatorStateInfo info;
    if (!state_) return info;
    info.name = state_->name;
    info.tag = state_->tag;
    info.length = clip_ ? clip_->Length() : 0;
    info.normalizedTime = static_cast<float>(Normalized(time_));
    info.speed = state_->speed;
    info.loop = clip_ && clip_->loop;
    return info;
}

bool Animator::IsFinished() const {
    return state_ && !(clip_ && clip_->loop) && Normalized(time_) >= 1.0;
}

void Animator::AddEventHandler(std::string functionName, EventHandler handler) {
    handlers_[std::move(functionName)] = std::move(handler);
}

void Animator::RemoveEventHandler(std::string_view functionName) {
    if (const auto it = handlers_.find(functionName); it != handlers_.end()) handlers_.erase(it);
}

void Animator::Update() {
    if (!controller_) return;
    Step(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::OnEnable() {
    if (needsRebind_) {
        needsRebind_ = false;
        Rebind();
    }
}

// The reset waits for OnEnable, so state and parameters stay readable while disabled; parameter
// values set in that time are lost to the rebind.
void Animator::OnDisable() {
    if (!keepStateOnDisable) needsRebind_ = true;
}

void Animator::FlushEnter() {
    // Handlers may switch states again; a few rounds settle any sane chain.
    for (int round = 0; round < 8 && (enterPending_ || !exitPending_.empty()); ++round) {
        if (!exitPending_.empty()) {
            const std::string left = std::move(exitPending_);
            // A moved-from string has no guaranteed content, and the loop tests for empty.
            exitPending_.clear();
            onStateExit.Invoke(left);
        }
        if (enterPending_ && state_) {
            // Cleared before the call, so a handler that switches state can raise it again. What
            // is left after eight rounds waits for the next flush.
            enterPending_ = false;
            const std::string entered = state_->name;
            onStateEnter.Invoke(entered);
        }
    }
}

void Animator::Step(float deltaSeconds) {
    if (!controller_ || !state_) return;
    const auto keep = controller_;  // a handler may swap the controller mid-step
    FlushEnter();
    if (!state_) return;

    const double delta = static_cast<double>(deltaSeconds) * speed * state_->speed;
    const double prev = time_;
    time_ += delta;
    // Saved and cleared before event handlers run: if one enters a state, Enter sets fromStart_
    // again, and clearing it later would lose the events at that state's start.
    stepFromStart_ = fromStart_;
    fromStart_ = false;
    const uint64_t serial = entrySerial_;

    if (clip_ && (delta > 0 || stepFromStart_)) FireEvents(*clip_, prev, time_);
    // If an event handler switched state, prev and time_ no longer describe the same state, so
    // transitions wait for the next step.
    if (entrySerial_ == serial) TryTransitions(Normalized(prev), Normalized(time_));
    FlushEnter();
    // Comes after the transitions, so a switch shows the new state in this same step, at its entry
    // time.
    ApplyPose();
}

void Animator::FireEvents(const AnimationClip& clip, double from, double to) {
    clip.CollectEvents(from, to, stepFromStart_, hits_);
    if (hits_.empty()) return;
    const std::vector<EventHit> hits = hits_;
    const uint64_t serial = entrySerial_;
    for (const EventHit& h : hits) {
        if (entrySerial_ != serial) break;  // a handler switched state: the rest belongs to the old one
        Dispatch(clip.events[static_cast<std::size_t>(h.index)]);
    }
}

void Animator::Dispatch(const AnimationEvent& e) {
    bool handled = false;
    // An empty handler counts as none. A registered one runs before the receivers on the object.
    if (const auto it = handlers_.find(e.functionName); it != handlers_.end() && it->second) {
        const EventHandler handler = it->second;  // it may remove itself
        handler(e);
        handled = true;
    }
    if (GameObject* go = gameObject()) {
        for (IAnimationEventReceiver* r : go->GetComponents<IAnimationEventReceiver>()) {
            r->OnAnimationEvent(e);
            handled = true;
        }
    }
    if (!handled) Warn("event:" + e.functionName, "clip event '" + e.functionName + "' has no receiver");
}

bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    using M = AnimatorConditionMode;
    // All conditions must hold, so an empty list passes. An unknown parameter fails, as does a
    // flag test on a number or a comparison on a flag.
    for (const auto& c : t.conditions) {
        const auto it = params_.find(c.parameter);
        if (it == params_.end()) return false;
        const ParamValue& p = it->second;
        const bool isFlag = p.type == ParamType::Bool || p.type == ParamType::Trigger;
        const double v = p.type == ParamType::Int ? p.i : p.f;
        bool ok = false;
        switch (c.mode) {
            case M::If: ok = isFlag && p.b; break;
            case M::IfNot: ok = isFlag && !p.b; break;
            case M::Greater: ok = !isFlag && v > c.threshold; break;
            case M::Less: ok = !isFlag && v < c.threshold; break;
            // For an Int the threshold is rounded first: 2.6 becomes 3, so a value of 3 equals it.
            // Greater and Less use it unrounded.
            case M::Equals: ok = !isFlag && v == (p.type == ParamType::Int ? std::round(c.threshold) : c.threshold); break;
            case M::NotEqual: ok = !isFlag && v != (p.type == ParamType::Int ? std::round(c.threshold) : c.threshold); break;
        }
        if (!ok) return false;
    }
    return true;
}

// Called only once the transition is sure to be taken, so a trigger survives one blocked by its
// exit time or another condition. Triggers the transition does not name stay set.
void Animator::ConsumeTriggers(const AnimatorStateTransition& t) {
    for (const auto& c : t.conditions) {
        if (const auto it = params_.find(c.parameter); it != params_.end() && it->second.type == ParamType::Trigger) {
            it->second.b = false;
        }
    }
}

bool Animator::ExitTimeReached(const AnimatorStateTransition& t, double prevNormalized, double nowNormalized) const {
    const double e = t.exitTime;
    // A plain threshold when the clip does not loop or the exit time is 1 or more: 2.5 is reached
    // halfway through the third loop and stays reached while time runs forward.
    if (!(clip_ && clip_->loop) || e >= 1) return nowNormalized >= e;
    // Looping below 1: once per loop, when the playhead crosses e + k.
    double at = e + std::max(0.0, std::ceil(prevNormalized - e));
    // With exit 0.75, previous 1.9 and now 2.8, the next crossing is 2.75, which is reached. A
    // previous time exactly on a crossing was counted by the last step, so it moves one loop on,
    // except on the first step after entry.
    if (at == prevNormalized && !stepFromStart_) at += 1;
    return at <= nowNormalized;
}

bool Animator::TryTransitions(double prevNormalized, double nowNormalized) {
    if (!state_) return false;
    const std::string current = state_->name;
    for (int pass = 0; pass < 2; ++pass) {  // any-state transitions win over the state's own
        for (const auto& t : controller_->transitions) {
            const bool any = t.from == AnimatorController::kAnyState;
            if (any != (pass == 0)) continue;
            if (!any && t.from != current) continue;
            // Without this, a flag that stays on would re-enter the current state on every step.
            if (any && !t.canTransitionToSelf && t.to == current) continue;
            if (t.conditions.empty() && !t.hasExitTime) continue;
            if (t.hasExitTime && !ExitTimeReached(t, prevNormalized, nowNormalized)) continue;
            if (!ConditionsHold(t)) continue;
            const AnimatorState* target = controller_->FindState(t.to);
            if (!target) continue;
            ConsumeTriggers(t);
            // offset is a fraction of the target's clip: 0.25 of a 2 s clip starts at 0.5 s. Time
            // left over from the old state is not carried across.
            Enter(target, t.offset);
            return true;
        }
    }
    return false;
}

void Animator::ApplyPose() {
    if (!clip_ || !gameObject()) return;
    // Cleared so that only the current clip's channels are written; channels that only the
    // previous clip animated keep their last values on the objects.
    pose_.Clear();
    clip_->Sample(clip_->LocalTime(time_), pose_);
    pose_.Apply(*transform(), gameObject()->name());
}

}  // namespace engine
