/*
 * Plays animations on numbered tracks, each with a current entry and a queue, and turns elapsed
 * time into notifications and pose values. Update moves each current entry through Advance, which
 * has Play report the span covered and then switches to the queued entry once its delay is
 * reached. Start and End wait in pending_ until Drain hands them out, while Play raises Complete
 * and UserEvent directly. Handlers may change tracks during all of this, so current_ is checked
 * again after they run.
 */
#include "platform/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/SkeletonData.h"
#include "platform/engine/Debug.h"

namespace engine {

// A negative track time is a wait and gives 0, so the first frame shows meanwhile. Looping wraps:
// 2.5 s on a 1 s animation gives 0.5; the last test catches a remainder that rounding pushed up to
// the full length.
double TrackEntry::AnimationTime() const {
    if (!clip_) return 0;
    const double t = std::max(trackTime, 0.0);
    if (loop) {
        const double len = animationEnd;
        if (len <= 0) return 0;
        const double w = t - std::floor(t / len) * len;
        return w >= len ? 0.0 : w;
    }
    return std::min(t, static_cast<double>(animationEnd));
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
    ClearTracks();
    data_ = std::move(data);
}

AnimationState::Track* AnimationState::TrackAt(int trackIndex, const char* op) {
    if (trackIndex < 0 || trackIndex >= kMaxTracks) {
        Debug::LogWarning(std::string(op) + ": track " + std::to_string(trackIndex) + " is out of range 0.." +
                          std::to_string(kMaxTracks - 1));
        return nullptr;
    }
    if (trackIndex >= static_cast<int>(tracks_.size())) tracks_.resize(static_cast<std::size_t>(trackIndex) + 1);
    return &tracks_[static_cast<std::size_t>(trackIndex)];
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int trackIndex, std::string_view animationName, bool loop,
                                                     const char* op) {
    const AnimationClip* clip = data_ ? data_->FindAnimation(animationName) : nullptr;
    if (!clip) {
        Debug::LogWarning(std::string(op) + ": skeleton '" + (data_ ? data_->name : std::string("(none)")) +
                          "' has no animation '" + std::string(animationName) + "'");
        return nullptr;
    }
    auto e = std::make_shared<TrackEntry>();
    e->trackIndex = trackIndex;
    e->animationName = std::string(animationName);
    e->loop = loop;
    e->animationEnd = clip->Length();
    // Stored beside clip_, a raw pointer the data handed out, so the entry still refers to the
    // data its clip came from after SetData installs another.
    e->data_ = data_;
    e->clip_ = clip;
    return e;
}

// Queues End before Start, so listeners hear the old entry finish first. Clearing current_ takes
// effect at once and stops a Play loop still walking the old entry's events. trackTime is left
// alone because AddAnimation may have set a negative start.
void AnimationState::MakeCurrent(Track& track, std::shared_ptr<TrackEntry> entry) {
    if (track.current) {
        track.current->current_ = false;
        pending_.push_back({Notice::End, track.current});
    }
    entry->current_ = true;
    entry->fromStart_ = true;
    track.current = entry;
    pending_.push_back({Notice::Start, std::move(entry)});
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int trackIndex, std::string_view animationName, bool loop) {
    Track* track = TrackAt(trackIndex, "SetAnimation");
    if (!track) return nullptr;
    auto entry = NewEntry(trackIndex, animationName, loop, "SetAnimation");
    if (!entry) return nullptr;
    track->queue.clear();
    MakeCurrent(*track, entry);
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int trackIndex, std::string_view animationName, bool loop,
                                                         float delay) {
    Track* track = TrackAt(trackIndex, "AddAnimation");
    if (!track) return nullptr;
    auto entry = NewEntry(trackIndex, animationName, loop, "AddAnimation");
    if (!entry) return nullptr;
    if (!std::isfinite(delay)) delay = 0;
    const std::shared_ptr<TrackEntry>& last = track->queue.empty() ? track->current : track->queue.back();
    if (!last) {
        // The wait is stored as negative time: a delay of 0.5 starts at -0.5, and Play reports
        // nothing until 0 is reached. Start is announced on the next Update, not after the wait.
        entry->trackTime = -std::max(delay, 0.0f);
        MakeCurrent(*track, entry);
        return entry;
    }
    // Measured on the previous entry's track time. After a 2 s animation, 0 gives 2, -0.5 gives
    // 1.5 and -3 gives 0; a positive delay is used as it is.
    entry->delay = delay <= 0 ? std::max(0.0f, last->animationEnd + delay) : delay;
    track->queue.push_back(entry);
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int trackIndex) const {
    if (trackIndex < 0 || trackIndex >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[static_cast<std::size_t>(trackIndex)].current;
}

void AnimationState::ClearTrack(int trackIndex) {
    if (trackIndex < 0 || trackIndex >= static_cast<int>(tracks_.size())) return;
    Track& track = tracks_[static_cast<std::size_t>(trackIndex)];
    track.queue.clear();
    if (track.current) {
        track.current->current_ = false;
        pending_.push_back({Notice::End, std::move(track.current)});
        track.current.reset();
    }
}

void AnimationState::ClearTracks() {
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) ClearTrack(i);
}

void AnimationState::Drain() {
    // Handlers may queue further notices; they are delivered in this same pass.
    for (std::size_t i = 0; i < pending_.size() && i < 1000; ++i) {
        // A copy, since a handler that starts an animation pushes onto pending_ and may move its
        // storage.
        const Pending p = pending_[i];
        if (p.notice == Notice::Start) {
            p.entry->Start.Invoke(*p.entry);
            Start.Invoke(*p.entry);
        } else {
            p.entry->End.Invoke(*p.entry);
            End.Invoke(*p.entry);
        }
    }
    pending_.clear();
}

void AnimationState::Update(float deltaSeconds) {
    Drain();
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) {
        const std::shared_ptr<TrackEntry> entry = tracks_[static_cast<std::size_t>(i)].current;
        if (!entry) continue;
        Advance(i, entry, static_cast<double>(deltaSeconds) * timeScale * entry->timeScale, 0);
    }
    Drain();
}

// Moves one entry forward and hands the rest of the step to the queued one. From 0.9 with delta
// 0.3 and a next delay of 1.0, the entry plays to 1.0 and the next one gets 0.2.
void AnimationState::Advance(int trackIndex, const std::shared_ptr<TrackEntry>& entry, double delta, int depth) {
    const double prev = entry->trackTime;
    entry->trackTime += delta;
    double until = entry->trackTime;

    Track& track = tracks_[static_cast<std::size_t>(trackIndex)];
    std::shared_ptr<TrackEntry> next = track.queue.empty() ? nullptr : track.queue.front();
    const bool switching = next && entry->trackTime >= next->delay;
    if (switching) until = std::max(prev, static_cast<double>(next->delay));

    // Handlers run in here and may grow tracks_, so the track reference is not used afterwards.
    Play(entry, std::max(prev, 0.0), until);
    if (!switching || !entry->current_) return;

    // The queue may have changed in a handler; only switch to the entry we checked.
    Track& again = tracks_[static_cast<std::size_t>(trackIndex)];
    if (again.queue.empty() || again.queue.front() != next) return;
    again.queue.pop_front();
    const double leftover = std::min(entry->trackTime - until, std::max(delta, 0.0));
    MakeCurrent(again, next);
    // Delivers End and Start before the new entry's own events.
    Drain();
    if (depth < 16 && next->current_) Advance(trackIndex, next, leftover, depth + 1);
}

void AnimationState::Play(const std::shared_ptr<TrackEntry>& entry, double from, double to) {
    if (to < 0 || !entry->clip_) return;
    const bool includeFrom = entry->fromStart_;
    // An empty span counts only on an entry's first play, so events at time 0 fire even with a
    // zero delta. During a wait the return above leaves fromStart_ set for the step that reaches
    // 0.
    if (to < from || (to == from && !includeFrom)) return;
    entry->fromStart_ = false;

    const AnimationClip& clip = *entry->clip_;
    clip.CollectEvents(from, to, includeFrom, hits_);
    std::vector<EventHit> hits = hits_;
    constexpr int kComplete = -1;
    const double len = entry->animationEnd;
    if (entry->loop && len > 0) {
        // One completion per multiple of the length in (from, to]: length 1, from 0.5 to 2.2 gives
        // 1 and 2. A span starting exactly at 1 begins with 2, so no loop end is reported twice.
        for (double k = std::floor(from / len) + 1; k * len <= to && hits.size() < 2000; k += 1) {
            hits.push_back({k * len, kComplete});
        }
    } else if ((from < len || (includeFrom && from == len)) && len <= to) {
        // Reported by the span that reaches the end; from == len covers an animation of zero
        // length on its first step, looping or not.
        hits.push_back({len, kComplete});
    }
    // Events first where they share a time with the end.
    std::stable_sort(hits.begin(), hits.end(), [](const EventHit& a, const EventHit& b) {
        if (a.at != b.at) return a.at < b.at;
        return (a.index == kComplete ? 1 : 0) < (b.index == kComplete ? 1 : 0);
    });
    for (const EventHit& h : hits) {
        if (!entry->current_) break;  // replaced by a handler
        if (h.index == kComplete) {
            entry->Complete.Invoke(*entry);
            Complete.Invoke(*entry);
        } else {
            const AnimationEvent& e = clip.events[static_cast<std::size_t>(h.index)];
            entry->UserEvent.Invoke(*entry, e);
            UserEvent.Invoke(*entry, e);
        }
    }
}

// Adds to what the pose already holds, so clearing it between frames is up to the caller.
void AnimationState::Apply(AnimationPose& pose) const {
    for (const Track& t : tracks_) {
        if (t.current && t.current->clip_) t.current->clip_->Sample(t.current->AnimationTime(), pose);
    }
}

}  // namespace engine
