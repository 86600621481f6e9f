#pragma once
// Game time. The frame loop advances it; everything else only reads it.
#include <cstdint>

namespace engine {

class Time {
public:
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void set_fixedDeltaTime(float v) { fixedDeltaTime_ = v > 0.0001f ? v : 0.0001f; }
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    static int frameCount() { return frameCount_; }
    static float timeScale() { return timeScale_; }
    static void set_timeScale(float v) { timeScale_ = v < 0 ? 0 : v; }
    static bool inFixedTimeStep() { return inFixedStep_; }
    // Longest frame the game simulates; a longer real gap (debugger, sleep) is cut to this.
    static float maximumDeltaTime() { return maximumDeltaTime_; }
    // Instant mode (Engine::SetInstant): every frame also leaps the clocks ahead by kInstantLeap,
    // so timed waits, delayed calls and anything that measures elapsed time finish in one frame,
    // while deltaTime, fixed steps and physics keep their usual sizes.
    static constexpr double kInstantLeap = 60.0;
    static bool instant() { return instant_; }

private:
    friend class Engine;
    static void Reset() {
        time_ = unscaledTime_ = fixedTime_ = 0;
        deltaTime_ = unscaledDeltaTime_ = 0;
        fixedDeltaTime_ = 0.02f;
        frameCount_ = 0;
        timeScale_ = 1;
        inFixedStep_ = false;
        instant_ = false;
    }
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline double fixedTime_ = 0;
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline float maximumDeltaTime_ = 1.0f / 3.0f;
    static inline int frameCount_ = 0;
    static inline float timeScale_ = 1;
    static inline bool inFixedStep_ = false;
    static inline bool instant_ = false;
};

}  // namespace engine
