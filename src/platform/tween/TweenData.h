#pragma once
// Storage of one pooled tween. Only the tween module and its creators touch this.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace engine::tween_detail {

// Up to four animated floats: a float, a Vector2, a Vector3 or a Color.
struct Values {
    float v[4] = {0, 0, 0, 0};
};

enum class Kind : uint8_t { Tweener, Sequence };

// What a tweener writes. Transform properties need no closures, so the common tweens cost no
// allocation once the pool has warmed up.
enum class Prop : uint8_t {
    None,  // delayed calls: nothing to write
    Position, PositionX, PositionY,
    LocalPosition, LocalPositionX, LocalPositionY,
    Scale, RotateZ, LocalRotateZ,
    PunchPosition, PunchScale, PunchRotation,
    ShakePosition, ShakeScale, ShakeRotation,
    Custom,
};

enum class Phase : int8_t { Before, Within, After };

struct SequenceEntry {
    // A child tween (slot + generation) or, when callback is set, a callback at `begin`.
    uint32_t slot = 0;
    uint64_t generation = 0;
    std::function<void()> callback;
    double begin = 0;
    double end = 0;
    Phase phase = Phase::Before;
};

struct TweenData {
    uint64_t generation = 0;
    bool live = false;
    bool started = false;
    bool paused = false;
    bool ignoreTimeScale = false;
    bool relative = false;
    bool nested = false;  // driven by a sequence, not by the module
    bool hasTarget = false;
    bool hasIntId = false;
    Kind kind = Kind::Tweener;
    Prop prop = Prop::None;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    int createdFrame = 0;
    Ease ease = Ease::OutQuad;
    float overshoot = kBackOvershoot;
    std::optional<AnimationCurve> curve;
    float duration = 0;
    float delay = 0;
    double delayElapsed = 0;
    double elapsed = 0;

    Handle<Object> target;
    Handle<GameObject> targetObject;  // the target's object, for the destroying and persistent tests
    Handle<Transform> transform;
    std::string id;
    int intId = 0;

    Values input;  // the end value as given (an offset when relative), or the punch/shake strength
    Values start;
    Values end;
    int vibrato = 10;
    float elasticity = 1;
    uint32_t seed = 0;

    std::function<Values()> getter;
    std::function<void(const Values&)> setter;
    std::function<void()> onStart, onUpdate, onComplete, onKill;

    // Sequences.
    std::vector<SequenceEntry> entries;
    double lastInsert = 0;
    double position = -1;  // last timeline position rendered; -1 before the first frame
    int lastLoop = 0;
};

}  // namespace engine::tween_detail
