/*
 * Plays the explosion of a failed time bomb as one coroutine on the bomb's own object.
 * ExlodeAnimation adds the component and starts Run, which takes the piece through flight, shake,
 * splash and wave and then calls the bomb's finish callback. Run changes the piece's scale,
 * sprites and label on the way and has to restore them before the piece returns to its pool,
 * because the same object is used again.
 */
#include "match3/gui/BombFailedAnimation.h"

#include <cmath>

#include "core/ISoundEffects.h"
#include "match3/core/LevelManager.h"
#include "match3/items/Item.h"
#include "match3/items/itemTimeBomb.h"
#include "match3/level/LevelData.h"
#include "match3/system/ObjectPooler.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

namespace Glintfield::Scripts::GUI {

using engine::Vector3;

void BombFailedAnimation::ExlodeAnimation(Items::itemTimeBomb& bomb) {
    // The component itself marks a running explosion, so a second call for the same bomb does
    // nothing.
    if (bomb.GetComponent<BombFailedAnimation>()) return;
    auto* anim = bomb.gameObject()->AddComponent<BombFailedAnimation>();
    anim->StartCoroutine(anim->Run());
}

engine::Routine BombFailedAnimation::Run() {
    auto* bomb = GetComponent<Items::itemTimeBomb>();
    if (Core::LevelManager* lm = Core::LM(); lm && lm->levelData) lm->levelData->limit = 0;
    if (bomb) {
        if (engine::TextMesh* label = bomb->timerLabel.get()) label->set_enabled(false);
    }
    engine::Transform* t = transform();
    const Vector3 start = t->position();
    const Vector3 end{0, 0, start.z};
    const Vector3 scale0 = t->localScale();
    const float distance = std::hypot(end.x - start.x, end.y - start.y);
    float elapsed = 0;
    // The flight takes distance / kSpeed seconds, so 5 units need 0.5 s. A bomb already at the
    // centre skips the loop, which avoids dividing by zero and also leaves its size unchanged.
    while (distance > 0.001f) {
        elapsed += engine::Time::deltaTime();
        const float progress = std::min(1.0f, elapsed * kSpeed / distance);
        t->SetPosition(Vector3::Lerp(start, end, progress));
        t->SetLocalScale(Vector3::Lerp(scale0, scale0 * 1.3f, progress));
        if (progress >= 1) break;
        co_await engine::NextFrame();
    }
    // The shake calms down step by step.
    float intensity = 0.03f;
    const float shakeStart = engine::Time::time();
    while (engine::Time::time() - shakeStart < kShakeSeconds) {
        t->SetPosition(end + Vector3{engine::Random::Range(-intensity, intensity), engine::Random::Range(-intensity, intensity), 0});
        t->SetLocalEulerZ(engine::Random::Range(-intensity, intensity) * 0.2f * 57.3f);
        // Falling from 0.03 by 0.002 per fixed step, the shake fades out after about 15 steps; the
        // loop then holds the piece still until kShakeSeconds is over.
        intensity = std::max(0.0f, intensity - 0.002f);
        co_await engine::WaitForFixedUpdate();
    }
    t->SetPosition(end);
    t->SetLocalEulerZ(0);
    Core::ISoundEffects::Instance().PlayOneShot("limit");
    if (auto* pooler = System::Pool::ObjectPooler::Instance.get(); pooler && pooler->HasPool("FireworkSplash") && bomb) {
        if (engine::GameObject* fx = pooler->GetPooledObject("FireworkSplash", bomb)) fx->transform()->SetPosition(end);
    }
    // Only the renderers go off, since the object must stay active for this routine to continue.
    for (auto* sr : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) sr->set_enabled(false);
    // The wave: a ring that widens and moves forward, then the level is lost.
    engine::GameObject* wave = engine::GameObject::Create("BombWave");
    wave->transform()->SetPosition(end);
    auto* ring = wave->AddComponent<engine::SpriteRenderer>();
    ring->sprite = engine::SpriteCache::Get("Map/highlight");
    ring->sortingOrder = 15;
    const float waveStart = engine::Time::time();
    while (engine::Time::time() - waveStart < kWaveSeconds) {
        const float s = (engine::Time::time() - waveStart);
        // The scale starts at 0.5 and grows by 5 per second, nearing 5.5 as the alpha reaches 0.
        wave->transform()->SetLocalScale({0.5f + 25.0f * s * 0.2f, 0.5f + 25.0f * s * 0.2f, 1});
        ring->color.a = 1.0f - s / kWaveSeconds;
        co_await engine::NextFrame();
    }
    engine::Destroy(wave);
    auto done = bomb ? bomb->OnExlodeAnimationFinished : nullptr;
    // Cleared before the call, so the pooled piece keeps no old callback and one set during the
    // call survives.
    if (bomb) bomb->OnExlodeAnimationFinished = nullptr;
    if (done) done();
    // The piece goes back to its pool looking as it came, without this animation.
    for (auto* sr : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) sr->set_enabled(true);
    if (bomb) {
        if (engine::TextMesh* label = bomb->timerLabel.get()) label->set_enabled(true);
    }
    t->SetLocalScale(scale0);
    // If the component stayed on the reused piece, the check in ExlodeAnimation would refuse its
    // next explosion.
    engine::Destroy(this);
    // Last: leaving the board hides the object, which ends this routine.
    if (auto* piece = GetComponent<Items::Item>()) piece->PutBack();
    else gameObject()->SetActive(false);
}

}  // namespace Glintfield::Scripts::GUI
