#include "platform/window/FramePacer.h"

#include <thread>

namespace engine {

void FramePacer::set_targetFrameRate(int fps) {
    // The loop may set the rate every frame; only a new rate starts a new schedule.
    if (fps == fps_ && started_) return;
    fps_ = fps;
    period_ = fps > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps))
                      : Clock::duration::zero();
    started_ = false;
}

float FramePacer::Tick() {
    const auto now = Clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        next_ = now + period_;
        return fps_ > 0 ? 1.0f / static_cast<float>(fps_) : 1.0f / 60.0f;
    }
    if (period_ > Clock::duration::zero()) {
        if (now < next_) std::this_thread::sleep_until(next_);
        const auto after = Clock::now();
        // More than a frame late: start the schedule again instead of rushing to catch up.
        next_ = after - next_ > period_ ? after + period_ : next_ + period_;
    }
    const auto t = Clock::now();
    const float dt = std::chrono::duration<float>(t - last_).count();
    last_ = t;
    return dt;
}

}  // namespace engine
