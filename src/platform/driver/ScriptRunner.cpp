/*
 * Runs a JSON list of steps one after another, spread over as many frames as they need. AddStep
 * and AllowModifier fill the tables of known names, Load checks a whole script against them, and
 * Tick starts each step and polls its task until it ends. Names therefore have to be registered
 * before Load.
 */
#include "platform/driver/ScriptRunner.h"

#include <algorithm>

namespace engine {

void ScriptRunner::AddStep(std::string key, StepKind kind) { kinds_[std::move(key)] = std::move(kind); }
void ScriptRunner::AllowModifier(std::string key) { modifiers_.push_back(std::move(key)); }

std::string ScriptRunner::Describe(std::size_t index) const {
    std::string action = "?";
    if (index < script_.size() && script_[index].is_object()) {
        for (const auto& [k, v] : script_[index].items()) {
            if (kinds_.count(k)) action = k;
        }
    }
    return "step " + std::to_string(index + 1) + " (" + action + ")";
}

bool ScriptRunner::Load(const nlohmann::json& script, std::string& error) {
    if (!script.is_array()) {
        error = "the script must be a JSON list of steps";
        return false;
    }
    for (std::size_t i = 0; i < script.size(); ++i) {
        const auto& step = script[i];
        const std::string where = "step " + std::to_string(i + 1);
        if (!step.is_object()) {
            error = where + ": a step must be an object like {\"wait\": 1}";
            return false;
        }
        std::string action;
        for (const auto& [k, v] : step.items()) {
            if (kinds_.count(k)) {
                if (!action.empty()) {
                    error = where + ": has two actions, '" + action + "' and '" + k + "'";
                    return false;
                }
                action = k;
            } else if (std::find(modifiers_.begin(), modifiers_.end(), k) == modifiers_.end()) {
                error = where + ": unknown field '" + k + "'";
                return false;
            }
        }
        if (action.empty()) {
            error = where + ": no action (one of the step names in --help)";
            return false;
        }
        // A step kind may come without a validate function; an empty string means the step is
        // fine.
        const std::string problem = kinds_.at(action).validate ? kinds_.at(action).validate(step) : "";
        if (!problem.empty()) {
            error = where + " (" + action + "): " + problem;
            return false;
        }
    }
    // Reached once every step has passed, so a rejected script leaves the earlier one and its
    // running task untouched.
    script_ = script;
    next_ = 0;
    task_ = nullptr;
    loaded_ = true;
    return true;
}

// False is returned only by the call in which a step fails; waiting, finished and no script loaded
// all give true.
bool ScriptRunner::Tick(std::string& error) {
    if (!loaded_) return true;
    while (true) {
        if (!task_) {
            if (next_ >= script_.size()) return true;
            const auto& step = script_[next_];
            for (const auto& [k, v] : step.items()) {
                if (kinds_.count(k)) task_ = kinds_.at(k).start(step);
            }
            running_ = next_;
            ++next_;
        }
        std::string why;
        // A start that yields no task counts as done. After a finished step the loop carries on,
        // so several instant steps can run in one call.
        const StepState s = task_ ? task_(why) : StepState::Done;
        if (s == StepState::Running) return true;
        task_ = nullptr;
        if (s == StepState::Failed) {
            error = Describe(running_) + ": " + why;
            // Skips the remaining steps, so later calls do nothing until the next Load.
            next_ = script_.size();
            return false;
        }
    }
}

}  // namespace engine
