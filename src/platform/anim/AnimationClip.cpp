/*
 * Builds, times, samples and checks keyframed clips. The builder methods each append one track or
 * event and return the clip, so calls can be chained. LocalTime folds a running play time into the
 * clip's own range, and Sample evaluates the tracks at exactly the time it is given, without
 * wrapping. CollectEvents instead takes a span of unwrapped play time, because a single step may
 * cross the loop point several times. Timing and event checks rest on Length, so a change there
 * affects all of them.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimJson.h"
#include "platform/anim/AnimationPose.h"
#include "platform/engine/Debug.h"

namespace engine {

AnimationClip::AnimationClip(std::string clipName, float clipLength, bool looping)
    : name(std::move(clipName)), length(clipLength), loop(looping) {}

// Tracks are not merged: if two name the same path and property, Sample applies both in order and
// the later one wins.
AnimationClip& AnimationClip::Curve(std::string path, AnimatedProperty property, AnimationCurve curve) {
    curves.push_back({std::move(path), property, std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::Linear(std::string path, AnimatedProperty property,
                                     std::vector<std::pair<float, float>> keys) {
    // The slopes below are taken between neighbours, so the keys must be in time order first.
    std::sort(keys.begin(), keys.end());
    AnimationCurve c;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Keyframe k{keys[i].first, keys[i].second, 0, 0};
        if (i > 0) {
            const float dt = keys[i].first - keys[i - 1].first;
            // Each tangent is the slope of its own segment, which gives straight lines with
            // corners at the keys. For (0, 0), (0.5, 2), (1, 2) the middle key gets 4 coming in
            // and 0 going out. Two keys at the same time get slope 0 instead of a division by
            // zero.
            k.inTangent = dt > 0 ? (keys[i].second - keys[i - 1].second) / dt : 0;
        }
        if (i + 1 < keys.size()) {
            const float dt = keys[i + 1].first - keys[i].first;
            k.outTangent = dt > 0 ? (keys[i + 1].second - keys[i].second) / dt : 0;
        }
        c.AddKey(k);
    }
    return Curve(std::move(path), property, std::move(c));
}

AnimationClip& AnimationClip::Smooth(std::string path, AnimatedProperty property,
                                     std::vector<std::pair<float, float>> keys) {
    AnimationCurve c;
    // Flat tangents make the value ease out of one key and into the next. No slopes are computed,
    // so the neighbours don't matter here.
    for (const auto& [t, v] : keys) c.AddKey(Keyframe{t, v, 0, 0});
    return Curve(std::move(path), property, std::move(c));
}

AnimationClip& AnimationClip::Sprites(std::string path, std::vector<SpriteKey> keys) {
    sprites.push_back({std::move(path), std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::Active(std::string path, std::vector<ActiveKey> keys) {
    actives.push_back({std::move(path), std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::Event(float time, std::string functionName, std::string stringParameter,
                                    float floatParameter, int intParameter) {
    events.push_back({time, std::move(functionName), std::move(stringParameter), floatParameter, intParameter});
    return *this;
}

float AnimationClip::Length() const {
    // A positive length wins even when keys lie beyond it. Otherwise the latest key or event
    // decides: a last curve key at 0.8 and an event at 1.2 give 1.2. The scan runs again on each
    // call.
    if (length > 0) return length;
    float end = 0;
    for (const auto& c : curves) {
        for (const auto& k : c.curve.keyframes) end = std::max(end, k.time);
    }
    for (const auto& s : sprites) {
        for (const auto& k : s.keys) end = std::max(end, k.time);
    }
    for (const auto& a : actives) {
        for (const auto& k : a.keys) end = std::max(end, k.time);
    }
    for (const auto& e : events) end = std::max(end, e.time);
    return end;
}

double AnimationClip::LocalTime(double playTime) const {
    const double len = Length();
    if (len <= 0) return 0;
    if (loop) {
        // Flooring also wraps negative times forward: with length 1, 2.5 becomes 0.5 and -0.25
        // becomes 0.75.
        const double t = playTime - std::floor(playTime / len) * len;
        // For a tiny negative time the sum can round up to the full length, which belongs to the
        // start of the next loop.
        return t >= len ? 0.0 : t;
    }
    return std::clamp(playTime, 0.0, len);
}

namespace {

// The key in effect at t: the latest one at or before it, else the earliest (keys may come unsorted).
template <class Key>
const Key* KeyAt(const std::vector<Key>& keys, double t) {
    const Key* best = nullptr;
    const Key* first = nullptr;
    for (const Key& k : keys) {
        if (!first || k.time < first->time) first = &k;
        // With >=, the later listed of two keys at the same time wins.
        if (k.time <= t && (!best || k.time >= best->time)) best = &k;
    }
    return best ? best : first;
}

}  // namespace

void AnimationClip::Sample(double t, AnimationPose& pose) const {
    const float ft = static_cast<float>(t);
    for (const auto& c : curves) {
        // A track without keys must not touch the pose, so whatever was there before stays.
        if (c.curve.keyframes.empty()) continue;
        pose.At(c.path)[c.property] = c.curve.Evaluate(ft);
    }
    for (const auto& s : sprites) {
        // Sprites and active flags switch at their keys and are never blended.
        if (const SpriteKey* k = KeyAt(s.keys, t)) pose.At(s.path).sprite = k->sprite;
    }
    for (const auto& a : actives) {
        if (const ActiveKey* k = KeyAt(a.keys, t)) pose.At(a.path).active = k->active;
    }
}

void AnimationClip::CollectEvents(double from, double to, bool includeFrom, std::vector<EventHit>& out,
                                  int maxHits) const {
    out.clear();
    // The span excludes its start unless includeFrom is set, so an event on the border of two
    // consecutive steps is reported once. An empty span can match only with includeFrom.
    if (events.empty() || to < from || (to == from && !includeFrom)) return;
    const double len = Length();
    bool truncated = false;
    for (int i = 0; i < static_cast<int>(events.size()); ++i) {
        const double te = events[i].time;
        if (te < 0 || te > len) continue;  // never reached
        // A loop of zero length is handled as a single pass, since the repeat count below divides
        // by the length.
        if (!loop || len <= 0) {
            if ((te > from || (includeFrom && te == from)) && te <= to) out.push_back({te, i});
            continue;
        }
        // Occurrences te + k * len, k >= 0, inside the span.
        double k = std::max(0.0, std::ceil((from - te) / len));
        // Starts at the first repeat not before the span. With length 1, an event at 0.25 and a
        // span from 0.5 to 2.5, k starts at 1 and the hits are 1.25 and 2.25.
        for (;; k += 1) {
            const double at = te + k * len;
            if (at > to) break;
            if (at < from || (at == from && !includeFrom)) continue;
            // Bounds the work when a very short loop meets a long step.
            if (static_cast<int>(out.size()) >= maxHits) {
                truncated = true;
                break;
            }
            out.push_back({at, i});
        }
    }
    // Hits were gathered event by event, so they are put into time order here; events at the same
    // moment keep their order in the clip.
    std::sort(out.begin(), out.end(), [](const EventHit& a, const EventHit& b) {
        return a.at != b.at ? a.at < b.at : a.index < b.index;
    });
    // The single-pass branch adds hits without checking the limit, so the cut for it happens here,
    // after sorting, and keeps the earliest.
    if (static_cast<int>(out.size()) > maxHits) {
        out.resize(static_cast<std::size_t>(maxHits));
        truncated = true;
    }
    if (truncated) {
        Debug::LogWarning("Animation clip '" + name + "': more than " + std::to_string(maxHits) +
                          " events in one step; the rest were dropped");
    }
}

std::vector<std::string> AnimationClip::Validate() const {
    std::vector<std::string> problems;
    const std::string who = "clip '" + name + "'";
    if (!std::isfinite(length) || length < 0) problems.push_back(who + ": length must be 0 or more");
    // With no set length this already covers the latest event, so only negative times can then
    // fall outside. Events reported here as outside are the ones CollectEvents skips.
    const float len = Length();
    for (std::size_t i = 0; i < events.size(); ++i) {
        const auto& e = events[i];
        if (e.functionName.empty()) problems.push_back(who + ": events[" + std::to_string(i) + "] has no functionName");
        if (e.time < 0 || e.time > len) {
            problems.push_back(who + ": events[" + std::to_string(i) + "] at " + std::to_string(e.time) +
                               " s lies outside the clip (0.." + std::to_string(len) + " s)");
        }
    }
    for (std::size_t i = 0; i < curves.size(); ++i) {
        if (curves[i].curve.keyframes.empty()) problems.push_back(who + ": curves[" + std::to_string(i) + "] has no keys");
    }
    return problems;
}

std::optional<AnimationClip> AnimationClip::FromJson(std::string_view text, std::string_view source, std::string* error) {
    AnimationClip clip;
    if (!anim_json::Read(text, source, clip, error)) return std::nullopt;
    // Only the length can reject a parsed clip. Unnamed events, events outside the clip and empty
    // curves still load, and Validate reports them.
    if (!std::isfinite(clip.length) || clip.length < 0) {
        if (error) *error = std::string(source) + ": field 'length': must be 0 or more";
        return std::nullopt;
    }
    return clip;
}

std::string AnimationClip::ToJson(bool pretty) const { return anim_json::Write(*this, pretty); }

}  // namespace engine
