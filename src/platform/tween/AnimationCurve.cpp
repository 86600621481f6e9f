/*
 * Builds keyframe curves and samples them at a given time. The constructor and AddKey keep keys in
 * time order, but the key list is public, so Evaluate checks the order itself before handing the
 * keys to EvaluateSorted.
 */
#include "platform/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

float EvaluateSorted(const std::vector<Keyframe>& keys, float time) {
    if (keys.empty()) return 0.0f;
    if (!(time > keys.front().time)) return keys.front().value;  // NaN lands here too
    if (time >= keys.back().time) return keys.back().value;
    // First key strictly after `time`; the segment is [it - 1, it].
    const auto it = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(it - 1);
    const Keyframe& b = *it;
    const float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    // Handled before the formula, where an infinite slope times a zero weight would give NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float s = (time - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite weights; slopes are per second, hence the factor dt. Between (0, 0) and (2, 4) with
    // slopes 2, time 1 gives s = 0.5 and 0.5 + 2 - 0.5 = 2.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keyframes(std::move(keys)) {
    // Stable, so keys sharing a time keep their given order.
    std::stable_sort(keyframes.begin(), keyframes.end(), ByTime);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float dt = t1 - t0;
    // Two points at the same time have no slope, so 0 avoids dividing by zero.
    const float slope = dt != 0.0f ? (v1 - v0) / dt : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }

int AnimationCurve::AddKey(const Keyframe& key) {
    // NaN compares false with everything and would break the ordering that the binary search
    // needs.
    if (std::isnan(key.time)) return -1;
    const auto it = std::lower_bound(keyframes.begin(), keyframes.end(), key, ByTime);
    if (it != keyframes.end() && it->time == key.time) return -1;
    const auto at = keyframes.insert(it, key);
    return static_cast<int>(at - keyframes.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < static_cast<int>(keyframes.size())) keyframes.erase(keyframes.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
    if (std::is_sorted(keyframes.begin(), keyframes.end(), ByTime)) return EvaluateSorted(keyframes, time);
    // Sorts a copy because the method is const; an unordered curve pays for this on each call.
    std::vector<Keyframe> sorted = keyframes;
    std::stable_sort(sorted.begin(), sorted.end(), ByTime);
    return EvaluateSorted(sorted, time);
}

}  // namespace engine
