/*
 * Flies a spark along two curves, one for x and one for y, and reports its arrival. Launch makes
 * the object from its template and calls StartAnim, which draws a random bend per axis and resets
 * the flight state. FixedUpdate then samples both curves by elapsed time, moving the head and
 * feeding the trail, until the flight time is up and Arrive swaps them for the burst. The object
 * outlives its arrival so that the burst, its child, can play out.
 */
#include "match3/gui/TrailEffect.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefabs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Glintfield::Scripts::GUI {

namespace {

constexpr int kSortingOrder = 6;  // above pieces and their effects

// [-max, max): the top of the range is never drawn.
float Bend() {
    // The top 24 of 32 random bits fit a float exactly, so unit runs from 0 to just under 1 with
    // no rounding up. A unit of 0 gives -2.5, 0.5 gives 0 and 0.75 gives 1.25.
    const float unit = static_cast<float>(engine::Random::NextUInt() >> 8) * (1.0f / 16777216.0f);
    return -TrailEffect::kMaxBend + 2 * TrailEffect::kMaxBend * unit;
}

// Start, bent middle, end; slopes chosen so the path is smooth through the bend.
engine::AnimationCurve BentCurve(float from, float to, float bend) {
    const float t1 = TrailEffect::kBendAt;
    const float t2 = TrailEffect::kFlightSeconds;
    // From 0 to 4 with a bend of 1, mid is 3 and the slopes are 12, 8 and 4. The middle key uses
    // the slope of the straight line on both sides, so there is no kink there.
    const float mid = (from + to) / 2 + bend;
    const float s0 = (mid - from) / t1;
    const float s1 = (to - from) / t2;
    const float s2 = (to - mid) / (t2 - t1);
    return engine::AnimationCurve({{0, from, s0, s0}, {t1, mid, s1, s1}, {t2, to, s2, s2}});
}

void Build(engine::GameObject& root) {
    auto* head = root.AddComponent<engine::SpriteRenderer>();
    head->sprite = engine::SpriteCache::Get("Particles/sparkle");
    head->color = engine::Color::FromBytes(255, 240, 170);
    head->sortingOrder = kSortingOrder + 1;
    root.transform()->SetLocalScale({0.8f, 0.8f, 1});

    auto* line = root.AddComponent<engine::LineRenderer>();
    // The start of the line is its oldest point, since new points are appended at the back. That
    // is why the start is thin and transparent and the end, next to the head, wide and bright.
    line->startWidth = 0.04f;
    line->endWidth = 0.22f;
    line->startColor = engine::Color{1.0f, 0.85f, 0.35f, 0.0f};
    line->endColor = engine::Color{1.0f, 0.97f, 0.8f, 0.9f};
    line->sortingOrder = kSortingOrder;

    engine::GameObject* boom = engine::GameObject::Create("Explosion", root.transform());
    auto* burst = boom->AddComponent<engine::ParticleSystem>();
    burst->bursts = {{0, 26}};
    burst->duration = 0.3f;
    burst->startLifetime = {0.35f, 0.7f};
    burst->startSpeed = {1.5f, 4.0f};
    burst->startSize = {0.12f, 0.3f};
    burst->drag = 2.5f;
    burst->startColor = engine::Color::FromBytes(255, 236, 140);
    burst->endColor = engine::Color{1.0f, 0.55f, 0.2f, 0.0f};
    burst->sprite = engine::SpriteCache::Get("Particles/sparkle");
    burst->sortingOrder = kSortingOrder + 2;
    // Kept inactive until Arrive switches it on, so the burst doesn't go off at the launch point.
    boom->SetActive(false);

    auto* trail = root.AddComponent<TrailEffect>();
    trail->explosion = boom->handle();
}

}  // namespace

void TrailEffect::Register() {
    if (engine::Prefabs::Has(kPrefab)) return;
    engine::Prefabs::Register(kPrefab, Build);
}

// Callers must check for null: when the template is absent, can't be instantiated or has no
// TrailEffect, no flight starts and onArrive is never run.
engine::GameObject* TrailEffect::Launch(std::string_view path, engine::Vector3 from, engine::Vector3 to,
                                       std::function<void()> onArrive) {
    if (path == kPrefab) Register();
    if (!engine::Prefabs::Has(path)) return nullptr;
    engine::GameObject* spark = engine::Prefabs::Instantiate(path, from);
    if (!spark) return nullptr;
    TrailEffect* trail = spark->GetComponent<TrailEffect>();
    if (!trail) {
        engine::Destroy(spark);
        return nullptr;
    }
    // Comes after Instantiate has placed the spark, because StartAnim takes the current position
    // as the start of the path.
    trail->StartAnim(to, std::move(onArrive));
    return spark;
}

// An interface element lives in screen space, so the middle of its rectangle is converted: x 100
// with width 60 gives 130. The result is put at z 0. Without a root canvas, a main camera or a
// rectangle of some size, the transform's position is used instead.
engine::Vector3 TrailEffect::StartPointOf(engine::GameObject& object) {
    engine::RectTransform* rt = engine::RectTransform::Find(object);
    if (!rt || !engine::Canvas::RootOf(object)) return object.transform()->position();
    const engine::Rect screen = rt->ScreenRect();
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || screen.width <= 0 || screen.height <= 0) return object.transform()->position();
    const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x + screen.width / 2, screen.y + screen.height / 2, 0});
    return {world.x, world.y, 0};
}

// Calling this during a flight starts over from the present position and drops the earlier
// callback without running it. The spark keeps its starting z all the way; only x and y follow the
// target.
void TrailEffect::StartAnim(engine::Vector3 target, std::function<void()> onArrive) {
    const engine::Vector3 from = transform()->position();
    bend_ = {Bend(), Bend()};
    curveX_ = BentCurve(from.x, target.x, bend_.x);
    curveY_ = BentCurve(from.y, target.y, bend_.y);
    z_ = from.z;
    elapsed_ = 0;
    flying_ = true;
    arrived_ = false;
    onArrive_ = std::move(onArrive);
    if (auto* line = GetComponent<engine::LineRenderer>()) line->positions.assign(1, from);
}

void TrailEffect::FixedUpdate() {
    if (!flying_) return;
    elapsed_ += engine::Time::fixedDeltaTime();
    // Steps that add up to the flight time in floats may fall a hair short of it.
    const bool done = elapsed_ >= kFlightSeconds - 1e-4f;
    // Pinned to the exact flight time on the last step, so the spark ends on the target rather
    // than just before or past it. With steps of 0.02 that is the 25th.
    const float t = done ? kFlightSeconds : elapsed_;
    const engine::Vector3 p{curveX_.Evaluate(t), curveY_.Evaluate(t), z_};
    transform()->SetPosition(p);
    PushTrailPoint(p);
    if (done) Arrive();
}

void TrailEffect::PushTrailPoint(engine::Vector3 p) {
    auto* line = GetComponent<engine::LineRenderer>();
    if (!line) return;
    line->positions.push_back(p);
    // One point comes in per step, so dropping the oldest when a 13th is added keeps the trail at
    // 12 or fewer.
    if (line->positionCount() > kTrailPoints) line->positions.erase(line->positions.begin());
}

// Clearing flying_ makes later physics steps return early, so this runs once per flight.
void TrailEffect::Arrive() {
    flying_ = false;
    arrived_ = true;
    if (auto* head = GetComponent<engine::SpriteRenderer>()) head->set_enabled(false);
    if (auto* line = GetComponent<engine::LineRenderer>()) line->positions.clear();
    if (engine::GameObject* boom = explosion.get()) {
        // Moved while still inactive, so the burst begins at the arrival point.
        boom->transform()->SetPosition(transform()->position());
        boom->SetActive(true);
    }
    engine::Destroy(gameObject(), kLingerSeconds);
    // Last: the caller may stop or delete things that hold this spark.
    std::function<void()> call = std::move(onArrive_);
    // The callback is moved out and the member emptied before the call, so a callback that starts
    // a new flight can store its own without having it wiped here.
    onArrive_ = nullptr;
    if (call) call();
}

}  // namespace Glintfield::Scripts::GUI
