/*
 * Steps small scenes and checks how rigid bodies and their transforms drive each other: gravity,
 * script moves, impulses, drag, sleeping and settings made outside the simulation. Fifty steps
 * make one second, so a step is 0.02 s, and the expected numbers follow from that with room for
 * integration error. World gravity belongs to Physics2D and not to one scene, so it is set before
 * the steps that depend on it. Tests that need an engine of their own drop the fixture's engine
 * first.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

namespace physics_test {
namespace {

class PhysicsBodies : public PhysicsScene {};

TEST_F(PhysicsBodies, ADynamicBodyFallsAndItsTransformFollowsKeepingZ) {
    GameObject* ball = Ball("Ball", {0, 10}, 0.5f);
    ball->transform()->SetPosition({0, 10, 3});
    Rigidbody2D* rb = Body(ball);
    Steps(50);  // one second
    const Vector3 p = ball->transform()->position();
    // The exact fall is 4.905. Updating velocity before position gives 9.81 * 0.0004 * 1275 =
    // 5.003 over 50 steps, and the tolerance admits both.
    EXPECT_NEAR(p.y, 10 - 0.5f * 9.81f, 0.15f);
    EXPECT_EQ(p.z, 3);
    EXPECT_EQ(rb->position().y, p.y);
    EXPECT_NEAR(rb->velocity().y, -9.81f, 0.05f);
}

TEST_F(PhysicsBodies, GravityScaleAndWorldGravityDecideTheFall) {
    struct Case {
        float scale;
        Vector2 gravity;
        float expectedDy;  // after one second, within 3%
    };
    for (const Case& c : {Case{-1, {0, -9.81f}, 4.905f}, Case{0, {0, -9.81f}, 0}, Case{2, {0, -9.81f}, -9.81f},
                          Case{1, {0, 5}, 2.5f}}) {
        Physics2D::set_gravity(c.gravity);
        GameObject* g = Ball("Ball", {0, 0}, 0.2f);
        Body(g)->set_gravityScale(c.scale);
        Steps(50);
        // Stepping 50 times differs from the exact fall by about 2%, inside the 3% allowed. With
        // scale 0 the relative part vanishes, so the 1e-4 keeps the comparison usable.
        EXPECT_NEAR(g->transform()->position().y, c.expectedDy, 0.03f * std::fabs(c.expectedDy) + 1e-4f) << c.scale;
        Destroy(g);
        Steps(1);
    }
    Physics2D::ResetSettings();
    EXPECT_EQ(Physics2D::gravity(), (Vector2{0, -9.81f}));
}

TEST_F(PhysicsBodies, MovePositionAndScriptMovedKinematicBodiesPushWhatTheyMeet) {
    Physics2D::set_gravity({0, 0});
    for (bool byTransform : {false, true}) {
        GameObject* pusher = Box("Pusher", {0, 0}, {1, 1});
        Rigidbody2D* kin = Body(pusher, RigidbodyType2D::Kinematic);
        GameObject* crate = Box("Crate", {1.5f, 0}, {1, 1});
        Rigidbody2D* crateBody = Body(crate);
        for (int i = 1; i <= 25; ++i) {
            // The pusher advances 0.1 a step, or 5 units a second. The gap to the crate is 0.5, so
            // they meet after about five steps.
            const Vector2 target{0.1f * static_cast<float>(i), 0};
            if (byTransform) {
                pusher->transform()->SetPosition(target);
            } else {
                kin->MovePosition(target);
            }
            Steps(1);
        }
        EXPECT_NEAR(pusher->transform()->position().x, 2.5f, 1e-4f) << byTransform;
        // Two unit boxes touch with centres 1 apart, so a crate pushed without overlap ends near
        // 3.5. The bound of 2.9 leaves slack but still fails if the pusher slides into the crate.
        EXPECT_GT(crate->transform()->position().x, 2.9f) << "pushed ahead of the pusher, " << byTransform;
        EXPECT_GT(crateBody->velocity().x, 0.5f);
        EXPECT_EQ(kin->velocity(), (Vector2{0, 0})) << "the move does not stay on as a velocity";
        Destroy(pusher);
        Destroy(crate);
        Steps(1);
    }
}

TEST_F(PhysicsBodies, ScriptTeleportsADynamicBodyAndItRestsOnTheFloor) {
    Box("Floor", {0, -0.5f}, {20, 1});
    GameObject* crate = Box("Crate", {0, 5}, {1, 1});
    Rigidbody2D* rb = Body(crate);
    // Falling 4.5 units takes about 0.96 s, or 48 steps. The other steps let the crate settle at
    // half its height and go to sleep.
    Steps(100);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
    EXPECT_FALSE(rb->IsAwake()) << "resting bodies sleep";
    crate->transform()->SetPosition({4, 3});
    Steps(1);
    EXPECT_NEAR(crate->transform()->position().x, 4, 1e-4f);
    Steps(100);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
    // Moving the floor away wakes the sleeper, which then falls.
    Steps(100);
    GameObject::Find("Floor")->transform()->SetPosition({0, -5});
    // Ten steps of free fall drop 9.81 * 0.0004 * 55 = 0.22, from 0.5 to about 0.28. The bound is
    // tight: a crate that woke one step late would still be near 0.32.
    Steps(10);
    EXPECT_LT(crate->transform()->position().y, 0.3f);
}

TEST_F(PhysicsBodies, MassIsSetDirectlyAndImpulsesFollowIt) {
    Physics2D::set_gravity({0, 0});
    GameObject* a = Box("A", {0, 0}, {1, 1});
    GameObject* b = Box("B", {0, 5}, {2, 2});
    Rigidbody2D* ra = Body(a);
    Rigidbody2D* rbb = Body(b);
    ra->set_mass(2);
    rbb->set_mass(2);
    ra->AddForce({4, 0}, ForceMode2D::Impulse);
    rbb->AddForce({4, 0}, ForceMode2D::Impulse);
    // Both bodies get 4 / 2 = 2, although B has four times the area of A.
    EXPECT_NEAR(ra->velocity().x, 2, 1e-4f);
    EXPECT_NEAR(rbb->velocity().x, 2, 1e-4f) << "size does not change a set mass";
    ra->set_velocity({});
    ra->AddForce({2, 0});  // over one step: dv = F/m dt
    Steps(1);
    // 2 / 2 * 0.02 = 0.02. The velocity was cleared above so that the impulse does not hide this
    // small change.
    EXPECT_NEAR(ra->velocity().x, 0.02f, 1e-4f);
    ra->set_angularVelocity(-3000);
    EXPECT_NEAR(ra->angularVelocity(), -3000, 0.1f);
    ra->set_angularDrag(5);
    Steps(50);
    // Exponential damping at 5 for one second leaves about e^-5 of the spin, some 20 of the 3000.
    EXPECT_GT(ra->angularVelocity(), -100) << "angular drag slows a spin";
    EXPECT_LT(ra->angularVelocity(), 0);
    // A little spin is left here, so freezing has to stop that as well as resist the torque below.
    ra->set_freezeRotation(true);
    const float angle = a->transform()->eulerZ();
    ra->AddTorque(50, ForceMode2D::Impulse);
    Steps(5);
    EXPECT_EQ(a->transform()->eulerZ(), angle);
    EXPECT_EQ(ra->mass(), 2);
}

TEST_F(PhysicsBodies, SettingsMadeBeforeTheBodyJoinsAreKept) {
    GameObject* g = GameObject::Create("Late");
    // Deactivating before the components are added keeps the body out of the simulation, so the
    // component itself must hold the settings until it joins.
    g->SetActive(false);
    Rigidbody2D* rb = g->AddComponent<Rigidbody2D>();
    g->AddComponent<CircleCollider2D>();
    rb->set_gravityScale(0);
    rb->set_velocity({3, 0});
    EXPECT_FALSE(rb->inSimulation());
    g->SetActive(true);
    Steps(50);
    EXPECT_NEAR(g->transform()->position().x, 3, 0.01f);
    g->SetActive(false);
    EXPECT_NEAR(rb->velocity().x, 3, 1e-4f) << "kept while out of the simulation";
}

TEST_F(PhysicsBodies, AModuleAddedLateAdoptsExistingComponents) {
    engine_.reset();
    engine_ = std::make_unique<Engine>();
    GameObject* g = Ball("Ball", {0, 0}, 0.5f);
    Body(g);
    // The ball and its body exist before the module does, so the module has to pick them up when
    // it is added. The point query right after it proves this without a step.
    engine_->AddModule<PhysicsModule>();
    EXPECT_TRUE(Physics2D::OverlapPoint({0, 0}));
    Steps(10);
    EXPECT_LT(g->transform()->position().y, -0.05f);
}

TEST_F(PhysicsBodies, IdenticalRunsGiveIdenticalPositions) {
    // Each run owns a fresh engine, and the positions are copied out before that engine is
    // destroyed.
    auto run = [this] {
        auto e = std::make_unique<Engine>();
        e->AddModule<PhysicsModule>();
        Box("Floor", {0, -1}, {10, 1});
        std::vector<GameObject*> balls;
        for (int i = 0; i < 40; ++i) {
            GameObject* g = GameObject::Create("Drop");
            // Neighbours start about 0.41 apart, just clear of the 0.4 diameter. The balls then
            // pile up on the floor, where many contacts would magnify any difference in processing
            // order.
            g->transform()->SetPosition({static_cast<float>(i % 7) * 0.31f - 1, 1 + static_cast<float>(i) * 0.27f});
            g->AddComponent<CircleCollider2D>()->set_radius(0.2f);
            g->AddComponent<Rigidbody2D>();
            balls.push_back(g);
        }
        e->RunFrames(120);
        std::vector<Vector3> out;
        for (GameObject* g : balls) out.push_back(g->transform()->position());
        return out;
    };
    engine_.reset();
    const auto first = run();
    const auto second = run();
    ASSERT_EQ(first.size(), second.size());
    // Exact equality is intended: a tolerance would hide small differences that grow in longer
    // runs.
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(PhysicsBodies, KinematicBodiesMoveByVelocityAndMoveRotationTurnsThem) {
    GameObject* platform = Box("Platform", {0, 0}, {2, 0.2f});
    Rigidbody2D* rb = Body(platform, RigidbodyType2D::Kinematic);
    rb->set_velocity({1, 0});
    Steps(50);
    EXPECT_NEAR(platform->transform()->position().x, 1, 1e-3f);
    EXPECT_NEAR(platform->transform()->position().y, 0, 1e-6f) << "no gravity on kinematic bodies";
    rb->set_velocity({});
    rb->MoveRotation(90);
    Steps(1);
    EXPECT_NEAR(platform->transform()->eulerZ(), 90, 1e-3f);
    EXPECT_NEAR(rb->rotation(), 90, 1e-3f);
    EXPECT_EQ(rb->angularVelocity(), 0);
    // Turned upright, the bar spans y from -1 to 1 at x = 1, so this point is inside. Unturned it
    // reached only y = 0.1.
    EXPECT_TRUE(Physics2D::OverlapPoint({1, 0.9f})) << "the shape turned with it";
}

}  // namespace
}  // namespace physics_test
