#pragma once
// The headless driver and the run loop: the same game runs in a window (real time) or headless
// (fixed 1/60 s frames, as fast as the machine allows). It runs scripts, takes the --dump
// snapshot and screenshots, and ends a run the way the application quits (close handlers, save).
// Tests use it in process to step frames and inject pointer input.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/driver/LaunchOptions.h"
#include "platform/driver/ScriptRunner.h"
#include "platform/driver/Snapshot.h"
#include "platform/engine/Math.h"

namespace engine {

class Engine;
class InputModule;

class Driver {
public:
    static constexpr float kHeadlessFrame = 1.0f / 60.0f;
    // Exit code of a run that ended with changes the store file could not take.
    static constexpr int kExitNotSaved = 3;

    Driver(Engine& engine, LaunchOptions options);

    // Extension points for modules and the game.
    Snapshot& snapshot() { return snapshot_; }
    ScriptRunner& script() { return script_; }
    // Writes a PNG of the last drawn frame; false with a reason when it cannot.
    void SetScreenshotWriter(std::function<bool(const std::string& path, std::string& error)> writer) {
        screenshot_ = std::move(writer);
    }
    // Windowed runs: handles window events and waits for the next frame; returns the real time
    // since the last frame in `delta`, and false when the window was closed.
    void SetWindowPump(std::function<bool(float& delta)> pump) { pump_ = std::move(pump); }

    // Loads --script (when given). Returns false with a one-line error for a bad file or step.
    bool LoadScript(std::string& error);
    // The whole run. Returns the process exit code (0 ok, 1 a step failed at run time,
    // kExitNotSaved when the save could not be written).
    int Run();

    // In-process control for tests and tools.
    void Frames(int count);
    bool RunUntil(const std::function<bool()>& predicate, float maxGameSeconds);
    void Tap(Vector2 screen);
    void Drag(Vector2 from, Vector2 to, float seconds);
    bool Press(const std::string& path, std::string& error);
    bool WriteDump(const std::string& target, std::string& error);
    bool WriteScreenshot(const std::string& path, std::string& error);
    nlohmann::json Dump() const { return snapshot_.Take(); }

    const LaunchOptions& options() const { return options_; }
    float frameDelta() const { return kHeadlessFrame; }

private:
    void AddBuiltinSteps();
    InputModule* input() const;
    void Finish();

    Engine& engine_;
    LaunchOptions options_;
    Snapshot snapshot_;
    ScriptRunner script_;
    std::function<bool(const std::string&, std::string&)> screenshot_;
    std::function<bool(float&)> pump_;
    bool finished_ = false;
};

}  // namespace engine
