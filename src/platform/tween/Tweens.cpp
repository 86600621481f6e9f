#include "platform/tween/Tweens.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/tween/TweenModule.h"

namespace engine {
namespace {

using tween_detail::Kind;
using tween_detail::Pack;
using tween_detail::Prop;
using tween_detail::TweenData;
using tween_detail::Values;

TweenModule* Module(const char* what) {
    TweenModule* m = TweenModule::Current();
    if (!m) Debug::LogError(std::string("Tweens::") + what + ": no tween module is running");
    return m;
}

// A transform tween bound to its transform.
Tween TransformTween(const char* what, Transform& t, Prop prop, const Values& to, float duration) {
    TweenModule* m = Module(what);
    if (!m) return {};
    const Tween tween = m->New(Kind::Tweener, prop, duration);
    TweenData* d = m->Resolve(tween);
    d->transform = Handle<Transform>(&t);
    d->input = to;
    tween.SetTarget(t);
    return tween;
}

Tween Effect(const char* what, Transform& t, Prop prop, const Values& strength, float duration, int vibrato,
             float elasticity) {
    const Tween tween = TransformTween(what, t, prop, strength, duration);
    if (TweenData* d = TweenModule::Current() ? TweenModule::Current()->Resolve(tween) : nullptr) {
        d->vibrato = vibrato;
        d->elasticity = elasticity;
        d->seed = Random::NextUInt();
    }
    return tween;
}

}  // namespace

Tween tween_detail::NewCustom(std::function<Values()> getter, std::function<void(const Values&)> setter,
                              const Values& to, float duration) {
    TweenModule* m = Module("To");
    if (!m) return {};
    const Tween tween = m->New(Kind::Tweener, Prop::Custom, duration);
    TweenData* d = m->Resolve(tween);
    d->getter = std::move(getter);
    d->setter = std::move(setter);
    d->input = to;
    return tween;
}

namespace Tweens {

Tween Move(Transform& t, Vector3 to, float duration) { return TransformTween("Move", t, Prop::Position, Pack(to), duration); }
Tween MoveX(Transform& t, float to, float duration) { return TransformTween("MoveX", t, Prop::PositionX, Pack(to), duration); }
Tween MoveY(Transform& t, float to, float duration) { return TransformTween("MoveY", t, Prop::PositionY, Pack(to), duration); }
Tween LocalMove(Transform& t, Vector3 to, float duration) {
    return TransformTween("LocalMove", t, Prop::LocalPosition, Pack(to), duration);
}
Tween LocalMoveX(Transform& t, float to, float duration) {
    return TransformTween("LocalMoveX", t, Prop::LocalPositionX, Pack(to), duration);
}
Tween LocalMoveY(Transform& t, float to, float duration) {
    return TransformTween("LocalMoveY", t, Prop::LocalPositionY, Pack(to), duration);
}
Tween Scale(Transform& t, Vector3 to, float duration) { return TransformTween("Scale", t, Prop::Scale, Pack(to), duration); }
Tween Scale(Transform& t, float to, float duration) { return Scale(t, Vector3{to, to, to}, duration); }
Tween Rotate(Transform& t, float toZDegrees, float duration) {
    return TransformTween("Rotate", t, Prop::RotateZ, Pack(toZDegrees), duration);
}
Tween LocalRotate(Transform& t, float toZDegrees, float duration) {
    return TransformTween("LocalRotate", t, Prop::LocalRotateZ, Pack(toZDegrees), duration);
}

Tween PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Effect("PunchPosition", t, Prop::PunchPosition, Pack(punch), duration, vibrato, elasticity);
}
Tween PunchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Effect("PunchScale", t, Prop::PunchScale, Pack(punch), duration, vibrato, elasticity);
}
Tween PunchRotation(Transform& t, float degrees, float duration, int vibrato, float elasticity) {
    return Effect("PunchRotation", t, Prop::PunchRotation, Pack(degrees), duration, vibrato, elasticity);
}
Tween ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato) {
    return Effect("ShakePosition", t, Prop::ShakePosition, Pack(strength), duration, vibrato, 1);
}
Tween ShakePosition(Transform& t, float duration, float strength, int vibrato) {
    return ShakePosition(t, duration, Vector3{strength, strength, 0}, vibrato);
}
Tween ShakeScale(Transform& t, float duration, Vector3 strength, int vibrato) {
    return Effect("ShakeScale", t, Prop::ShakeScale, Pack(strength), duration, vibrato, 1);
}
Tween ShakeScale(Transform& t, float duration, float strength, int vibrato) {
    return ShakeScale(t, duration, Vector3{strength, strength, 0}, vibrato);
}
Tween ShakeRotation(Transform& t, float duration, float degrees, int vibrato) {
    return Effect("ShakeRotation", t, Prop::ShakeRotation, Pack(degrees), duration, vibrato, 1);
}

Tween Value(float from, float to, float duration, std::function<void(float)> setter) {
    return Value<float>(from, to, duration, std::move(setter));
}

Tween Fade(const Object& target, std::function<Color()> get, std::function<void(Color)> set, float toAlpha,
           float duration) {
    if (!get || !set) {
        Debug::LogError("Tweens::Fade: a getter and a setter are needed");
        return {};
    }
    const Tween tween = tween_detail::NewCustom([get] { return Pack(get().a); },
                                                [get, set](const Values& v) {
                                                    Color c = get();
                                                    c.a = v.v[0];
                                                    set(c);
                                                },
                                                Pack(toAlpha), duration);
    return tween.SetTarget(target);
}

Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
    TweenModule* m = Module("DelayedCall");
    if (!m) return {};
    return m->New(Kind::Tweener, Prop::None, delay).OnComplete(std::move(fn)).SetUpdate(ignoreTimeScale);
}

Sequence CreateSequence() { return Sequence::Create(); }

int Kill(const Object& target, bool complete) {
    TweenModule* m = TweenModule::Current();
    return m ? m->Kill(target, complete) : 0;
}
int Kill(std::string_view id, bool complete) {
    TweenModule* m = TweenModule::Current();
    return m ? m->Kill(id, complete) : 0;
}
int Kill(int id, bool complete) {
    TweenModule* m = TweenModule::Current();
    return m ? m->Kill(id, complete) : 0;
}
int KillAll(bool complete) {
    TweenModule* m = TweenModule::Current();
    return m ? m->KillAll(complete) : 0;
}
bool IsTweening(const Object& target) {
    const TweenModule* m = TweenModule::Current();
    return m && m->IsTweening(target);
}
int ActiveCount() {
    const TweenModule* m = TweenModule::Current();
    return m ? m->ActiveCount() : 0;
}
void SetCapacity(int tweens) {
    if (TweenModule* m = TweenModule::Current()) m->SetCapacity(tweens);
}

}  // namespace Tweens
}  // namespace engine
