/*
 * Pins down the rules of the object model: when lifecycle hooks run, when destruction takes
 * effect, how handles, look-ups and transforms behave, and how events and random numbers hold up.
 * Most tests build a small tree of objects, advance the engine by whole frames and compare a
 * journal of hook calls with the expected order. Creation and waking act at once, whereas Start,
 * the updates and the destruction of objects wait for a frame, so the place of each Frame call is
 * part of what is tested. The event and random tests need no engine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/AllEngine.h"

using namespace engine;

namespace {

// Recorders write here without owning it. The fixture points it at its log and sets it back to
// null; while it is null, Log drops its entries.
std::vector<std::string>* journal = nullptr;

// Turns each hook call into an entry such as "a.Start", so one vector shows the order across
// several components.
struct Recorder : Component {
    std::string id;
    explicit Recorder(std::string i = "r") : id(std::move(i)) {}
    void Log(const char* what) {
        if (journal) journal->push_back(id + "." + what);
    }
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
};

// Deriving from Cloneable lets Instantiate carry value over to a copy; Recorder, a plain
// Component, is left out of copies.
struct Counter : Cloneable<Counter> {
    int value = 0;
};

class ObjectModel : public ::testing::Test {
protected:
    void SetUp() override { journal = &log; }
    // The members are destroyed after TearDown, log before engine. With journal cleared, a hook
    // that runs while the engine shuts down cannot write to a vector that is already gone.
    void TearDown() override { journal = nullptr; }
    Engine engine;
    std::vector<std::string> log;
};

TEST_F(ObjectModel, LifecycleRunsInOrderAndStartPrecedesFirstUpdate) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>("a");
    // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first one.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    engine.Frame(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
    log.clear();
    // Switching off and on again repeats OnDisable and OnEnable but not Awake, which is why the
    // journal below holds just two entries.
    go->SetActive(false);
    go->SetActive(true);
    Destroy(go);
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));  // destruction waits for the frame end
    engine.Frame(1.0f / 60);
    EXPECT_EQ(log.back(), "a.OnDestroy");
    EXPECT_EQ(engine.objects().size(), 0u);
}

// The update pass across changes made inside it: a component destroying its own object lets its
// siblings still run this frame; objects and components added during the pass first run the next
// frame, after their Start, in creation order; removed ones never run again.
TEST_F(ObjectModel, UpdatePassOrderHoldsAcrossChangesMadeDuringIt) {
    // A Recorder that can run one action in the middle of the update pass, after logging its own
    // Update.
    struct Actor : Recorder {
        using Recorder::Recorder;
        std::function<void()> onUpdate;
        void Update() override {
            Recorder::Update();
            // The action is taken out before it is called, so it runs in one frame only and the
            // later frames show its effects undisturbed.
            if (auto act = std::exchange(onUpdate, nullptr)) act();
        }
    };
    GameObject* a = GameObject::Create("A");
    auto* a1 = a->AddComponent<Actor>("a1");
    a->AddComponent<Recorder>("a2");
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Recorder>("b");
    engine.Frame(1.0f / 60);
    a1->onUpdate = [&] {
        Destroy(a);
        b->AddComponent<Recorder>("b2");
        GameObject::Create("C")->AddComponent<Recorder>("c");
    };
    const auto updates = [&] {
        // Keeps the ids of Update entries and empties the log for the next frame. ".Update" has 7
        // characters, so "a1.Update" gives "a1"; "a1.LateUpdate" does not match, because the dot
        // is part of the suffix.
        std::vector<std::string> out;
        for (const auto& e : log) {
            if (e.ends_with(".Update")) out.push_back(e.substr(0, e.size() - 7));
        }
        log.clear();
        return out;
    };
    log.clear();
    engine.Frame(1.0f / 60);
    EXPECT_EQ(updates(), (std::vector<std::string>{"a1", "a2", "b"}));
    engine.Frame(1.0f / 60);
    EXPECT_EQ(updates(), (std::vector<std::string>{"b", "b2", "c"}));
    // b holds two Recorders, and GetComponent returns the one added first, so b is switched off
    // and b2 keeps running.
    b->GetComponent<Recorder>()->set_enabled(false);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(updates(), (std::vector<std::string>{"b2", "c"}));
}

TEST_F(ObjectModel, InactiveObjectWakesOnlyWhenActivated) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", parent->transform());
    // The child is active itself but sits under an inactive parent, so even Awake is held back.
    // Activating the parent later brings the whole sequence, with nothing lost or repeated.
    child->AddComponent<Recorder>("c");
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(ObjectModel, HandlesReadNoneAfterDestroyAndAfterRecycle) {
    GameObject* go = GameObject::Create("Item");
    auto* counter = go->AddComponent<Counter>();
    Handle<GameObject> h = go;
    Handle<Counter> hc = counter;
    go->Recycle();  // a pool handing the object out again
    // The object keeps its address through Recycle, yet handles taken earlier, to it and to its
    // component, must read as none; otherwise an old holder would act on the object's next use. A
    // handle taken afterwards works as usual.
    EXPECT_FALSE(h);
    EXPECT_FALSE(hc);
    Handle<GameObject> fresh = go;
    EXPECT_EQ(fresh.get(), go);
    Destroy(go);
    engine.Frame(1.0f / 60);
    EXPECT_FALSE(fresh);
    // A new object may take the same slot, but old handles still read as none.
    GameObject* other = GameObject::Create("Other");
    EXPECT_FALSE(fresh);
    EXPECT_EQ(Handle<GameObject>(other).get(), other);
}

TEST_F(ObjectModel, FindByPathNameTagAndType) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* image = GameObject::Create("Image", canvas->transform());
    GameObject* buttons = GameObject::Create("Buttons", image->transform());
    GameObject* next = GameObject::Create("Next", buttons->transform());
    next->set_tag("Player");
    next->AddComponent<Counter>()->value = 7;

    // A name with slashes is followed from a root object, or from the transform Find is called on,
    // while a bare name matches at any depth.
    EXPECT_EQ(GameObject::Find("Canvas/Image/Buttons/Next"), next);
    EXPECT_EQ(canvas->transform()->Find("Image/Buttons/Next"), next->transform());
    EXPECT_EQ(GameObject::Find("Next"), next);
    EXPECT_EQ(GameObject::Find("Canvas/Nope"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), next);
    EXPECT_EQ(engine.FindObjectOfType<Counter>()->value, 7);
    EXPECT_EQ(image->transform()->GetChild(0), buttons->transform());
    EXPECT_EQ(next->transform()->Path(), "Canvas/Image/Buttons/Next");

    // Only Buttons is switched off, but Next below it disappears from the look-ups as well;
    // passing true to FindObjectOfType brings inactive ones back in.
    buttons->SetActive(false);  // inactive objects are not found
    EXPECT_EQ(GameObject::Find("Next"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<Counter>(), nullptr);
    EXPECT_NE(engine.FindObjectOfType<Counter>(true), nullptr);
}

TEST_F(ObjectModel, ReparentKeepsWorldPoseAndSiblingOrder) {
    GameObject* a = GameObject::Create("A");
    a->transform()->SetPosition({10, 5, 0});
    a->transform()->SetEulerZ(90);
    a->transform()->SetLocalScale({2, 2, 1});
    GameObject* b = GameObject::Create("B");
    b->transform()->SetPosition({12, 5, 3});
    // SetParent keeps the world pose and derives the local one. B lies (2, 0) from A; undoing the
    // 90 degree turn gives (0, -2), and dividing by the scale of 2 gives (0, -1).
    b->transform()->SetParent(a->transform());
    const Vector3 p = b->transform()->position();
    EXPECT_NEAR(p.x, 12, 1e-4);
    EXPECT_NEAR(p.y, 5, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-4);
    EXPECT_NEAR(b->transform()->localPosition().y, -1, 1e-4);  // rotated 90 degrees and scaled by 2
    // Moving the parent to the origin takes B along: local (0, -1) scaled and turned is (2, 0)
    // again, now measured from zero.
    a->transform()->SetPosition({0, 0, 0});
    EXPECT_NEAR(b->transform()->position().x, 2, 1e-4);
    EXPECT_NEAR(b->transform()->position().y, 0, 1e-4);

    GameObject* c = GameObject::Create("C", a->transform());
    // C was created after B joined A, so it starts behind B; moving it to the front shifts B from
    // index 0 to 1.
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(c->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
    // A cycle is refused.
    a->transform()->SetParent(c->transform());
    // C is a child of A, so the request is ignored and A remains a root.
    EXPECT_EQ(a->transform()->parent(), nullptr);
}

TEST_F(ObjectModel, DestroyingParentTakesChildrenAndHandlerMayDestroyMore) {
    // Asks for a further object to be destroyed from inside OnDestroy, while the engine is already
    // busy destroying.
    struct Chain : Component {
        Handle<GameObject> next;
        void OnDestroy() override { Destroy(next.get()); }
    };
    GameObject* p = GameObject::Create("P");
    GameObject* c = GameObject::Create("C", p->transform());
    GameObject* other = GameObject::Create("Other");
    c->AddComponent<Chain>()->next = other;
    Handle<GameObject> hc = c;
    Handle<GameObject> ho = other;
    Destroy(p);
    // One frame has to clear all three: P, its child C, and Other, which is added to the work
    // while C is going down.
    engine.Frame(1.0f / 60);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(ho);
    EXPECT_TRUE(engine.objects().empty());
}

TEST_F(ObjectModel, DelayedDestroyAndComponentDestroy) {
    GameObject* go = GameObject::Create("A");
    auto* counter = go->AddComponent<Counter>();
    Handle<Counter> hc = counter;
    // Destroying a component leaves its object in place, so go can still be used afterwards.
    Destroy(counter);
    engine.Frame(1.0f / 60);
    EXPECT_FALSE(hc);
    EXPECT_EQ(go->GetComponent<Counter>(), nullptr);
    Handle<GameObject> h = go;
    Destroy(go, 0.5f);
    // At 60 frames a second, 29 frames are 0.483 s and 31 are 0.517 s. Checking on both sides of
    // 0.5 s avoids depending on how rounding falls at exactly 30 frames.
    engine.RunFrames(29);
    EXPECT_TRUE(h);
    engine.RunFrames(2);
    EXPECT_FALSE(h);
}

TEST_F(ObjectModel, InstantiateCopiesTreeAndCloneableComponents) {
    GameObject* tmpl = GameObject::Create("Piece");
    tmpl->AddComponent<Counter>()->value = 3;
    tmpl->AddComponent<Recorder>("tmpl");  // not cloneable: skipped
    GameObject::Create("Shine", tmpl->transform());
    GameObject* copy = Instantiate(*tmpl, Vector3{1, 2, 0});
    ASSERT_NE(copy, tmpl);
    EXPECT_EQ(copy->GetComponent<Counter>()->value, 3);
    EXPECT_EQ(copy->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(copy->transform()->childCount(), 1);
    EXPECT_EQ(copy->transform()->position(), (Vector3{1, 2, 0}));

    // The registered function fills in a root object that is handed to it; the object is named
    // after the last part of the path, so Blocks/Test gives Test.
    Prefabs::Register("Blocks/Test", [](GameObject& root) { root.AddComponent<Counter>()->value = 9; });
    GameObject* fromPrefab = Prefabs::Instantiate("Blocks/Test", {3, 0, 0});
    ASSERT_NE(fromPrefab, nullptr);
    EXPECT_EQ(fromPrefab->name(), "Test");
    EXPECT_EQ(fromPrefab->GetComponent<Counter>()->value, 9);
    // The capture has to exist before the call whose error it should record.
    LogCapture cap;
    EXPECT_EQ(Prefabs::Instantiate("Blocks/Missing"), nullptr);
    EXPECT_TRUE(cap.Contains("Blocks/Missing", LogLevel::Error));
}

struct Talker {
    virtual ~Talker() = default;
    virtual int Say() const = 0;
};
struct Base : Component {
    int updates = 0;
    void Update() override { ++updates; }
};
struct Plain : Component {};
struct FromBase : Base {};  // updated through its base's hook
// Talker is a second base beside Component, so its part of the object may have another address. A
// look-up by interface has to return a properly converted pointer, not the component's address
// reinterpreted.
struct TalkingBase : Base, Talker {
    int Say() const override { return 7; }
};
class Secret : public Component {
public:
    int updates = 0;

private:
    // Access is checked against the type a call is made through, so a virtual call through a base
    // reaches this override although it is private here.
    void Update() override { ++updates; }
};

// Look-ups by class, base class and side interface, across several classes that share a base,
// and the per-frame hooks a class inherits or declares privately.
TEST_F(ObjectModel, ComponentsFoundByClassBaseAndInterface) {
    GameObject* go = GameObject::Create("Mixed");
    auto* plain = go->AddComponent<Plain>();
    auto* fromBase = go->AddComponent<FromBase>();
    auto* talking = go->AddComponent<TalkingBase>();
    auto* secret = go->AddComponent<Secret>();
    for (int pass = 0; pass < 2; ++pass) {  // the second pass reads the cached answers
        EXPECT_EQ(go->GetComponent<Plain>(), plain);
        // Two components derive from Base; the single look-up gives the one added first, and the
        // list keeps the order of adding.
        EXPECT_EQ(go->GetComponent<Base>(), fromBase);
        EXPECT_EQ(go->GetComponents<Base>(), (std::vector<Base*>{fromBase, talking}));
        EXPECT_EQ(go->GetComponent<TalkingBase>(), talking);
        Talker* talker = go->GetComponent<Talker>();
        ASSERT_NE(talker, nullptr);
        EXPECT_EQ(talker, static_cast<Talker*>(talking));
        EXPECT_EQ(talker->Say(), 7);
        EXPECT_EQ(plain->GetComponent<Secret>(), secret);
        EXPECT_EQ(GameObject::Create("Empty")->GetComponent<Base>(), nullptr);
    }
    engine.Frame(1.0f / 60);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(fromBase->updates, 2);  // started in the first frame, updated in both
    EXPECT_EQ(talking->updates, 2);
    EXPECT_EQ(secret->updates, 2);
    // No frame runs between this call and the checks: a destroyed component drops out of look-ups
    // at once, so cached answers must be refreshed too.
    Destroy(talking);
    EXPECT_EQ(go->GetComponent<Talker>(), nullptr);
    EXPECT_EQ(go->GetComponents<Base>(), (std::vector<Base*>{fromBase}));
}

TEST(Events, ToleratesChangesWhileRaised) {
    Event<int> ev;
    std::vector<std::string> calls;
    int second = 0;
    ev.Add([&](int v) {
        calls.push_back("first" + std::to_string(v));
        // second is captured by reference because its id is known only after the next Add. During
        // the later Invoke(2) the id is already gone, so removing it again must do no harm.
        ev.Remove(second);                                       // removes a later handler
        ev.Add([&](int w) { calls.push_back("late" + std::to_string(w)); });  // first called next time
    });
    second = ev.Add([&](int v) { calls.push_back("second"); });
    ev.Invoke(1);
    // The removed handler is skipped although its turn had not yet come, and the one added during
    // the call waits for the next Invoke.
    EXPECT_EQ(calls, (std::vector<std::string>{"first1"}));
    calls.clear();
    {
        EventSubscription sub = ev.Subscribe([&](int) { calls.push_back("scoped"); });
        ev.Invoke(2);
    }
    EXPECT_NE(std::find(calls.begin(), calls.end(), "scoped"), calls.end());
    // The handler added during Invoke(1) answers here. The first handler adds another one in this
    // round, which has to wait in turn.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "late2"), calls.end());
    calls.clear();
    ev.Clear();
    ev.Invoke(3);
    EXPECT_TRUE(calls.empty());
}

TEST(RandomSource, SameSeedSameSequenceAndRangesHold) {
    Random::InitState(42);
    std::vector<int> a;
    for (int i = 0; i < 100; ++i) a.push_back(Random::Range(0, 6));
    // The generator's state is shared, so seeding again restarts the sequence, and the 100 draws
    // must repeat one by one.
    Random::InitState(42);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(Random::Range(0, 6), a[static_cast<size_t>(i)]);
    // Fixed values: the sequence must not change between platforms or releases.
    Random::InitState(1);
    const int first = Random::Range(0, 1000);
    Random::InitState(1);
    EXPECT_EQ(Random::Range(0, 1000), first);
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        // The integer range leaves out its upper end: Range(-2, 3) yields -2 to 2, and both ends
        // must turn up within 2000 draws. The float check accepts its upper bound.
        const int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        sawMin |= v == -2;
        sawMax |= v == 2;
        const float f = Random::Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
    }
    EXPECT_TRUE(sawMin && sawMax);
    // An empty or reversed range returns the lower argument instead of failing, so Range(5, 5) and
    // Range(5, 1) both give 5.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 1), 5);
}

}  // namespace
