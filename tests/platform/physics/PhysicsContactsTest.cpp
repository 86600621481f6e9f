/*
 * Checks which contact and trigger callbacks reach which object, how often, and what they carry.
 * Objects given a Log write their callbacks into log_ as lines such as "Crate enter Floor",
 * receiver first, and the tests count those lines after stepping. Counts add up over the steps, so
 * loops over several cases clear the log and remove their objects before the next round. Much of
 * the code changes a contact that is already live, through layers, scripts, removal or a scene
 * switch, and checks that enter and exit calls still pair up.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsTestScene.h"

namespace physics_test {
namespace {

class PhysicsContacts : public PhysicsScene {
protected:
    // A crate resting on a floor, both logging their calls.
    void CrateOnFloor(const char* crateLayer = "Default", const char* floorLayer = "Default", bool settle = true) {
        floor_ = Box("Floor", {0, -0.5f}, {20, 1}, floorLayer);
        // The crate starts 0.1 above the floor, so the contact begins during the steps, after the
        // loggers are attached.
        crate_ = Box("Crate", {0, 0.6f}, {1, 1}, crateLayer);
        Body(crate_);
        Log(floor_);
        Log(crate_);
        // Without settling, the caller can still change the setup, for instance give the floor a
        // body, before the first step runs.
        if (settle) Steps(30);
    }
    GameObject* floor_ = nullptr;
    GameObject* crate_ = nullptr;
};

TEST_F(PhysicsContacts, EnterOnceThenStayEveryStepThenExitToBothSides) {
    CrateOnFloor();
    EXPECT_EQ(Count("Crate enter Floor"), 1);
    EXPECT_EQ(Count("Floor enter Crate"), 1);
    // The fall of 0.1 takes about 7 of the 30 steps, which leaves some 22 for stay calls.
    EXPECT_GT(Count("Crate stay Floor"), 20);
    const auto* log = crate_->GetComponent<ContactLog>();
    ASSERT_GT(log->lastCollision.contactCount(), 0);
    EXPECT_NEAR(log->lastCollision.GetContact(0).normal.y, 1, 1e-4f) << "normals point from the other side to the receiver";
    // The data is seen from the receiver: otherCollider and otherRigidbody are the crate's own,
    // while rigidbody belongs to the floor and is null because the floor has none.
    EXPECT_EQ(log->lastCollision.otherCollider(), crate_->GetComponent<Collider2D>());
    EXPECT_EQ(log->lastCollision.rigidbody(), nullptr);
    EXPECT_EQ(log->lastCollision.otherRigidbody(), crate_->GetComponent<Rigidbody2D>());
    EXPECT_TRUE(crate_->GetComponent<Collider2D>()->IsTouching(*floor_->GetComponent<Collider2D>()));
    EXPECT_TRUE(crate_->GetComponent<Collider2D>()->IsTouchingLayers(LayerMask::GetMask("Default")));

    // Rising at 8 units a second for 0.2 s lifts the crate by about 1.4, far enough to break the
    // contact for good within these steps.
    crate_->GetComponent<Rigidbody2D>()->set_velocity({0, 8});
    Steps(10);
    EXPECT_EQ(Count("Crate exit Floor"), 1);
    EXPECT_EQ(Count("Floor exit Crate"), 1);
}

TEST_F(PhysicsContacts, EnterCarriesTheImpactVelocity) {
    Box("Floor", {0, -0.5f}, {20, 1});
    GameObject* ball = Ball("Ball", {0, 3}, 0.5f);
    Body(ball);
    ContactLog* log = Log(ball);
    // Stepping one at a time and stopping at the first enter keeps lastCollision on the impact
    // itself, before later calls can replace it.
    for (int i = 0; i < 100 && Count("Ball enter Floor") == 0; ++i) Steps(1);
    ASSERT_EQ(Count("Ball enter Floor"), 1);
    // Falling 2.5 units gives sqrt(2 * 9.81 * 2.5), about 7. The value is the floor's velocity
    // minus the ball's, so it is positive.
    EXPECT_GT(log->lastCollision.relativeVelocity().y, 5) << "the floor rises towards the falling ball";
}

TEST_F(PhysicsContacts, SwitchingTheLayerMatrixOnALiveContactEndsAndRestartsIt) {
    CrateOnFloor("Hero", "Static");
    const int hero = LayerMask::NameToLayer("Hero"), stat = LayerMask::NameToLayer("Static");
    Physics2D::IgnoreLayerCollision(hero, stat);
    // The pair was set as hero, static and is read as static, hero, so the matrix must be
    // symmetric.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(stat, hero));
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(hero) & (1 << stat), 0);
    Steps(1);
    EXPECT_EQ(Count("Crate exit Floor"), 1);
    EXPECT_EQ(Count("Floor exit Crate"), 1);
    Physics2D::IgnoreLayerCollision(hero, stat, false);
    Steps(3);
    EXPECT_EQ(Count("Crate enter Floor"), 2);
    EXPECT_EQ(Count("Floor enter Crate"), 2);
    // The crate is without support for a few steps only. Four steps of free fall cost about 0.04
    // of its resting height of 0.5.
    EXPECT_GT(crate_->transform()->position().y, 0.3f) << "caught again before falling through";
}

TEST_F(PhysicsContacts, SwitchingTheMatrixAlsoEndsAndRestartsTriggers) {
    // Without gravity the ball stays inside the zone, so the exits and enters below can come only
    // from the layer changes.
    Physics2D::set_gravity({0, 0});
    GameObject* zone = Box("Zone", {0, 0}, {4, 4}, "Lava");
    zone->GetComponent<Collider2D>()->set_isTrigger(true);
    GameObject* hero = Ball("Hero", {0, 0}, 0.5f);
    hero->set_layer(LayerMask::NameToLayer("Hero"));
    Body(hero);
    Log(hero);
    Steps(2);
    EXPECT_EQ(Count("Hero trigger-enter Zone"), 1);
    Physics2D::IgnoreLayerCollision(LayerMask::NameToLayer("Hero"), LayerMask::NameToLayer("Lava"));
    Steps(2);
    EXPECT_EQ(Count("Hero trigger-exit Zone"), 1);
    Physics2D::IgnoreLayerCollision(LayerMask::NameToLayer("Hero"), LayerMask::NameToLayer("Lava"), false);
    Steps(3);
    EXPECT_EQ(Count("Hero trigger-enter Zone"), 2);
    // A changed object layer is picked up by the next step.
    hero->set_layer(LayerMask::NameToLayer("Goblin"));
    // Hero against Lava is allowed again by now, so the exit can come only if the step uses the
    // object's new layer.
    Physics2D::IgnoreLayerCollision(LayerMask::NameToLayer("Goblin"), LayerMask::NameToLayer("Lava"));
    Steps(3);
    EXPECT_EQ(Count("Hero trigger-exit Zone"), 2);
}

// Destroys or deactivates whatever it first touches.
class Remover : public Component {
public:
    explicit Remover(bool destroy) : destroy_(destroy) {}
    void OnCollisionEnter2D(const Collision2D& c) override { Remove(c.gameObject()); }
    void OnTriggerEnter2D(Collider2D& other) override { Remove(other.gameObject()); }
    int removed = 0;

private:
    // Both callback kinds end here, so one class serves solid and trigger pairs. The removal
    // happens inside the callback, while the contact is still being reported.
    void Remove(GameObject* g) {
        ++removed;
        if (destroy_) {
            Destroy(g);
        } else {
            g->SetActive(false);
        }
    }
    bool destroy_;
};

TEST_F(PhysicsContacts, AHandlerRemovingTheOtherObjectLeavesItNothingMore) {
    for (bool destroy : {true, false}) {
        // The four combinations matter because destroying and deactivating leave different states
        // behind, and solid and trigger contacts report through different callbacks.
        for (bool trigger : {false, true}) {
            log_.clear();
            // The remover's collider joins first, so its side hears about the contact first.
            GameObject* eater = Box("Eater", {0, -0.5f}, {20, 1});
            eater->GetComponent<Collider2D>()->set_isTrigger(trigger);
            auto* remover = eater->AddComponent<Remover>(destroy);
            Log(eater);
            std::vector<Handle<GameObject>> drops;
            for (int i = 0; i < 3; ++i) {
                // The drops are 1 apart with a diameter of 0.8, so they do not touch each other.
                // Their undersides start 0.4 above the floor, a fall of about 15 of the 40 steps.
                GameObject* d = Ball("Drop", {static_cast<float>(i) - 1, 0.8f}, 0.4f);
                Body(d);
                Log(d);
                drops.emplace_back(d);
            }
            Steps(40);
            SCOPED_TRACE(std::string(destroy ? "destroy" : "deactivate") + (trigger ? " trigger" : " solid"));
            EXPECT_EQ(remover->removed, 3);
            EXPECT_EQ(Count("Drop enter Eater") + Count("Drop trigger-enter Eater"), 0) << "removed before its turn";
            EXPECT_EQ(Count("Drop stay Eater") + Count("Drop trigger-stay Eater"), 0);
            if (trigger) {
                EXPECT_EQ(Count("Eater trigger-exit Drop"), 3) << "the remover hears that they left";
            } else {
                EXPECT_EQ(Count("Eater exit Drop"), 3);
            }
            // A handle stops being alive when its object is destroyed, but survives deactivation.
            for (const auto& d : drops) EXPECT_EQ(d.alive(), !destroy);
            Destroy(eater);
            for (const auto& d : drops) {
                // Destroyed drops have empty handles by now, so only the deactivated ones are
                // cleaned up here.
                if (d) Destroy(d.get());
            }
            Steps(2);
        }
    }
}

TEST_F(PhysicsContacts, AHandlerDestroyingItsOwnObjectIsSafe) {
    GameObject* floor = Box("Floor", {0, -0.5f}, {20, 1});
    // Both objects carry a Remover. The floor joins first and is called first, so it removes the
    // object whose own callbacks were still to come.
    floor->AddComponent<Remover>(true);
    GameObject* drop = Ball("Drop", {0, 0.8f}, 0.4f);
    Body(drop);
    drop->AddComponent<Remover>(true);  // would destroy the floor too
    Log(drop);
    const Handle<GameObject> dropHandle(drop);
    Steps(40);
    EXPECT_FALSE(dropHandle.alive()) << "the floor, heard first, destroyed the drop";
    EXPECT_NE(GameObject::Find("Floor"), nullptr) << "the drop's own handler never ran";
    // The logger sits on the drop, which was gone before its side had its turn, so not even an
    // enter line is written.
    EXPECT_TRUE(log_.empty());
}

TEST_F(PhysicsContacts, TriggersBetweenScriptMovedAndStaticCollidersEnterAndExit) {
    struct Case {
        const char* name;
        bool withKinematicBody;
        bool moverIsTrigger;
    };
    // Neither side is dynamic in any case. The table varies which collider is the trigger and
    // whether the mover has a kinematic body, and the calls must be the same for all four.
    for (const Case& c : {Case{"bodyless", false, false}, Case{"kinematic", true, false}, Case{"bodyless trigger", false, true},
                          Case{"kinematic trigger", true, true}}) {
        SCOPED_TRACE(c.name);
        log_.clear();
        GameObject* zone = Box("Zone", {0, 0}, {2, 2});
        zone->GetComponent<Collider2D>()->set_isTrigger(!c.moverIsTrigger);
        Log(zone);
        GameObject* mover = Box("Mover", {5, 0}, {1, 1});
        mover->GetComponent<Collider2D>()->set_isTrigger(c.moverIsTrigger);
        if (c.withKinematicBody) Body(mover, RigidbodyType2D::Kinematic);
        Log(mover);
        Steps(2);
        EXPECT_TRUE(log_.empty());
        mover->transform()->SetPosition({0.5f, 0});
        // The first step reports the enter and the second the stay, which is why exactly one stay
        // is expected below.
        Steps(2);
        EXPECT_EQ(Count("Zone trigger-enter Mover"), 1);
        EXPECT_EQ(Count("Mover trigger-enter Zone"), 1);
        EXPECT_EQ(Count("Zone trigger-stay Mover"), 1);
        mover->transform()->SetPosition({5, 0});
        Steps(2);
        EXPECT_EQ(Count("Zone trigger-exit Mover"), 1);
        EXPECT_EQ(Count("Mover trigger-exit Zone"), 1);
        // Still one from before: leaving must not bring a second enter.
        EXPECT_EQ(Count("Zone trigger-enter Mover"), 1);
        Destroy(zone);
        Destroy(mover);
        Steps(1);
    }
}

TEST_F(PhysicsContacts, TwoCollidersThatNeverMoveGetNoTriggerCalls) {
    GameObject* zone = Box("Zone", {0, 0}, {2, 2});
    zone->GetComponent<Collider2D>()->set_isTrigger(true);
    Log(zone);
    // The wall lies wholly inside the zone. In the test above a bodyless collider gets calls after
    // a script moves it; here nothing moves, so overlap alone must not start a contact.
    Box("Wall", {0, 0}, {1, 1});
    Steps(3);
    EXPECT_TRUE(log_.empty());
}

TEST_F(PhysicsContacts, DisablingAColliderOrItsObjectEndsTheContactWithExitCalls) {
    struct Case {
        const char* name;
        int how;  // 0: disable the floor's collider, 1: deactivate the floor, 2: stop simulating the crate
    };
    for (const Case& c : {Case{"collider", 0}, Case{"object", 1}, Case{"simulated", 2}}) {
        SCOPED_TRACE(c.name);
        log_.clear();
        CrateOnFloor();
        ASSERT_EQ(Count("Crate enter Floor"), 1);
        if (c.how == 0) floor_->GetComponent<Collider2D>()->set_enabled(false);
        if (c.how == 1) floor_->SetActive(false);
        if (c.how == 2) crate_->GetComponent<Rigidbody2D>()->set_simulated(false);
        if (c.how != 2) {
            // Disabling the collider or deactivating its object reports the exit inside that call,
            // before a step runs. For the unsimulated crate the exit is checked only after
            // stepping.
            EXPECT_EQ(Count("Crate exit Floor"), 1) << "at once";
        }
        Steps(15);
        // The same count after 15 more steps shows that the exit was not reported a second time.
        EXPECT_EQ(Count("Crate exit Floor"), 1);
        // The floor's own logger hears the exit only while its object is active.
        EXPECT_EQ(Count("Floor exit Crate"), c.how == 1 ? 0 : 1);
        // An unsimulated crate does not fall, so it is left out. The others drop about 0.47 in 15
        // steps, from 0.5 to near 0.03.
        if (c.how != 2) {
            EXPECT_LT(crate_->transform()->position().y, 0.2f) << "falls once the floor is gone";
        }
        Destroy(floor_);
        Destroy(crate_);
        Steps(1);
    }
}

TEST_F(PhysicsContacts, ChildCollidersReportToTheirObjectAndToTheBodyObject) {
    Physics2D::set_gravity({0, 0});
    GameObject* hero = GameObject::Create("Hero");
    // The hero has a body but no collider of its own; the child's collider belongs to that body.
    Body(hero);
    Log(hero);
    GameObject* feet = Box("Feet", {0, 0}, {1, 1});
    feet->transform()->SetParent(hero->transform(), false);
    Log(feet);
    GameObject* coin = Ball("Coin", {0.5f, 0}, 0.3f);
    coin->GetComponent<Collider2D>()->set_isTrigger(true);
    Log(coin);
    Steps(2);
    EXPECT_EQ(Count("Feet trigger-enter Coin"), 1);
    EXPECT_EQ(Count("Hero trigger-enter Coin"), 1);
    // One overlap is reported to the feet, which hold the collider, and to the hero, which holds
    // the body. The coin's own call names the feet.
    EXPECT_EQ(Count("Coin trigger-enter Feet"), 1);
}

TEST_F(PhysicsContacts, CollisionDataIsReusedOnlyWhenAskedTo) {
    for (bool reuse : {false, true}) {
        Physics2D::set_reuseCollisionCallbacks(reuse);
        log_.clear();
        GameObject* floor = Box("Floor", {0, -0.5f}, {20, 1});
        std::vector<const Collision2D*> seen;
        struct Watcher : Component {
            std::vector<const Collision2D*>* seen;
            explicit Watcher(std::vector<const Collision2D*>* s) : seen(s) {}
            // Only the address is kept. The data may not outlive the call, so the pointers are
            // compared later but must not be dereferenced.
            void OnCollisionEnter2D(const Collision2D& c) override { seen->push_back(&c); }
        };
        floor->AddComponent<Watcher>(&seen);
        // Both drops start 0.05 deep in the floor, so both contacts begin without a fall and give
        // two enter calls to compare.
        for (float x : {-2.0f, 2.0f}) Body(Ball("Drop", {x, 0.45f}, 0.5f));
        Steps(3);
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0] == seen[1], reuse);
        // The watcher holds a raw pointer to seen, which ends with this round, so the floor has to
        // go before the vector does.
        Destroy(floor);
        for (GameObject* g : GameObject::FindGameObjectsWithTag("Untagged")) Destroy(g);
        Steps(1);
    }
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(PhysicsContacts, ASceneSwitchEndsContactsWithoutCallsIntoTheDyingScene) {
    // Settling is switched off so that the scene function only creates objects and the stepping
    // stays with the test.
    engine_->RegisterScene("A", [this] { CrateOnFloor("Default", "Default", false); });
    engine_->RegisterScene("B", [] {});
    engine_->LoadSceneNow("A");
    Steps(30);
    ASSERT_EQ(Count("Crate enter Floor"), 1);
    // A persistent watcher touching the floor would hear nothing either: the scene is simply gone.
    engine_->LoadSceneNow("B");
    EXPECT_EQ(Count("Crate exit Floor") + Count("Floor exit Crate"), 0);
    // The world must be empty as soon as the switch returns, before another step. The steps below
    // then run on whatever is left and must find nothing stale.
    EXPECT_EQ(physics_->colliderCount(), 0u);
    EXPECT_EQ(physics_->bodyCount(), 0u);
    Steps(2);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(PhysicsContacts, ScriptMovesAndRebuildsKeepATouchingPairWithoutExtraCalls) {
    struct Case {
        const char* name;
        int floorBody;  // -1 none, else a RigidbodyType2D
    };
    for (const Case& c : {Case{"bodyless", -1}, Case{"static body", static_cast<int>(RigidbodyType2D::Static)},
                          Case{"kinematic body", static_cast<int>(RigidbodyType2D::Kinematic)}}) {
        SCOPED_TRACE(c.name);
        log_.clear();
        // The floor's body has to be added before the contact exists, so the helper must not step
        // here.
        CrateOnFloor("Default", "Default", false);
        if (c.floorBody >= 0) Body(floor_, static_cast<RigidbodyType2D>(c.floorBody));
        Steps(30);
        ASSERT_EQ(Count("Crate enter Floor"), 1);
        // A small shift moves the floor under a resting crate without separating them. Three steps
        // follow each change, so that a false exit and a new enter would have time to show.
        floor_->transform()->SetPosition({0.01f, -0.5f});
        Steps(3);
        crate_->transform()->SetLocalScale({-1, 1, 1});  // facing flip rebuilds the shape
        Steps(3);
        floor_->GetComponent<BoxCollider2D>()->set_size({21, 1});
        Steps(3);
        // Totals are checked after all three changes: still the one enter from landing, and no
        // exit on either side.
        EXPECT_EQ(Count("Crate enter Floor"), 1);
        EXPECT_EQ(Count("Crate exit Floor"), 0);
        EXPECT_EQ(Count("Floor exit Crate"), 0);
        Destroy(floor_);
        Destroy(crate_);
        Steps(1);
    }
}

}  // namespace
}  // namespace physics_test
