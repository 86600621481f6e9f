/*
 * Gives a physics test its own engine and helpers that build bodies, step time and read back
 * contacts. A test places shapes with Box or Ball, gives them a rigidbody with Body, attaches a
 * logger with Log, runs Steps and then asks Count how often a line occurred. The loggers and the
 * scene share one vector of strings, which the scene owns and which must outlive the engine.
 */
#pragma once
// A running engine with the physics module and small helpers to build bodies for the physics tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody2D.h"

namespace physics_test {

using namespace engine;

// Writes every contact call it receives as "<phase> <other object name>" into a shared log.
class ContactLog : public Component {
public:
    explicit ContactLog(std::vector<std::string>* log) : log_(log) {}
    // An object named Ball touching Floor yields "Ball enter Floor" here, while the trigger calls
    // yield "Ball trigger-enter Floor"; Count needs the full line.
    void OnCollisionEnter2D(const Collision2D& c) override { Add("enter", c); }
    void OnCollisionStay2D(const Collision2D& c) override { Add("stay", c); }
    void OnCollisionExit2D(const Collision2D& c) override { Add("exit", c); }
    void OnTriggerEnter2D(Collider2D& other) override { log_->push_back(name() + " trigger-enter " + other.name()); }
    void OnTriggerStay2D(Collider2D& other) override { log_->push_back(name() + " trigger-stay " + other.name()); }
    void OnTriggerExit2D(Collider2D& other) override { log_->push_back(name() + " trigger-exit " + other.name()); }

    Collision2D lastCollision;
    // Address of the latest argument, good for comparing identity between calls; read contact data
    // from the copy in lastCollision, since the argument belongs to the caller.
    const Collision2D* lastAddress = nullptr;

private:
    void Add(const char* phase, const Collision2D& c) {
        lastCollision = c;
        lastAddress = &c;
        // gameObject() may be null, and such a contact is logged with "?" as the other name.
        log_->push_back(name() + " " + phase + " " + (c.gameObject() ? c.gameObject()->name() : std::string("?")));
    }
    std::vector<std::string>* log_;
};

class PhysicsScene : public ::testing::Test {
protected:
    PhysicsScene() : engine_(std::make_unique<Engine>()) { physics_ = &engine_->AddModule<PhysicsModule>(); }
    // The loggers write into log_, so the scene goes first.
    ~PhysicsScene() override { engine_.reset(); }

    GameObject* Box(const std::string& name, Vector2 at, Vector2 size, const char* layer = "Default") {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(at);
        g->set_layer(LayerMask::NameToLayer(layer));
        g->AddComponent<BoxCollider2D>()->set_size(size);
        return g;
    }
    GameObject* Ball(const std::string& name, Vector2 at, float radius) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(at);
        g->AddComponent<CircleCollider2D>()->set_radius(radius);
        return g;
    }
    static Rigidbody2D* Body(GameObject* g, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        auto* rb = g->AddComponent<Rigidbody2D>();
        rb->set_bodyType(type);
        return rb;
    }
    ContactLog* Log(GameObject* g) { return g->AddComponent<ContactLog>(&log_); }
    // One physics step per call (frames of exactly the fixed step).
    void Steps(int n) { engine_->RunFrames(n, 0.02f); }
    int Count(const std::string& line) const {
        int n = 0;
        // Matches whole lines only; the comparison adds 0 or 1.
        for (const auto& l : log_) n += l == line;
        return n;
    }

    // Members die in reverse order, so without the reset in the destructor log_ would go before
    // the engine and its components.
    std::unique_ptr<Engine> engine_;
    PhysicsModule* physics_ = nullptr;
    std::vector<std::string> log_;
};

}  // namespace physics_test
