/*
 * Flies a copy of a sprite from one point to another and runs a callback when it lands. Fly builds
 * the object and enters it in a shared registry, Update moves it and ends the flight, and the
 * static queries read the registry to tell what is still in the air. arrived_ takes a copy out of
 * those answers as soon as it lands.
 */
#include "match3/targets/AnimateItems.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Services.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace Glintfield::Scripts::TargetScripts {

std::vector<engine::Handle<AnimateItems>>& AnimateItems::Registry() {
    static engine::GameValue<std::vector<engine::Handle<AnimateItems>>> registry;
    std::vector<engine::Handle<AnimateItems>>& live = registry.value();
    // Dead handles are swept on each access, so nothing has to unregister when it is destroyed.
    std::erase_if(live, [](const auto& h) { return !h.alive(); });
    return live;
}

AnimateItems* AnimateItems::Fly(engine::SpriteRef sprite, int sortingOrder, engine::Vector3 from, engine::Vector3 to,
                                const engine::GameObject* source, const void* owner, std::function<void()> arrived) {
    auto* go = engine::GameObject::Create("AnimateItems");
    go->transform()->SetPosition(from);
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->sprite = std::move(sprite);
    // One above the order passed in, so the copy draws over a picture of that order.
    sr->sortingOrder = sortingOrder + 1;
    auto* flight = go->AddComponent<AnimateItems>();
    // source and owner are only compared as addresses here, never followed, so they may outlive
    // what they point to.
    flight->source = source;
    flight->owner = owner;
    flight->target = go->handle();
    flight->from = from;
    flight->to = to;
    flight->onArrived = std::move(arrived);
    Registry().emplace_back(flight);
    return flight;
}

// Returns a separate list, so a caller can start or end flights while walking it.
std::vector<AnimateItems*> AnimateItems::Flying() {
    std::vector<AnimateItems*> out;
    for (const auto& h : Registry()) {
        if (AnimateItems* a = h.get(); a && !a->arrived_) out.push_back(a);
    }
    return out;
}

bool AnimateItems::AnyFlying() { return !Flying().empty(); }

// Both pointers must match: one object may have copies flying to two different counters.
bool AnimateItems::FlyingFrom(const engine::GameObject* source, const void* owner) {
    if (!source) return false;
    const auto flying = Flying();
    return std::any_of(flying.begin(), flying.end(),
                       [source, owner](const AnimateItems* a) { return a->source == source && a->owner == owner; });
}

void AnimateItems::Update() {
    if (arrived_) return;
    elapsed_ += engine::Time::deltaTime();
    // A duration of zero or less lands on the first update instead of dividing by zero.
    const float t = duration > 0 ? std::min(1.0f, elapsed_ / duration) : 1.0f;
    // Ease out: quick off the board, slowing down at the counter.
    const float k = 1 - (1 - t) * (1 - t);
    transform()->SetPosition(engine::Vector3::Lerp(from, to, k));
    if (t < 1) return;
    // Set before the callback runs, so a callback that asks AnyFlying does not count this copy.
    arrived_ = true;
    // Moved to a local first, so the call no longer depends on the component once Destroy has been
    // requested.
    auto done = std::move(onArrived);
    engine::Destroy(gameObject());
    if (done) done();
}

// A copy destroyed in mid-flight stops counting as flying, and its onArrived is not run.
void AnimateItems::OnDestroy() { arrived_ = true; }

}  // namespace Glintfield::Scripts::TargetScripts
