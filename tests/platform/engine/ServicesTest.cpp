/*
 * Checks that static service members hold separate values for each running Engine or Services
 * scope. Pool declares its members as statics, yet what they read and write depends on the scope
 * that is current: a new scope starts from the declared defaults, and leaving an inner one brings
 * the outer values back. Tests therefore use nested blocks to end one scope before looking at the
 * next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/AllEngine.h"

using namespace engine;

namespace {

struct Pool : Component {
    static inline Service<Pool> Instance;
    // The braces give the default that every new scope starts from, so the tests expect 3 whenever
    // nothing has been written yet.
    static inline GameValue<int> made{3};
    static inline GameValue<std::function<int()>> hook;
    static inline GameValue<std::shared_ptr<std::string>> level;
    static inline GameEvent<int> changed;
    void Awake() override { SingleInstance<Pool>::Claim(this, Instance); }
};

TEST(Services, EachGameStartsFromTheDefaultsWhateverTheLastOneLeft) {
    int heard = 0;
    {
        Engine first;
        Pool* pool = GameObject::Create("Pool")->AddComponent<Pool>();
        EXPECT_EQ(Pool::Instance.get(), pool);
        Pool::made += 4;
        Pool::hook = [] { return 9; };
        Pool::level = std::make_shared<std::string>("seven");
        // A subscription nobody keeps: it must not reach the next game.
        Pool::changed.Add([&heard](int v) { heard += v; });
        Pool::changed.Invoke(1);
        EXPECT_EQ(Pool::made, 7);
        EXPECT_EQ(Pool::hook(), 9);
        EXPECT_EQ(Pool::level->size(), 5u);
    }
    Engine second;
    EXPECT_EQ(Pool::Instance.get(), nullptr);
    EXPECT_EQ(Pool::made, 3);
    EXPECT_FALSE(Pool::hook);
    EXPECT_EQ(Pool::level, nullptr);
    Pool::changed.Invoke(5);
    // Only the first game's Invoke(1) was heard; had the subscription survived, Invoke(5) would
    // have made this 6.
    EXPECT_EQ(heard, 1);
}

TEST(Services, AGameRunInsideAnotherLeavesTheOuterOnesServicesAsTheyWere) {
    Engine outer;
    Pool* pool = GameObject::Create("Pool")->AddComponent<Pool>();
    Pool::made = 10;
    {
        Engine inner;
        EXPECT_EQ(&Engine::Current(), &inner);
        EXPECT_EQ(Pool::Instance.get(), nullptr);
        EXPECT_EQ(Pool::made, 3);
        // Written only so that a leak into the outer game would show up as 99 instead of 10.
        Pool::made = 99;
    }
    EXPECT_EQ(&Engine::Current(), &outer);
    EXPECT_EQ(Pool::Instance.get(), pool);
    EXPECT_EQ(Pool::made, 10);
}

TEST(Services, AScopeWithoutAnEngineHoldsItsOwnValues) {
    {
        Services scope;
        Pool::made = 1;
        EXPECT_EQ(Pool::made, 1);
    }
    Services next;
    EXPECT_EQ(Pool::made, 3);
}

TEST(Services, ADuplicateOfAPersistentServiceRemovesItselfAndTheFirstStays) {
    Engine engine;
    Pool* first = GameObject::Create("Pool")->AddComponent<Pool>();
    GameObject* copy = GameObject::Create("Pool (copy)");
    copy->AddComponent<Pool>();
    // The duplicate is gone only after a frame has run, so the lookup has to come after it.
    engine.RunFrames(1);
    EXPECT_EQ(Pool::Instance.get(), first);
    EXPECT_EQ(GameObject::Find("Pool (copy)"), nullptr);
    Destroy(first->gameObject());
    engine.RunFrames(1);
    EXPECT_FALSE(Pool::Instance);
}

}  // namespace
