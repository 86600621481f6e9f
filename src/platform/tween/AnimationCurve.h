#pragma once
// A curve of keyframes, each with a value and incoming/outgoing slopes (value per second),
// evaluated as a cubic Hermite between neighbouring keys and held flat outside them.
// An infinite slope on either side of a segment makes that segment a step: it keeps the left
// key's value until the right key's time.
// Plain fields, so level data can hold a curve (see AnimationCurveJson.h).
#include <cstddef>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    constexpr bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends, S-shaped between.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    // Keeps the keys ordered by time. Returns the new key's index, or -1 when a key already sits
    // at that time (the curve is left as it was).
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    void RemoveKey(int index);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keyframes; }
    std::size_t length() const { return keyframes.size(); }
    float firstTime() const { return keyframes.empty() ? 0.0f : keyframes.front().time; }
    float lastTime() const { return keyframes.empty() ? 0.0f : keyframes.back().time; }
    // Time from the first key to the last.
    float duration() const { return lastTime() - firstTime(); }

    bool operator==(const AnimationCurve&) const = default;

    // Ordered by time when built through the methods above. Data read from a file may come in any
    // order; Evaluate copes with that.
    std::vector<Keyframe> keyframes;
};

}  // namespace engine
