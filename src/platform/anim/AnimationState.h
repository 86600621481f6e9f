#pragma once
// The tracks of a SkeletonAnimation. Each track plays one entry at a time with a queue behind it;
// higher tracks are applied after lower ones and win where they animate the same part.
// Start and End notifications of SetAnimation / AddAnimation / ClearTrack are delivered on the next
// Update (so listeners added to the returned entry hear its Start); Complete and the animation's
// own events are delivered while Update advances the time, in play order.
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationPose.h"
#include "platform/anim/TrackEntry.h"
#include "platform/engine/Event.h"

namespace engine {

struct SkeletonData;

class AnimationState {
public:
    static constexpr int kMaxTracks = 16;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Ends every track and takes new data.
    void SetData(std::shared_ptr<const SkeletonData> data);
    const std::shared_ptr<const SkeletonData>& data() const { return data_; }

    // Replaces what the track plays (its queue is dropped). Null, with a warning, for an unknown
    // animation or track; the track then keeps playing what it had.
    std::shared_ptr<TrackEntry> SetAnimation(int trackIndex, std::string_view animationName, bool loop);
    // Queues after the track's last entry. delay <= 0: starts when that entry ends (one loop for a
    // looping entry), moved by delay. On an empty track it plays after `delay` seconds.
    std::shared_ptr<TrackEntry> AddAnimation(int trackIndex, std::string_view animationName, bool loop, float delay);
    std::shared_ptr<TrackEntry> GetCurrent(int trackIndex) const;
    void ClearTrack(int trackIndex);
    void ClearTracks();
    int trackCount() const { return static_cast<int>(tracks_.size()); }

    float timeScale = 1;

    void Update(float deltaSeconds);
    // Writes every track's current animation into the pose, lowest track first.
    void Apply(AnimationPose& pose) const;

    Event<TrackEntry&> Start;
    Event<TrackEntry&> Complete;
    Event<TrackEntry&> End;
    Event<TrackEntry&, const AnimationEvent&> UserEvent;

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
    };
    enum class Notice { Start, End };
    struct Pending {
        Notice notice;
        std::shared_ptr<TrackEntry> entry;
    };
    std::shared_ptr<TrackEntry> NewEntry(int trackIndex, std::string_view animationName, bool loop, const char* op);
    Track* TrackAt(int trackIndex, const char* op);
    void MakeCurrent(Track& track, std::shared_ptr<TrackEntry> entry);
    void Advance(int trackIndex, const std::shared_ptr<TrackEntry>& entry, double delta, int depth);
    void Play(const std::shared_ptr<TrackEntry>& entry, double from, double to);
    void Drain();

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    std::vector<Pending> pending_;
    std::vector<EventHit> hits_;
};

}  // namespace engine
