#pragma once
// One animation playing (or queued) on a track of a SkeletonAnimation. Kept by shared pointer, so
// the game may hold on to it after it was replaced; it then simply stops changing.
#include <memory>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationEvent.h"
#include "platform/engine/Event.h"

namespace engine {

struct SkeletonData;

class TrackEntry {
public:
    TrackEntry() = default;
    TrackEntry(const TrackEntry&) = delete;
    TrackEntry& operator=(const TrackEntry&) = delete;

    int trackIndex = 0;
    std::string animationName;
    bool loop = false;
    float timeScale = 1;
    // Queued entries: seconds of the previous entry's track time after which this one starts.
    float delay = 0;
    // Seconds since the entry started (negative while a first entry waits out its delay).
    double trackTime = 0;
    // Seconds of one play of the animation.
    float animationEnd = 0;

    const AnimationClip* animation() const { return clip_; }
    // Played to its end at least once (for a looping entry: finished one loop).
    bool IsComplete() const { return trackTime >= animationEnd; }
    // Position inside the animation (wrapped for a looping entry).
    double AnimationTime() const;
    // True until the entry is replaced or cleared.
    bool isCurrent() const { return current_; }

    Event<TrackEntry&> Start;
    // Each time the animation reaches its end (each loop for a looping entry).
    Event<TrackEntry&> Complete;
    // Replaced or cleared.
    Event<TrackEntry&> End;
    // Timed events of the animation.
    Event<TrackEntry&, const AnimationEvent&> UserEvent;

private:
    friend class AnimationState;
    std::shared_ptr<const SkeletonData> data_;  // keeps clip_ alive
    const AnimationClip* clip_ = nullptr;
    bool fromStart_ = true;
    bool current_ = false;
};

}  // namespace engine
