/*
 * Advances coroutines and delayed calls by hand-fed frames and checks on which frame each step
 * resumes. Each test builds its own Engine first, puts a component on a new GameObject, starts
 * routines or timed calls on it and then moves time on with Frame or RunFrames. The routines leave
 * a trail in lists or counters, which the expectations read between frames. Frame numbers start
 * afresh with each Engine, so an extra frame early in a test shifts the numbers expected later.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/AllEngine.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

struct Runner : Component {
    std::vector<std::string> steps;
    bool flag = false;
    // Passes through each kind of wait in turn and records a step after each one, so the last
    // entry in steps tells which wait the routine is held at.
    Routine Body() {
        steps.push_back("begin");
        co_await NextFrame();
        steps.push_back("frame " + std::to_string(Time::frameCount()));
        co_await WaitForSeconds(0.5f);
        steps.push_back("seconds");
        // The lambda reads flag through this each time it is polled, so the test can release the
        // routine by setting the member between frames.
        co_await WaitUntil([this] { return flag; });
        steps.push_back("until");
        // Awaiting another Routine runs it as a nested step: "after child" is recorded only once
        // Child has finished its own wait.
        co_await Child();
        steps.push_back("after child");
    }
    Routine Child() {
        steps.push_back("child");
        co_await WaitForSeconds(0.1f);
        steps.push_back("child end");
    }
    // The count lives in the test, so it must stay alive for as long as the routine can still be
    // resumed.
    Routine Spin(int* count) {
        for (;;) {
            ++*count;
            co_await WaitForSeconds(0);  // zero still yields a frame
        }
    }
};

TEST(Routines, RunToFirstWaitAtOnceThenFollowTheirWaits) {
    Engine engine;
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    r->StartCoroutine(r->Body());
    EXPECT_EQ(r->steps, (std::vector<std::string>{"begin"}));
    engine.Frame(kFrame);
    EXPECT_EQ(r->steps.back(), "frame 1");
    engine.RunFrames(29);  // 0.5 s after frame 1 is frame 31
    EXPECT_EQ(r->steps.back(), "frame 1");
    engine.Frame(kFrame);
    EXPECT_EQ(r->steps.back(), "seconds");
    engine.RunFrames(10);
    EXPECT_EQ(r->steps.back(), "seconds");
    // The condition is seen on the next frame, and the routine then runs on through "until" into
    // Child without a further frame, so the last step is already "child".
    r->flag = true;
    engine.Frame(kFrame);
    EXPECT_EQ(r->steps.back(), "child");
    // Child's 0.1 s is six frames of 1/60 s, so seven leave one to spare.
    engine.RunFrames(7);
    EXPECT_EQ(r->steps.back(), "after child");
}

TEST(Routines, EveryWaitLastsAFrameAndTimeScaleApplies) {
    Engine engine;
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    int count = 0;
    r->StartCoroutine(r->Spin(&count));
    EXPECT_EQ(count, 1);
    engine.RunFrames(10);
    // One pass happens inside StartCoroutine and one on each of the ten frames: 1 + 10 = 11.
    EXPECT_EQ(count, 11);
    Time::set_timeScale(0);
    r->steps.clear();
    r->StartCoroutine(r->Body());
    engine.RunFrames(100);  // frozen game time: the 0.5 s wait never ends
    // NextFrame still completes at time scale 0, on frame 11 right after the ten frames above;
    // only the wait in seconds is held.
    EXPECT_EQ(r->steps.back(), "frame 11");
}

TEST(Routines, DieWithOwnerDestroyedOrDeactivated) {
    Engine engine;
    GameObject* go = GameObject::Create("R");
    auto* r = go->AddComponent<Runner>();
    int count = 0;
    const RoutineHandle h = r->StartCoroutine(r->Spin(&count));
    engine.RunFrames(3);
    EXPECT_TRUE(h.running());
    go->SetActive(false);
    go->SetActive(true);  // reactivating does not bring it back
    engine.RunFrames(3);
    EXPECT_FALSE(h.running());
    // One pass at the start plus three frames gives 4, and the three frames after the deactivation
    // add nothing.
    EXPECT_EQ(count, 4);
    // Starting on an inactive object does nothing.
    go->SetActive(false);
    EXPECT_FALSE(r->StartCoroutine(r->Spin(&count)).running());
    go->SetActive(true);
    const RoutineHandle h2 = r->StartCoroutine(r->Spin(&count));
    Destroy(go);
    engine.RunFrames(2);
    // The handle is queried after its owner has been destroyed, so it has to outlive the
    // component.
    EXPECT_FALSE(h2.running());
}

TEST(Routines, StopOneOrAllAndStopFromInside) {
    Engine engine;
    struct Self : Component {
        RoutineHandle mine;
        int ticks = 0;
        Routine StopsItself() {
            for (;;) {
                // The first pass runs inside StartCoroutine, before mine has been assigned, so the
                // stop has to wait for a later pass. After the call the body still runs on to its
                // co_await and is not resumed from there.
                if (++ticks == 3) StopCoroutine(mine);
                co_await NextFrame();
            }
        }
        Routine DeactivatesItself() {
            co_await NextFrame();
            gameObject()->SetActive(false);  // kills this very routine while it runs
            ++ticks;
            co_await NextFrame();
            ticks = 1000;
        }
    };
    auto* s = GameObject::Create("S")->AddComponent<Self>();
    s->mine = s->StartCoroutine(s->StopsItself());
    engine.RunFrames(10);
    EXPECT_EQ(s->ticks, 3);
    s->ticks = 0;
    s->StartCoroutine(s->DeactivatesItself());
    engine.RunFrames(5);
    // Code after SetActive(false) still runs up to the next co_await, which gives the single tick.
    // A resume after that would have set 1000.
    EXPECT_EQ(s->ticks, 1);
}

TEST(Routines, FixedStepAndEndOfFrameWaitsAndPolledObjects) {
    Engine engine;
    struct Flag : CustomYieldInstruction {
        bool wait = true;
        bool keepWaiting() const override { return wait; }
    };
    struct W : Component {
        std::vector<std::string> order;
        Flag flag;
        void FixedUpdate() override { order.push_back("fixed"); }
        void LateUpdate() override { order.push_back("late"); }
        Routine Fixed() {
            co_await WaitForFixedUpdate();
            order.push_back("after fixed");
        }
        Routine End() {
            co_await WaitForEndOfFrame();
            order.push_back("end of frame");
        }
        Routine Polled() {
            // The routine sees later changes to flag, so the object must outlive the wait; being a
            // member of the component gives it that lifetime.
            co_await Poll(flag);
            order.push_back("polled");
        }
    };
    auto* w = GameObject::Create("W")->AddComponent<W>();
    engine.Frame(0.02f);
    // Drops what the first frame recorded, so the list compared below covers exactly one frame.
    w->order.clear();
    w->StartCoroutine(w->Fixed());
    w->StartCoroutine(w->End());
    w->StartCoroutine(w->Polled());
    engine.Frame(0.02f);
    EXPECT_EQ(w->order, (std::vector<std::string>{"fixed", "after fixed", "late", "end of frame"}));
    w->flag.wait = false;
    engine.Frame(0.02f);
    // With "late" last and "polled" somewhere in the list, the polled wait must have resumed
    // before LateUpdate. The other two routines have already finished and add nothing here.
    EXPECT_EQ(w->order.back(), "late");
    EXPECT_NE(std::find(w->order.begin(), w->order.end(), "polled"), w->order.end());
}

TEST(Invokes, DelayedRepeatingAndCancelled) {
    Engine engine;
    auto* c = GameObject::Create("C")->AddComponent<Component>();
    int once = 0, repeat = 0;
    c->Invoke("Once", [&] { ++once; }, 0.1f);
    c->InvokeRepeating("Tick", [&] { ++repeat; }, 0.0f, 0.5f);
    EXPECT_TRUE(c->IsInvoking("Tick"));
    engine.RunFrames(6);  // 0.1 s
    EXPECT_EQ(once, 1);
    engine.RunFrames(60);  // ~1.1 s: ticks at 0, 0.5, 1.0
    // 66 frames have passed in total, about 1.1 s, so the tick due at 1.5 s has not come yet.
    EXPECT_EQ(repeat, 3);
    c->CancelInvoke("Tick");
    engine.RunFrames(60);
    EXPECT_EQ(repeat, 3);
    c->InvokeRepeating("Tick", [&] { ++repeat; }, 0.0f, 0.5f);
    Destroy(c->gameObject());
    engine.RunFrames(60);
    // Even the tick with zero delay does not happen, because it would wait for a frame and the
    // owner is destroyed before one runs.
    EXPECT_EQ(repeat, 3);
}

}  // namespace
