#pragma once
// Holds the frame loop to a target rate (60 by default) by sleeping out the rest of each frame.
// Frames that run late do not bunch up afterwards: the schedule restarts from now.
#include <chrono>

namespace engine {

class FramePacer {
public:
    explicit FramePacer(int targetFrameRate = 60) { set_targetFrameRate(targetFrameRate); }
    // <= 0: no limit (vsync alone, if any, paces the loop).
    void set_targetFrameRate(int fps);
    int targetFrameRate() const { return fps_; }
    // Waits for the next frame's start; returns the real seconds since the previous call
    // (the target frame time on the first call).
    float Tick();

private:
    using Clock = std::chrono::steady_clock;
    int fps_ = 60;
    Clock::duration period_{};
    Clock::time_point next_{};
    Clock::time_point last_{};
    bool started_ = false;
};

}  // namespace engine
