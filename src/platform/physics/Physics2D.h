#pragma once
// Global 2D physics settings and the world queries. The settings live for the whole run (a scene
// handler may change them per scene); a new PhysicsModule starts from the defaults.
//
//  queriesStartInColliders (default true): a ray or line that starts inside a collider reports it
//      (distance 0). When false such a collider is left out of that query. Point and circle overlaps
//      always report what contains the point.
//  reuseCollisionCallbacks (default false): when true every collision call receives the same
//      Collision2D instance, overwritten by the next call, so a handler must copy what it keeps.
//      When false each call gets its own instance, valid until the end of that step's calls.
//  autoSyncTransforms (default false): when true, transforms moved by script are carried into the
//      bodies before every query; when false only before each step or on SyncTransforms().
#include <cstddef>
#include <limits>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/physics/PhysicsDebugShape.h"
#include "platform/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

enum class QueryTriggers { UseGlobal, Collide, Ignore };

class Physics2D {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int AllLayers = -1;
    static constexpr int DefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr std::size_t kMaxHits = 128;

    // Settings.
    static Vector2 gravity();
    static void set_gravity(Vector2 g);
    static bool queriesStartInColliders();
    static void set_queriesStartInColliders(bool value);
    static bool reuseCollisionCallbacks();
    static void set_reuseCollisionCallbacks(bool value);
    static bool autoSyncTransforms();
    static void set_autoSyncTransforms(bool value);
    static bool queriesHitTriggers();  // default true
    static void set_queriesHitTriggers(bool value);
    // Back to the defaults: the three settings, triggers hit, gravity (0, -9.81), every layer pair colliding.
    static void ResetSettings();

    // Layer collision matrix (symmetric). Switching a pair at run time takes effect on live contacts at
    // the next step, with exit calls for pairs that separate and enter calls for pairs that start touching.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static int GetLayerCollisionMask(int layer);  // the layers `layer` collides with

    // Carries transforms moved by script into the bodies now.
    static void SyncTransforms();

    // Queries. A zero direction or zero distance makes a ray a point query at its origin.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                int layerMask = DefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Every collider on the ray once, nearest first, at most maxHits.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                                int layerMask = DefaultRaycastLayers, std::size_t maxHits = kMaxHits,
                                                QueryTriggers triggers = QueryTriggers::UseGlobal);
    static RaycastHit2D Linecast(Vector2 start, Vector2 end, int layerMask = DefaultRaycastLayers,
                                 QueryTriggers triggers = QueryTriggers::UseGlobal);
    static std::vector<RaycastHit2D> LinecastAll(Vector2 start, Vector2 end, int layerMask = DefaultRaycastLayers,
                                                 std::size_t maxHits = kMaxHits,
                                                 QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Overlaps; the "All" forms are ordered by the objects' z, then by when the colliders were enabled,
    // and the single forms return the first of that order.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers,
                                    QueryTriggers triggers = QueryTriggers::UseGlobal);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = DefaultRaycastLayers,
                                                    std::size_t maxHits = kMaxHits,
                                                    QueryTriggers triggers = QueryTriggers::UseGlobal);
    static Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask = DefaultRaycastLayers,
                                     QueryTriggers triggers = QueryTriggers::UseGlobal);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, int layerMask = DefaultRaycastLayers,
                                                     std::size_t maxHits = kMaxHits,
                                                     QueryTriggers triggers = QueryTriggers::UseGlobal);

    // Outlines of every collider in the simulation, for a debug overlay. Costs nothing unless called.
    static std::vector<PhysicsDebugShape> DebugShapes();
};

}  // namespace engine
