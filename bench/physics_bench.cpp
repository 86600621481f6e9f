// 2D physics: one fixed step with 300 small circles falling into a box and piling up.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using namespace engine;

// Stands in for a particle script that listens to its contacts.
class ContactCounter : public Component {
public:
    void OnCollisionEnter2D(const Collision2D&) override { ++calls; }
    void OnCollisionStay2D(const Collision2D&) override { ++calls; }
    int calls = 0;
};

struct Pile {
    std::unique_ptr<Engine> engine;
    PhysicsModule* physics = nullptr;

    explicit Pile(bool withScripts) : engine(std::make_unique<Engine>()) {
        physics = &engine->AddModule<PhysicsModule>();
        auto wall = [](Vector2 at, Vector2 size) {
            GameObject* g = GameObject::Create("Wall");
            g->transform()->SetPosition(at);
            g->AddComponent<BoxCollider2D>()->set_size(size);
        };
        wall({0, -0.25f}, {6.5f, 0.5f});
        wall({-3.25f, 4}, {0.5f, 8.5f});
        wall({3.25f, 4}, {0.5f, 8.5f});
        for (int i = 0; i < 300; ++i) {
            GameObject* g = GameObject::Create("Drop");
            // Rows shifted against each other so the drops tumble into a pile instead of stacking in columns.
            const float shift = 0.011f * static_cast<float>((i * 37) % 11);
            g->transform()->SetPosition({-2.7f + shift + 0.27f * static_cast<float>(i % 20), 1 + 0.27f * static_cast<float>(i / 20)});
            g->AddComponent<CircleCollider2D>()->set_radius(0.12f);
            g->AddComponent<Rigidbody2D>();
            if (withScripts) g->AddComponent<ContactCounter>();
        }
    }
};

// Each run of 150 steps (3 s of game time) covers the fall, the impact and the pile settling.
void RunPile(benchmark::State& state, bool withScripts) {
    auto pile = std::make_unique<Pile>(withScripts);
    int steps = 0;
    for (auto _ : state) {
        if (steps == 150) {
            state.PauseTiming();
            pile.reset();
            pile = std::make_unique<Pile>(withScripts);
            steps = 0;
            state.ResumeTiming();
        }
        pile->physics->Step(0.02f);
        ++steps;
    }
    state.counters["touching"] = static_cast<double>(pile->physics->touchingPairCount());
}

void BM_PhysicsStep_300Circles(benchmark::State& state) { RunPile(state, false); }
void BM_PhysicsStep_300CirclesWithContactScripts(benchmark::State& state) { RunPile(state, true); }

}  // namespace

BENCHMARK(BM_PhysicsStep_300Circles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsStep_300CirclesWithContactScripts)->Unit(benchmark::kMillisecond);
