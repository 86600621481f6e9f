#pragma once
// A keyframed animation: curves on the local transform and colour of the animated object or of a
// child given by a relative path ("" = the object itself, "Body/Arm" = a child), stepped sprite
// frames, an active flag, and timed events. Plain fields, so clips can ship as JSON data; the
// builder methods make them in code.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationEvent.h"
#include "platform/tween/AnimationCurve.h"

namespace engine {

class AnimationPose;

enum class AnimatedProperty {
    PositionX,
    PositionY,
    PositionZ,
    ScaleX,
    ScaleY,
    RotationZ,  // degrees
    ColorR,
    ColorG,
    ColorB,
    ColorA,
};

struct CurveTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
    AnimationCurve curve;
};

// Each key holds until the next one; an empty name hides the sprite.
struct SpriteKey {
    float time = 0;
    std::string sprite;
};
struct SpriteTrack {
    std::string path;
    std::vector<SpriteKey> keys;
};

struct ActiveKey {
    float time = 0;
    bool active = true;
};
struct ActiveTrack {
    std::string path;
    std::vector<ActiveKey> keys;
};

// One occurrence of a clip event inside a played span: absolute play time and index in `events`.
struct EventHit {
    double at = 0;
    int index = 0;
};

class AnimationClip {
public:
    std::string name;
    float length = 0;  // seconds; 0 = up to the last key or event
    bool loop = false;
    std::vector<CurveTrack> curves;
    std::vector<SpriteTrack> sprites;
    std::vector<ActiveTrack> actives;
    std::vector<AnimationEvent> events;

    AnimationClip() = default;
    AnimationClip(std::string clipName, float clipLength, bool looping);

    // Builders (return *this so a clip reads as one expression).
    AnimationClip& Curve(std::string path, AnimatedProperty property, AnimationCurve curve);
    // Straight segments through (time, value) pairs.
    AnimationClip& Linear(std::string path, AnimatedProperty property, std::vector<std::pair<float, float>> keys);
    // Smooth (flat-tangent) segments through (time, value) pairs.
    AnimationClip& Smooth(std::string path, AnimatedProperty property, std::vector<std::pair<float, float>> keys);
    AnimationClip& Sprites(std::string path, std::vector<SpriteKey> keys);
    AnimationClip& Active(std::string path, std::vector<ActiveKey> keys);
    AnimationClip& Event(float time, std::string functionName, std::string stringParameter = {},
                         float floatParameter = 0, int intParameter = 0);

    // Seconds of one play (or one loop).
    float Length() const;
    // Clip time for a play time: wrapped for a looping clip, held at the ends otherwise.
    double LocalTime(double playTime) const;
    // Writes the clip's values at clip time `t` (already local) into the pose.
    void Sample(double t, AnimationPose& pose) const;

    // Events whose time falls in the played span (from, to], or [from, to] when includeFrom, in play
    // order; a looping clip repeats them each loop. At most maxHits (the rest are dropped with a warning).
    void CollectEvents(double from, double to, bool includeFrom, std::vector<EventHit>& out, int maxHits = 1000) const;

    // Problems a designer should hear about (events past the end, unsorted keys...); empty when sound.
    std::vector<std::string> Validate() const;

    // JSON: {"name", "length", "loop", "curves": [{"path", "property": "PositionX", "curve": {"keyframes": [...]}}],
    //        "sprites": [{"path", "keys": [{"time", "sprite"}]}], "actives": [...], "events": [...]}.
    // `source` names the file in messages.
    static std::optional<AnimationClip> FromJson(std::string_view text, std::string_view source, std::string* error = nullptr);
    std::string ToJson(bool pretty = false) const;
};

}  // namespace engine
