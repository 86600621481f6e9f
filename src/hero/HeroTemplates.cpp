// The things a level spawns while it plays: coins, water and lava drops, stones and effects.
#include "hero/HeroLevelAsset.h"
#include "hero/Gold.h"
#include "hero/HeroTags.h"
#include "hero/Liquid.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefabs.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LiquidRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/SpriteRenderer.h"

namespace Glintfield::HeroGame {

namespace {

using engine::GameObject;

// Builds one coin. The four coin templates differ only in scale and tint; mass, sprite and sorting
// order are shared.
void Coin(GameObject& go, float scale, engine::Color tint) {
    go.set_tag(Tags::Coin);
    auto* rb = go.AddComponent<engine::Rigidbody2D>();
    rb->set_mass(0.2f);
    go.AddComponent<engine::CircleCollider2D>()->set_radius(0.24f * scale);
    auto* sr = go.AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::SpriteCache::Get("Hero/gold_coin");
    sr->color = tint;
    sr->sortingOrder = 21;
    go.transform()->SetLocalScale({scale, scale, 1});
    // This unscaled 0.24 is the radius that holds, so it is the same for each coin template; the
    // difference in size comes from the transform's scale set just before.
    go.GetComponent<engine::CircleCollider2D>()->set_radius(0.24f);
    go.AddComponent<Gold>();
}

// Builds a water or lava particle. The tag chosen here is what the collision handlers of Magma and
// Water test, so tag and component must agree.
void Drop(GameObject& go, bool lava) {
    // Built inactive: the drop joins its liquid's group when it wakes.
    go.SetActive(false);
    go.set_tag(lava ? Tags::Magma : Tags::Water);
    // Only lava changes layer; water stays on the layer the object was created with.
    if (lava) go.set_layer(engine::LayerMask::NameToLayer(Layers::Lava));
    auto* rb = go.AddComponent<engine::Rigidbody2D>();
    rb->set_mass(0.05f);
    rb->set_freezeRotation(true);
    auto* c = go.AddComponent<engine::CircleCollider2D>();
    c->set_radius(0.4f);
    c->set_friction(0);
    // Group and radius have to be filled in before the activation at the end, because that is when
    // the drop joins its group: 1 for lava, 0 for water.
    auto* d = go.AddComponent<engine::LiquidDrop>();
    d->group = lava ? 1 : 0;
    d->radius = 0.4f;
    if (lava) go.AddComponent<Magma>();
    else go.AddComponent<Water>();
    go.SetActive(true);
}

// Shared set-up of the particle effects. The meaning of burst depends on loop: Fire passes 40 with
// loop on and gets an emission rate of 40, while Steam passes 4 with loop off and gets one burst
// of 4 at time 0.
engine::ParticleSystem* Effect(GameObject& go, engine::Color from, engine::Color to, int burst, float speed, bool loop) {
    auto* ps = go.AddComponent<engine::ParticleSystem>();
    ps->loop = loop;
    ps->duration = loop ? 1.0f : 0.5f;
    if (loop) ps->emissionRate = static_cast<float>(burst);
    else ps->bursts = {{0, burst}};
    // Speed is the upper limit and 40 percent of it the lower: Fire's 1.5 gives 0.6 to 1.5.
    ps->startSpeed = {speed * 0.4f, speed};
    ps->startSize = {0.15f, 0.35f};
    ps->startColor = from;
    ps->endColor = to;
    ps->sortingOrder = 40;
    // A one-shot effect removes itself when it has played out; a looping one stays until something
    // else destroys it.
    ps->destroyWhenDone = !loop;
    return ps;
}

}  // namespace

void HeroLevelAsset::RegisterTemplates() {
    // Stone stands for the whole set: once it is registered an earlier call has run, and
    // registering again is skipped. A template added below therefore needs no check of its own,
    // but Stone must stay in the list.
    if (engine::Prefabs::Has("Hero/Stone")) return;
    // White leaves the sprite's own colours unchanged. The builders capture it by copy because
    // they run after this function's locals are gone.
    const engine::Color gold = engine::Color::white();
    engine::Prefabs::Register("Hero/Coin1", [=](GameObject& go) { Coin(go, 0.55f, gold); });
    engine::Prefabs::Register("Hero/Coin2", [=](GameObject& go) { Coin(go, 0.65f, gold); });
    engine::Prefabs::Register("Hero/Coin3", [](GameObject& go) { Coin(go, 0.75f, engine::Color::FromBytes(255, 236, 170)); });
    engine::Prefabs::Register("Hero/Coin4", [](GameObject& go) { Coin(go, 0.6f, engine::Color::FromBytes(255, 214, 120)); });
    engine::Prefabs::Register("Hero/WaterDrop", [](GameObject& go) { Drop(go, false); });
    engine::Prefabs::Register("Hero/LavaDrop", [](GameObject& go) { Drop(go, true); });
    engine::Prefabs::Register("Hero/Stone", [](GameObject& go) {
        // The Rock tag makes the stone take part in further reactions: lava touching it turns to
        // stone too, and water touching it disappears.
        go.set_tag(Tags::Rock);
        auto* rb = go.AddComponent<engine::Rigidbody2D>();
        rb->set_mass(0.3f);
        // Cooled lava is rough: it heaps where it falls instead of rolling across the floor.
        rb->set_freezeRotation(true);
        rb->set_linearDrag(1.0f);
        go.AddComponent<engine::CircleCollider2D>()->set_friction(1.0f);
        auto* sr = go.AddComponent<engine::SpriteRenderer>();
        sr->sprite = engine::SpriteCache::Get("Hero/stone");
        sr->sortingOrder = 6;
        go.transform()->SetLocalScale({0.85f, 0.85f, 1});
        go.GetComponent<engine::CircleCollider2D>()->set_radius(0.19f);
    });
    engine::Prefabs::Register("Hero/Effects/Fire", [](GameObject& go) {
        // The end colour has alpha 0, so the flames fade out instead of vanishing at full
        // strength.
        auto* ps = Effect(go, engine::Color::FromBytes(255, 200, 60), engine::Color(0.9f, 0.2f, 0.05f, 0), 40, 1.5f, true);
        ps->direction = 90;
        ps->spreadAngle = 50;
        ps->shapeRadius = 0.3f;
    });
    engine::Prefabs::Register("Hero/Effects/Sparkle", [](GameObject& go) {
        auto* ps = Effect(go, engine::Color::FromBytes(255, 250, 200), engine::Color(1, 0.9f, 0.4f, 0), 3, 0.4f, true);
        ps->sprite = engine::SpriteCache::Get("Particles/sparkle");
    });
    engine::Prefabs::Register("Hero/Effects/Melt", [](GameObject& go) {
        Effect(go, engine::Color::FromBytes(255, 140, 40), engine::Color(0.4f, 0.1f, 0.0f, 0), 14, 2.0f, false);
    });
    engine::Prefabs::Register("Hero/Effects/Steam", [](GameObject& go) {
        auto* ps = Effect(go, engine::Color(0.9f, 0.9f, 0.95f, 0.8f), engine::Color(0.8f, 0.8f, 0.85f, 0), 4, 0.8f, false);
        ps->sprite = engine::SpriteCache::Get("Particles/smoke");
        ps->direction = 90;
        ps->spreadAngle = 40;
    });
}

}  // namespace Glintfield::HeroGame
