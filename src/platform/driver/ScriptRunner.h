#pragma once
// Runs a script: a JSON list of steps, one at a time, across frames. Every step is checked before
// the first one runs, so a malformed script fails at once with the step and field it got wrong.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

enum class StepState { Running, Done, Failed };

// Polled once before every frame until it is Done or Failed (then `error` says why).
using StepTask = std::function<StepState(std::string& error)>;

struct StepKind {
    // Returns "" when the step is well formed, else "field 'x': what is wrong".
    std::function<std::string(const nlohmann::json& step)> validate;
    std::function<StepTask(const nlohmann::json& step)> start;
};

class ScriptRunner {
public:
    void AddStep(std::string key, StepKind kind);
    // Extra keys a step may carry beside its action (e.g. "timeout").
    void AllowModifier(std::string key);
    bool Load(const nlohmann::json& script, std::string& error);
    // Advances: runs instant steps back to back until one needs frames. False once it failed.
    bool Tick(std::string& error);
    bool done() const { return loaded_ && next_ >= script_.size() && !task_; }
    bool loaded() const { return loaded_; }
    std::size_t currentStep() const { return next_; }

private:
    std::string Describe(std::size_t index) const;
    std::map<std::string, StepKind> kinds_;
    std::vector<std::string> modifiers_;
    nlohmann::json script_ = nlohmann::json::array();
    std::size_t next_ = 0;
    std::size_t running_ = 0;
    StepTask task_;
    bool loaded_ = false;
};

}  // namespace engine
