/*
 * Checks rays, lines, point and circle overlaps and debug outlines against colliders in known
 * places. Most queries run straight after the objects are built or changed, without a step, so
 * they also show what is visible at once and what needs a sync. The Physics2D settings for
 * starting inside a collider, hitting triggers and syncing transforms change the answers of later
 * calls, so the order of setters and queries within a test matters. The last test needs no scene
 * and covers the table of layer names.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"

namespace physics_test {
namespace {

class PhysicsQueries : public PhysicsScene {};

TEST_F(PhysicsQueries, RayStartingInsideFollowsTheSettingWhilePointOverlapsAlwaysFindTheCollider) {
    Box("Pin", {0, 0}, {2, 2}, "Drag");
    Box("Wall", {3, 0}, {1, 4}, "Drag");
    const int drag = LayerMask::GetMask("Drag");

    Physics2D::set_queriesStartInColliders(true);
    // A zero direction turns the ray into a point test, so the hit has distance 0.
    RaycastHit2D touch = Physics2D::Raycast({0.5f, 0.5f}, {0, 0}, 1, drag);
    ASSERT_TRUE(touch);
    EXPECT_EQ(touch.collider()->name(), "Pin");
    EXPECT_EQ(touch.distance, 0);
    RaycastHit2D ray = Physics2D::Raycast({0, 0}, {1, 0}, 10, drag);
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray.collider()->name(), "Pin");
    EXPECT_EQ(ray.point, (Vector2{0, 0}));
    // A ray that starts inside has no surface to report: the point is its origin and the normal is
    // the reversed direction.
    EXPECT_EQ(ray.normal, (Vector2{-1, 0}));

    Physics2D::set_queriesStartInColliders(false);
    EXPECT_FALSE(Physics2D::Raycast({0.5f, 0.5f}, {0, 0}, 1, drag));
    ray = Physics2D::Raycast({0, 0}, {1, 0}, 10, drag);
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray.collider()->name(), "Wall");
    // The pin around the origin is skipped altogether, its far side included. The wall's near face
    // is at 3 - 0.5 = 2.5, and 2.5 / 10 gives the fraction 0.25.
    EXPECT_NEAR(ray.distance, 2.5f, 1e-4f);
    EXPECT_NEAR(ray.fraction, 0.25f, 1e-5f);
    EXPECT_NEAR(ray.normal.x, -1, 1e-5f);
    // The setting is still off here; it governs rays, not point overlaps.
    ASSERT_NE(Physics2D::OverlapPoint({0.5f, 0.5f}, drag), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}, drag)->name(), "Pin");
}

TEST_F(PhysicsQueries, ZeroLengthRaysAndLinesArePointQueries) {
    Box("Piece", {1, 1}, {1, 1}, "Item");
    const int item = LayerMask::GetMask("Item");
    struct Case {
        Vector2 direction;
        float distance;
    };
    // Either a zero direction or a zero distance leaves no extent. Zero times infinity is NaN, so
    // the third case would break if the end point were found by plain scaling.
    for (const Case& c : {Case{{0, 0}, 1}, Case{{1, 0}, 0}, Case{{0, 0}, Physics2D::kInfinity}, Case{{0, 0}, 0}}) {
        EXPECT_TRUE(Physics2D::Raycast({1.2f, 0.8f}, c.direction, c.distance, item)) << c.direction.x << " " << c.distance;
        EXPECT_FALSE(Physics2D::Raycast({3, 3}, c.direction, c.distance, item));
        EXPECT_EQ(Physics2D::RaycastAll({1.2f, 0.8f}, c.direction, c.distance, item).size(), 1u);
    }
    EXPECT_TRUE(Physics2D::Linecast({1.2f, 0.8f}, {1.2f, 0.8f}, item));
    EXPECT_FALSE(Physics2D::Linecast({3, 3}, {3, 3}, item));
}

TEST_F(PhysicsQueries, RaycastAllIsSortedNearestFirstOncePerColliderAndCapped) {
    // The boxes are created out of order, so a sorted result cannot come from creation order.
    for (int x : {8, 2, 10, 4, 6}) Box("B" + std::to_string(x), {static_cast<float>(x), 0}, {1, 1});
    // A concave outline crossed twice by the ray still counts once, at its nearest entry.
    auto* u = GameObject::Create("U");
    u->transform()->SetPosition({12, 0});
    u->AddComponent<PolygonCollider2D>()->set_points({{-1, -1}, {1, -1}, {1, 1}, {0.5f, 1}, {0.5f, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 1}, {-1, 1}});

    auto all = Physics2D::RaycastAll({0, 0.75f}, {1, 0}, 100);
    std::vector<std::string> names;
    for (const auto& h : all) names.push_back(h.collider()->name());
    // The boxes end at y = 0.5. The ray crosses both arms of the U, yet the name may appear only
    // once.
    EXPECT_EQ(names, (std::vector<std::string>{"U"})) << "only U reaches y = 0.75";

    all = Physics2D::RaycastAll({0, 0}, {1, 0}, 100);
    names.clear();
    for (std::size_t i = 0; i < all.size(); ++i) {
        names.push_back(all[i].collider()->name());
        if (i) {
            EXPECT_LE(all[i - 1].distance, all[i].distance);
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"B2", "B4", "B6", "B8", "B10", "U"}));
    // The left side of the U is at 12 - 1 = 11, behind the last box, which ends at 10.5.
    EXPECT_NEAR(all.back().distance, 11, 1e-4f);

    const auto two = Physics2D::RaycastAll({0, 0}, {1, 0}, 100, Physics2D::DefaultRaycastLayers, 2);
    ASSERT_EQ(two.size(), 2u);
    // The cap must keep the two nearest hits, not the first two found: B8 was created before both
    // B2 and B4.
    EXPECT_EQ(two[1].collider()->name(), "B4");
    // The near faces lie at 1.5, 3.5 and 5.5, so a length of 4.2 reaches two of them.
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 4.2f).size(), 2u) << "the distance limits the ray";
}

TEST_F(PhysicsQueries, LayerMasksAndTriggersFilterEveryQuery) {
    Box("Item", {0, 0}, {1, 1}, "Item");
    Box("Hero", {0, 0}, {1, 1}, "Hero");
    Box("Hidden", {0, 0}, {1, 1}, "Ignore Raycast");
    GameObject* zone = Box("Zone", {0, 0}, {1, 1}, "Item");
    zone->GetComponent<Collider2D>()->set_isTrigger(true);
    auto names = [](const std::vector<Collider2D*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->name());
        return out;
    };
    // Results follow creation order. The default mask leaves out the Ignore Raycast layer, so
    // Hidden is missing.
    EXPECT_EQ(names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"Item", "Hero", "Zone"}));
    EXPECT_EQ(names(Physics2D::OverlapPointAll({0, 0}, LayerMask::GetMask("Item"))), (std::vector<std::string>{"Item", "Zone"}));
    // The trigger argument overrides the global setting for this one call.
    EXPECT_EQ(names(Physics2D::OverlapPointAll({0, 0}, LayerMask::GetMask("Item"), 8, QueryTriggers::Ignore)),
              (std::vector<std::string>{"Item"}));
    // The centre is outside the boxes, but the circle reaches back to x = 0.4, inside their edge
    // at 0.5. Naming the Ignore Raycast layer in the mask makes Hidden visible again.
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({0.9f, 0}, 0.5f, LayerMask::GetMask("Ignore Raycast", "Hero"))),
              (std::vector<std::string>{"Hero", "Hidden"}));
    EXPECT_EQ(Physics2D::OverlapCircle({5, 0}, 1), nullptr);
    RaycastHit2D hit = Physics2D::Raycast({-3, 0}, {1, 0}, 10, LayerMask::GetMask("Hero"));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider()->name(), "Hero");
    EXPECT_FALSE(Physics2D::Raycast({-3, 0}, {1, 0}, 10, LayerMask::GetMask("Water")));
    Physics2D::set_queriesHitTriggers(false);
    EXPECT_EQ(names(Physics2D::OverlapPointAll({0, 0}, LayerMask::GetMask("Item"))), (std::vector<std::string>{"Item"}));
    // A layer changed by script counts at once for queries.
    zone->set_layer(LayerMask::NameToLayer("Water"));
    // Hitting triggers is still switched off globally, so the explicit Collide is what lets the
    // zone be found.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, LayerMask::GetMask("Water"), QueryTriggers::Collide), zone->GetComponent<Collider2D>());
}

TEST_F(PhysicsQueries, ScriptMovesReachQueriesOnSyncOrAtOnceWithAutoSync) {
    GameObject* piece = Box("Piece", {0, 0}, {1, 1}, "Item");
    EXPECT_TRUE(Physics2D::OverlapPoint({0, 0}));
    piece->transform()->SetPosition({5, 0});
    EXPECT_TRUE(Physics2D::OverlapPoint({0, 0})) << "not synced yet";
    // An explicit sync carries the move over without a step; the old place must be empty and the
    // new one filled.
    Physics2D::SyncTransforms();
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
    EXPECT_TRUE(Physics2D::OverlapPoint({5, 0}));

    Physics2D::set_autoSyncTransforms(true);
    piece->transform()->SetPosition({-5, 0});
    EXPECT_TRUE(Physics2D::OverlapPoint({-5, 0}));
    EXPECT_TRUE(Physics2D::Raycast({-8, 0}, {1, 0}));
}

TEST_F(PhysicsQueries, ShapesFollowScaleRotationOffsetAndChildPlacement) {
    GameObject* ball = Ball("Ball", {0, 0}, 0.5f);
    ball->transform()->SetLocalScale({2, 1, 1});
    // The radius becomes 0.5 * 2 = 1 in both directions, so 0.9 is inside along y too, where the
    // scale is 1.
    EXPECT_TRUE(Physics2D::OverlapPoint({0.9f, 0}));
    EXPECT_TRUE(Physics2D::OverlapPoint({0, 0.9f})) << "a circle takes the larger scale";

    GameObject* bar = Box("Bar", {10, 0}, {4, 0.2f});
    bar->transform()->SetEulerZ(90);
    // Turned upright, the bar reaches y = 2. The second point would be inside an unturned bar,
    // which would end at x = 12.
    EXPECT_TRUE(Physics2D::OverlapPoint({10, 1.9f}));
    EXPECT_FALSE(Physics2D::OverlapPoint({11.9f, 0}));

    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({20, 0});
    // Without gravity the parent stays put during the step below, so the expected points remain
    // exact.
    Body(parent)->set_gravityScale(0);
    GameObject* child = Box("Child", {0, 0}, {1, 1});
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition({0, 3});
    child->GetComponent<BoxCollider2D>()->set_offset({1, 0});
    // The parent at 20 plus the collider offset of 1 gives x = 21, and the child's local position
    // gives y = 3. The unit box therefore starts at 20.5 and ends at y = 3.5.
    EXPECT_TRUE(Physics2D::OverlapPoint({21, 3}));
    EXPECT_EQ(child->GetComponent<Collider2D>()->attachedRigidbody(), parent->GetComponent<Rigidbody2D>());
    const Rect b = child->GetComponent<Collider2D>()->bounds();
    EXPECT_NEAR(b.x, 20.5f, 1e-4f);
    EXPECT_NEAR(b.yMax(), 3.5f, 1e-4f);

    // Moving the child inside its body rebuilds the shape.
    child->transform()->SetLocalPosition({0, -3});
    Steps(1);
    EXPECT_TRUE(Physics2D::OverlapPoint({21, -3}));
    EXPECT_FALSE(Physics2D::OverlapPoint({21, 3}));
}

TEST_F(PhysicsQueries, ConcavePolygonsAndEdgesAnswerLikeTheirOutline) {
    auto* l = GameObject::Create("L");
    l->AddComponent<PolygonCollider2D>()->set_points({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
    EXPECT_TRUE(Physics2D::OverlapPoint({2.5f, 0.5f}));
    EXPECT_TRUE(Physics2D::OverlapPoint({0.5f, 2.5f}));
    EXPECT_FALSE(Physics2D::OverlapPoint({2, 2})) << "the notch is empty";
    // Starting inside one convex piece must not report the same collider entering another piece.
    Physics2D::set_queriesStartInColliders(false);
    // The ray runs from inside the L along its foot and leaves at x = 3, so with the start ignored
    // nothing is left to hit.
    EXPECT_FALSE(Physics2D::Raycast({0.5f, 0.5f}, {1, 0}, 5));
    Physics2D::set_queriesStartInColliders(true);

    auto* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({10, 0});
    floor->AddComponent<EdgeCollider2D>()->set_points({{-2, 0}, {0, -1}, {2, 0}});
    RaycastHit2D down = Physics2D::Raycast({10, 5}, {0, -1}, 10);
    ASSERT_TRUE(down);
    // The V has its lowest point at x = 10, y = -1. At x = 11 the ray from below meets the right
    // arm halfway up, at -0.5.
    EXPECT_NEAR(down.point.y, -1, 1e-4f);
    RaycastHit2D up = Physics2D::Raycast({11, -5}, {0, 1}, 10);
    ASSERT_TRUE(up) << "edges are solid from both sides";
    EXPECT_NEAR(up.point.y, -0.5f, 1e-4f);
    EXPECT_FALSE(Physics2D::OverlapPoint({10, -1})) << "an edge has no inside";
}

TEST_F(PhysicsQueries, HitsKeptAcrossFramesReadAsNothingOnceTheColliderIsGone) {
    GameObject* pin = Box("Pin", {0, 0}, {1, 1}, "Drag");
    const RaycastHit2D hit = Physics2D::Raycast({0, 0}, {0, 0}, 1, LayerMask::GetMask("Drag"));
    ASSERT_TRUE(hit);
    Destroy(pin);
    Steps(1);
    // The hit is const and was not touched, so it has to look up whether its collider still exists
    // each time it is read.
    EXPECT_FALSE(hit);
    EXPECT_EQ(hit.collider(), nullptr);
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
}

TEST_F(PhysicsQueries, DisabledAndInactiveCollidersLeaveTheQueries) {
    GameObject* a = Box("A", {0, 0}, {1, 1});
    // No step runs between these changes and the queries, so leaving and rejoining must take
    // effect inside the calls.
    a->GetComponent<Collider2D>()->set_enabled(false);
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
    a->GetComponent<Collider2D>()->set_enabled(true);
    EXPECT_TRUE(Physics2D::OverlapPoint({0, 0}));
    a->SetActive(false);
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
    a->SetActive(true);
    EXPECT_TRUE(Physics2D::OverlapPoint({0, 0}));
}

TEST_F(PhysicsQueries, DebugShapesOutlineEveryCollider) {
    Box("Box", {1, 1}, {2, 2});
    Ball("Ball", {5, 0}, 1)->GetComponent<Collider2D>()->set_isTrigger(true);
    const auto shapes = Physics2D::DebugShapes();
    ASSERT_EQ(shapes.size(), 2u);
    ASSERT_EQ(shapes[0].points.size(), 4u);
    // The larger of the two offsets from the centre is 1 anywhere on the outline of this box, so
    // the check does not depend on which corner comes first.
    for (Vector2 p : shapes[0].points) EXPECT_NEAR(std::max(std::fabs(p.x - 1), std::fabs(p.y - 1)), 1, 1e-4f);
    EXPECT_TRUE(shapes[1].isTrigger);
    for (Vector2 p : shapes[1].points) EXPECT_NEAR(Vector2::Distance(p, {5, 0}), 1, 1e-4f);
}

TEST(PhysicsLayers, NamesMasksAndBadIndexes) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Item"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Pin"), 20);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(9), "Hero");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    EXPECT_EQ(LayerMask::GetMask("Hero", "Goblin"), (1 << 9) | (1 << 10));
    // An unknown name must be skipped. Its index is -1, and shifting by a negative count is
    // undefined.
    EXPECT_EQ(LayerMask::GetMask("Hero", "Nope"), 1 << 9);
    EXPECT_TRUE(LayerMask::Define(30, "Extra"));
    EXPECT_EQ(LayerMask::NameToLayer("Extra"), 30);
    // A mask is an int with 32 bits, so valid layers run from 0 to 31 and 32 is refused.
    EXPECT_FALSE(LayerMask::Define(32, "Bad"));
    EXPECT_EQ(Physics2D::DefaultRaycastLayers & (1 << 2), 0);
}

}  // namespace
}  // namespace physics_test
