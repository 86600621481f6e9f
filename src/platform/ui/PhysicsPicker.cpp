/*
 * Picks the front-most object among the colliders under a point by comparing draw ranks as tuples.
 */
#include "platform/ui/PhysicsPicker.h"

#include <tuple>

#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayers.h"

namespace engine {
namespace {

// Front-most first: larger layer, larger order, smaller z.
std::tuple<int, int, float> DrawRank(const GameObject& o) {
    for (const Transform* t = o.transform(); t; t = t->parent()) {
        if (const Renderer* r = t->gameObject().GetComponent<Renderer>(); r && r->isActiveAndEnabled()) {
            // Layer and order come from the nearest enabled renderer up the parent chain, while z
            // stays the object's own, negated so that a smaller z compares greater.
            return {SortingLayers::Order(r->sortingLayerName), r->sortingOrder, -o.transform()->position().z};
        }
    }
    return {SortingLayers::Order("Default"), 0, -o.transform()->position().z};
}

}  // namespace

GameObject* PickTopmostCollider(Vector2 worldPoint) {
    GameObject* best = nullptr;
    std::tuple<int, int, float> bestRank;
    // Query order breaks ties (the physics order: z, then when enabled).
    for (Collider2D* c : Physics2D::OverlapPointAll(worldPoint, Physics2D::DefaultRaycastLayers)) {
        GameObject* o = c ? c->gameObject() : nullptr;
        if (!o) continue;
        const auto rank = DrawRank(*o);
        // The first hit is taken whatever its rank, as the initial (0, 0, 0) would beat (0, 0,
        // -5). The strict comparison keeps the earlier hit on a tie.
        if (!best || rank > bestRank) {
            best = o;
            bestRank = rank;
        }
    }
    return best;
}

}  // namespace engine
