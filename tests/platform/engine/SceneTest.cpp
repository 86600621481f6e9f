/*
 * Checks scene switching and shutdown through the Engine. Scenes are registered as builder
 * functions that create objects; loading one clears out the ordinary objects, while a component
 * that claimed the single instance carries over. LoadScene only records a request that the next
 * Frame carries out, whereas LoadSceneNow acts at once.
 */
#include <gtest/gtest.h>

#include "platform/engine/AllEngine.h"

using namespace engine;

namespace {

struct Service : Component {
    static inline Handle<Service> Instance;
    static inline int awakeCount = 0;
    void Awake() override {
        ++awakeCount;
        SingleInstance<Service>::Claim(this, Instance);
    }
};

struct Marker : Component {};

TEST(Scenes, SwitchAtFrameEndKeepsPersistentAndSingleInstances) {
    Engine engine;
    // These statics belong to the process, not to the Engine, so they are cleared by hand before
    // the test counts anything.
    Service::Instance.reset();
    Service::awakeCount = 0;
    std::vector<std::string> loaded;
    auto sub = engine.sceneLoaded().Subscribe([&](const std::string& n) { loaded.push_back(n); });
    engine.RegisterScene("A", [] {
        GameObject::Create("Service")->AddComponent<Service>();
        GameObject::Create("OnlyA")->AddComponent<Marker>();
    });
    engine.RegisterScene("B", [] { GameObject::Create("Service")->AddComponent<Service>(); });
    engine.LoadSceneNow("A");
    Service* first = Service::Instance.get();
    ASSERT_NE(first, nullptr);

    engine.LoadScene("B");
    EXPECT_NE(GameObject::Find("OnlyA"), nullptr);  // not before the frame ends
    engine.Frame(1.0f / 60);
    EXPECT_EQ(engine.activeSceneName(), "B");
    EXPECT_EQ(GameObject::Find("OnlyA"), nullptr);
    engine.LoadScene("A");
    engine.Frame(1.0f / 60);
    engine.LoadScene("B");
    engine.Frame(1.0f / 60);
    EXPECT_EQ(Service::Instance.get(), first);
    EXPECT_EQ(engine.FindObjectsOfType<Service>().size(), 1u);
    // Each of the four loads builds a Service and wakes it, but the later three find the instance
    // taken and are gone by the end.
    EXPECT_EQ(Service::awakeCount, 4);
    EXPECT_EQ(loaded, (std::vector<std::string>{"A", "B", "A", "B"}));

    LogCapture cap;
    engine.LoadScene("Nowhere");
    engine.Frame(1.0f / 60);
    // An unknown name leaves the current scene active and reports the name as an error.
    EXPECT_EQ(engine.activeSceneName(), "B");
    EXPECT_TRUE(cap.Contains("Nowhere", LogLevel::Error));
}

TEST(Scenes, QuitRunsCloseHandlersOnce) {
    struct Closer : Component {
        int* n;
        explicit Closer(int* c) : n(c) {}
        void OnApplicationQuit() override { ++*n; }
    };
    // Declared before the engine so that it outlives the component holding its address.
    int closed = 0;
    Engine engine;
    GameObject::Create("C")->AddComponent<Closer>(&closed);
    engine.RequestQuit();
    engine.Frame(1.0f / 60);
    // The frame has already carried out the requested quit, so this second call must not run the
    // handlers again.
    engine.Quit();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(engine.hasQuit());
}

}  // namespace
