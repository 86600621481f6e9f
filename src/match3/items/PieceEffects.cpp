/*
 * Builds the particle effects of the pieces as prefab templates and replays a splash where it is
 * needed. Register stores the templates, each starting from the settings in Burst, and has to run
 * before the prefab names are used. Play then moves, tints and restarts a splash made from one of
 * them.
 */
#include "match3/items/PieceEffects.h"

#include "platform/art/ArtStyle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefabs.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace Glintfield::Scripts::Items::PieceEffects {

namespace {
// Over the pieces (order 2) and their layers.
constexpr int kOrder = 8;

// Common settings for `count` particles released at once. It does not start by itself, since Play
// does that; the returned reference lets a template override single values.
engine::ParticleSystem& Burst(engine::GameObject& root, int count, const char* picture) {
    auto* ps = root.AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->duration = 0.1f;
    ps->bursts = {{0, count}};
    ps->shapeRadius = 0.15f;
    ps->startLifetime = {0.45f, 0.8f};
    ps->startSpeed = {1.8f, 4.2f};
    ps->startSize = {0.22f, 0.42f};
    ps->angularVelocity = {-360, 360};
    ps->endSizeScale = 0.3f;
    ps->gravity = {0, -6};
    ps->drag = 1.5f;
    ps->sprite = engine::SpriteCache::Get(picture);
    ps->sortingOrder = kOrder;
    return *ps;
}
}  // namespace

engine::Color PieceColor(int color) {
    // An index outside the palette, such as -1, gives white.
    if (color < 0 || color >= engine::art::kPieceColours) return engine::Color::white();
    return engine::art::PieceColour(color);
}

void Register() {
    // The first name stands for all three: once it is registered, the whole function is skipped.
    if (engine::Prefabs::Has(kSplash)) return;
    engine::Prefabs::Register(kSplash, [](engine::GameObject& r) { Burst(r, 14, "Particles/sparkle"); });
    engine::Prefabs::Register(kSplashMulticolor, [](engine::GameObject& r) {
        engine::ParticleSystem& ps = Burst(r, 26, "Particles/sparkle");
        ps.startColor = engine::Color{1, 0.95f, 0.6f, 1};
        // The end colour has alpha 0, so the sparks fade out.
        ps.endColor = engine::Color{0.6f, 0.4f, 1, 0};
        ps.destroyWhenDone = true;
    });
    // A soft white puff where a piece was replaced by a booster or a bonus.
    engine::Prefabs::Register(kReplace, [](engine::GameObject& r) {
        engine::ParticleSystem& ps = Burst(r, 10, "Particles/soft_dot");
        // This puff starts on its own, without a call to Play.
        ps.playOnAwake = true;
        ps.gravity = {0, 0};
        ps.startSize = {0.35f, 0.6f};
        ps.startSpeed = {0.6f, 1.6f};
    });
}

void Play(engine::GameObject& splash, engine::Vector3 position, int color) {
    splash.transform()->SetPosition({position.x, position.y, position.z - 0.5f});
    if (auto* ps = splash.GetComponent<engine::ParticleSystem>()) {
        // The tint is set before the restart, so a reused splash does not start in its previous
        // piece's colour.
        ps->tint = PieceColor(color);
        ps->Stop(true);
        ps->Play();
    }
}

}  // namespace Glintfield::Scripts::Items::PieceEffects
