/*
 * Covers single tweens: each is made through the static Tweens functions, advanced by running
 * engine frames of 1/60 s, and judged by the value it wrote, the callbacks it fired and the state
 * of its handle. Frame counts translate straight into time, 30 frames being 0.5 s, and many checks
 * sit on the exact frame where something must happen. Most tests share the fixture's engine, while
 * those that need a fresh clock, a seed or no tween module build their own. Handles are held by
 * value and are expected to go dead, not dangle, when their tween ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "TweenFixture.h"
#include "platform/tween/AnimationCurve.h"

namespace engine {
namespace {

using TweenTest = TweenFixture;

TEST_F(TweenTest, MoveLandsExactlyOnItsEndAtItsDurationAndCompletesOnce) {
    Transform& t = NewObject();
    // Values such as 0.1 and 0.3 have no exact float form, so start + (end - start) may be off in
    // the last bit. The exact comparison below holds only if the final frame yields the end value
    // itself.
    t.SetPosition({0.1f, 0.7f, 0});
    const Vector3 to{0.3f, -2.9f, 1.1f};
    int completed = 0, killed = 0;
    const Tween tween = Tweens::Move(t, to, 0.5f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    e.RunFrames(29);
    EXPECT_NE(t.position(), to);
    EXPECT_TRUE(tween.IsActive());
    e.RunFrames(1);  // 30 frames = 0.5 s
    EXPECT_EQ(t.position(), to);
    EXPECT_EQ(completed, 1);
    // OnKill also fires when a tween ends by completing, so it can serve as the one place for
    // clean-up.
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(tween.IsActive());
    e.RunFrames(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tw.ActiveCount(), 0);
}

// Instant mode: an ending tween (delay included) and a timed wait finish in one frame, an endless
// loop keeps its pace, and the frame's deltaTime stays what it was.
TEST_F(TweenTest, InstantModeEndsTweensAndTimedWaitsInAFrame) {
    struct Waiter : Component {
        bool done = false;
        Routine Wait() {
            co_await WaitForSeconds(5.0f);
            done = true;
        }
    };
    Transform& mover = NewObject("Mover");
    Transform& looper = NewObject("Looper");
    auto* waiter = GameObject::Create("Waiter")->AddComponent<Waiter>();
    int completed = 0;
    Tweens::Move(mover, Vector3{4, 0, 0}, 2.0f).SetDelay(1.0f).OnComplete([&] { ++completed; });
    Tweens::Move(looper, Vector3{4, 0, 0}, 2.0f).SetLoops(-1, LoopType::Yoyo);
    e.SetInstant(true);
    // The wait lasts 5 s, far more than the two ordinary frames below could cover.
    waiter->StartCoroutine(waiter->Wait());
    e.Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60);
    EXPECT_EQ(mover.position(), (Vector3{4, 0, 0}));
    EXPECT_EQ(completed, 1);
    // The endless loop has moved by one normal step: 1/60 s of 2 s under the default OutQuad is
    // about 0.017 of the way, or 0.07 units.
    EXPECT_LT(looper.position().x, 0.1f);
    e.Frame(1.0f / 60);
    EXPECT_TRUE(waiter->done);
    e.SetInstant(false);
    // Read only after instant mode is off, so the check covers one ordinary frame and nothing that
    // went before.
    const double before = Time::timeAsDouble();
    e.Frame(1.0f / 60);
    EXPECT_NEAR(Time::timeAsDouble() - before, 1.0 / 60, 1e-6);
}

TEST_F(TweenTest, EaseShapesTheProgress) {
    Transform& a = NewObject();
    Transform& b = NewObject();
    Transform& c = NewObject();
    Tweens::MoveX(a, 10, 1.0f).SetEase(Ease::Linear);
    Tweens::MoveX(b, 10, 1.0f);  // default OutQuad
    // The curve's own time range is stretched onto the tween's duration: half way through the 1 s
    // tween it is read at 1 s of its 2 s, where it stands at 0.5.
    Tweens::MoveX(c, 10, 1.0f).SetEase(AnimationCurve({{0, 0, 0, 0}, {2, 1, 0, 0}}));  // curve over 0..2 s
    e.RunFrames(30);
    EXPECT_NEAR(a.position().x, 5.0f, 1e-3f);
    // OutQuad at 0.5 is 0.75, hence 7.5 where the linear tween has 5.
    EXPECT_NEAR(b.position().x, 7.5f, 1e-3f);
    EXPECT_NEAR(c.position().x, 5.0f, 1e-3f);
    e.RunFrames(15);
    EXPECT_NEAR(c.position().x, 10 * AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.75f), 1e-3f);
}

TEST_F(TweenTest, YoyoTwiceComesBackToTheStart) {
    Transform& t = NewObject();
    t.SetPosition({2, 3, 0});
    const Tween tween = Tweens::MoveX(t, 10, 0.5f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::Linear);
    e.RunFrames(15);
    EXPECT_NEAR(t.position().x, 6, 1e-3f);
    e.RunFrames(15);
    EXPECT_NEAR(t.position().x, 10, 1e-3f);
    e.RunFrames(15);
    EXPECT_NEAR(t.position().x, 6, 1e-3f);
    // At 0.75 s one pass is done and the second is under way, so each direction of a yoyo counts
    // as a loop of its own.
    EXPECT_EQ(tween.CompletedLoops(), 1);
    e.RunFrames(15);
    EXPECT_EQ(t.position(), (Vector3{2, 3, 0}));
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, RestartAndIncrementalLoops) {
    Transform& r = NewObject();
    Transform& inc = NewObject();
    Tweens::MoveX(r, 1, 0.5f).SetLoops(3, LoopType::Restart).SetEase(Ease::Linear);
    Tweens::MoveX(inc, 1, 0.5f).SetLoops(3, LoopType::Incremental).SetEase(Ease::Linear);
    e.RunFrames(45);  // half of the second loop
    EXPECT_NEAR(r.position().x, 0.5f, 1e-3f);
    // Each incremental loop starts where the last one ended: the second runs from 1 to 2 and is at
    // 1.5 half way. The restarting tween runs from 0 to 1 again and is at 0.5.
    EXPECT_NEAR(inc.position().x, 1.5f, 1e-3f);
    e.RunFrames(45);
    EXPECT_EQ(r.position().x, 1.0f);
    EXPECT_NEAR(inc.position().x, 3.0f, 1e-5f);
}

TEST_F(TweenTest, EndlessLoopKeepsGoingUntilKilled) {
    Transform& t = NewObject();
    int completed = 0, killed = 0;
    const Tween tween = Tweens::Rotate(t, 360, 0.5f).SetLoops(-1).SetEase(Ease::Linear).OnComplete([&] { ++completed; }).OnKill([&] {
        ++killed;
    });
    // Passing true counts the loops into the duration, which for an endless tween has no finite
    // value.
    EXPECT_TRUE(std::isinf(tween.Duration(true)));
    e.RunFrames(600);
    EXPECT_TRUE(tween.IsActive());
    // 600 frames are 10 s, or 20 loops of 0.5 s. None of those loop ends may fire OnComplete, as
    // the check for 0 further down shows.
    EXPECT_EQ(tween.CompletedLoops(), 20);
    e.RunFrames(7);
    const float angle = t.eulerZ();
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(killed, 1);
    e.RunFrames(30);
    EXPECT_EQ(t.eulerZ(), angle);
    EXPECT_EQ(completed, 0);
    tween.Kill();  // a dead handle is harmless
    EXPECT_EQ(killed, 1);
}

TEST_F(TweenTest, CompleteOfAnEndlessLoopFinishesTheLoopInProgress) {
    Transform& t = NewObject();
    int completed = 0;
    const Tween tween = Tweens::MoveX(t, 4, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completed; });
    // At 1.5 s the yoyo is on its way from 4 back to 0. An endless tween has no last loop to jump
    // to, so Complete goes to the end of this one, which is 0 and not 4.
    e.RunFrames(90);  // half way back in the second loop
    tween.Complete();
    EXPECT_EQ(t.position().x, 0.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsReadAfterIt) {
    Transform& t = NewObject();
    int started = 0;
    const Tween tween = Tweens::MoveX(t, 10, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] { ++started; });
    e.RunFrames(20);
    t.SetPosition({4, 0, 0});  // moved by someone else during the delay
    // 29 frames are about 0.483 s, just short of the delay. OnStart is still silent, and the tween
    // has not overwritten the position set from outside.
    e.RunFrames(9);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(t.position().x, 4.0f);
    e.RunFrames(1);
    EXPECT_EQ(started, 1);
    e.RunFrames(15);
    // Starting from 4 and not from 0, half of the remaining 6 gives 7.
    EXPECT_NEAR(t.position().x, 7.0f, 1e-3f);
    // Elapsed leaves the delay out: 45 frames have run, but only the 15 after the start count.
    EXPECT_NEAR(tween.Elapsed(), 0.25f, 1e-4f);
    e.RunFrames(15);
    EXPECT_EQ(t.position().x, 10.0f);
    EXPECT_EQ(started, 1);
}

TEST_F(TweenTest, TimeScaleSlowsTweensUnlessTheyIgnoreIt) {
    Time::set_timeScale(0.5f);
    Transform& scaled = NewObject();
    Transform& real = NewObject();
    bool scaledDone = false, realDone = false;
    Tweens::Scale(scaled, 2.0f, 0.5f).OnComplete([&] { scaledDone = true; });
    // SetUpdate(true) puts this tween on unscaled time, so it needs 30 frames, while the other
    // needs 60 at half speed.
    Tweens::Scale(real, 2.0f, 0.5f).SetUpdate(true).OnComplete([&] { realDone = true; });
    EXPECT_EQ(FramesUntil([&] { return realDone; }), 30);
    EXPECT_FALSE(scaledDone);
    // Counting goes on from the frame where the first wait stopped, so 30 here means frame 60
    // overall.
    EXPECT_EQ(FramesUntil([&] { return scaledDone; }), 30);
    EXPECT_EQ(scaled.localScale(), (Vector3{2, 2, 2}));

    Time::set_timeScale(0);
    int calls = 0;
    Tweens::DelayedCall(0.1f, [&] { ++calls; });
    // The last argument selects real time for a delayed call, as SetUpdate(true) does for a tween.
    // Only this one of the two can fire at a time scale of 0.
    Tweens::DelayedCall(0.1f, [&] { ++calls; }, true);
    e.RunFrames(60);
    EXPECT_EQ(calls, 1);  // a paused game still runs real-time calls
    Time::set_timeScale(1);
}

TEST_F(TweenTest, NewestOfTwoTweensOnOnePropertyWins) {
    Transform& t = NewObject();
    Tweens::MoveX(t, 10, 1.0f).SetEase(Ease::Linear);
    Tweens::MoveX(t, -10, 1.0f).SetEase(Ease::Linear);
    e.RunFrames(30);
    // The newer one starts from what the older wrote just before it in the first frame.
    const float newerStart = 10.0f / 60.0f;
    // Both tweens stay alive and both write x each frame, the newer one last. It begins at 10 /
    // 60, about 0.167, so half way to -10 it stands at about -4.917.
    EXPECT_NEAR(t.position().x, newerStart + (-10 - newerStart) * 0.5f, 1e-3f);
    e.RunFrames(30);
    EXPECT_EQ(t.position().x, -10.0f);
}

TEST_F(TweenTest, TweenCreatedDuringAFrameStartsCountingFromThatFrame) {
    struct Starter : Component {
        int frames = 0;
        int firedAt = -1;
        void Update() override {
            if (++frames == 5) Tweens::DelayedCall(0.5f, [this] { firedAt = frames; });
        }
    };
    auto* s = GameObject::Create("Starter")->AddComponent<Starter>();
    e.RunFrames(60);
    // Created in frame 5, the call needs 30 further frames for its 0.5 s. The step of the frame
    // that created it is not counted, or it would be early by one.
    EXPECT_EQ(s->firedAt, 35);
}

TEST_F(TweenTest, DelayedCallFiresOnTheFirstFrameWhereTheDelayHasPassed) {
    // A delay that does not fit whole frames rounds up: 0.02 s is more than one frame of 0.0167 s,
    // so it fires on frame 2. Delays that do fit, such as 0.1 s or 3 s, must not slip by a frame
    // through summed rounding errors. Zero and negative delays fire on the first frame.
    const struct {
        float delay;
        int frame;
    } cases[] = {{0.0f, 1}, {1.0f / 60.0f, 1}, {0.02f, 2}, {0.1f, 6}, {0.5f, 30}, {1.0f, 60}, {3.0f, 180}, {-1.0f, 1}};
    for (const auto& c : cases) {
        // A new engine per case keeps the cases apart. The static Tweens calls must reach it
        // although the fixture's engine still exists, since only this one is stepped.
        Engine local;
        local.AddModule<TweenModule>();
        int firedAt = -1, count = 0;
        int frame = 0;
        Tweens::DelayedCall(c.delay, [&] {
            firedAt = frame;
            ++count;
        });
        // The callback reads this counter by reference, which is why it is declared outside the
        // loop. 200 frames go past the longest case, so a second firing would show up in count.
        for (frame = 1; frame <= 200; ++frame) local.Frame(1.0f / 60.0f);
        EXPECT_EQ(firedAt, c.frame) << c.delay;
        EXPECT_EQ(count, 1) << c.delay;
    }
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensSilently) {
    struct Glow : Component {
        Color color{1, 1, 1, 1};
    };
    Transform& t = NewObject();
    GameObject* lamp = GameObject::Create("Lamp");
    auto* glow = lamp->AddComponent<Glow>();
    int calls = 0;
    const Tween move = Tweens::Move(t, {5, 5, 0}, 1.0f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; }).OnKill([&] {
        ++calls;
    });
    // The setter holds a raw pointer: it must never run once the component is gone.
    const Tween fade = Tweens::Fade(*glow, [glow] { return glow->color; }, [glow](Color c) { glow->color = c; }, 0, 1.0f)
                           .OnComplete([&] { ++calls; });
    e.RunFrames(10);
    EXPECT_TRUE(Tweens::IsTweening(*glow));
    EXPECT_LT(glow->color.a, 1.0f);
    // OnUpdate has been counting up to here. From 0, any callback after the destruction is
    // noticed, including OnKill, which an explicit Kill would have fired.
    calls = 0;
    Destroy(&t.gameObject());
    // Destroys only the component and not its object: the fade is bound to the component itself.
    Destroy(glow);
    e.RunFrames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(tw.ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTarget) {
    Transform& t = NewObject();
    Transform& other = NewObject();
    int completed = 0;
    Tweens::Move(t, {3, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    Tweens::Scale(t, 2.0f, 1.0f).OnComplete([&] { ++completed; });
    Tweens::Move(other, {3, 0, 0}, 1.0f);
    e.RunFrames(10);
    // With true the tweens are completed before they go: values jump to their ends and OnComplete
    // fires. The result is the number of tweens hit.
    EXPECT_EQ(Tweens::Kill(t, true), 2);
    EXPECT_EQ(t.position(), (Vector3{3, 0, 0}));
    EXPECT_EQ(t.localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(completed, 2);
    EXPECT_FALSE(Tweens::IsTweening(t));
    EXPECT_TRUE(Tweens::IsTweening(other));

    // The object reaches the tweens of its transform.
    EXPECT_TRUE(Tweens::IsTweening(other.gameObject()));
    const Vector3 at = other.position();
    // Without the flag the tween just stops, so the position stays where it was in that frame.
    EXPECT_EQ(Tweens::Kill(other.gameObject()), 1);
    e.RunFrames(10);
    EXPECT_EQ(other.position(), at);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(Tweens::Kill(other), 0);
}

TEST_F(TweenTest, KillByIdAndKillAll) {
    int completed = 0;
    float v = 0;
    Tweens::Value(0, 1, 1.0f, [&](float x) { v = x; }).SetId("hint").OnComplete([&] { ++completed; });
    Tweens::DelayedCall(1.0f, [&] { ++completed; }).SetId(7);
    Tweens::DelayedCall(1.0f, [&] { ++completed; });
    // Ids can be strings or integers, and killing by one id leaves the others running. Completing
    // this tween also sends the final 1 to its setter.
    EXPECT_EQ(Tweens::Kill("hint", true), 1);
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(Tweens::Kill(7), 1);
    EXPECT_EQ(Tweens::Kill("nothing"), 0);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    EXPECT_EQ(Tweens::KillAll(), 1);
    // 90 frames pass the 1 s at which the delayed calls were due, so one that survived its kill
    // would raise completed above 1.
    e.RunFrames(90);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, PauseHoldsATweenWherItIs) {
    float v = 0;
    const Tween tween = Tweens::Value(0, 1, 1.0f, [&](float x) { v = x; }).SetEase(Ease::Linear);
    e.RunFrames(30);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    e.RunFrames(30);
    // The 30 frames spent in pause count for nothing, so the tween still needs another 30 after
    // Play to reach 1.
    EXPECT_NEAR(v, 0.5f, 1e-4f);
    tween.Play();
    e.RunFrames(30);
    EXPECT_EQ(v, 1.0f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    Transform& t = NewObject();
    t.SetLocalPosition({2, 1, 0});
    t.SetLocalEulerZ(30);
    // The end is start plus offset: (2, 1) + (1, -1) = (3, 0), and 30 + 90 = 120 degrees for the
    // rotation.
    Tweens::LocalMove(t, {1, -1, 0}, 0.2f).SetRelative();
    Tweens::LocalRotate(t, 90, 0.2f).SetRelative();
    e.RunFrames(12);
    EXPECT_EQ(t.localPosition(), (Vector3{3, 0, 0}));
    EXPECT_EQ(t.localEulerZ(), 120.0f);
}

TEST_F(TweenTest, GenericToCoversVectorsAndColours) {
    Vector2 v2{0, 0};
    Color c{1, 0, 0, 1};
    // Getter and setter work on locals by reference and no target is given that could end the
    // tween, so the variables have to outlive the frames that run it.
    Tweens::To<Vector2>([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{4, -4}, 0.5f).SetEase(Ease::Linear);
    Tweens::To<Color>([&] { return c; }, [&](Color x) { c = x; }, Color{0, 0, 1, 0}, 0.5f).SetEase(Ease::Linear);
    e.RunFrames(15);
    EXPECT_NEAR(v2.x, 2, 1e-3f);
    EXPECT_NEAR(c.r, 0.5f, 1e-3f);
    EXPECT_NEAR(c.a, 0.5f, 1e-3f);
    e.RunFrames(15);
    EXPECT_EQ(v2, (Vector2{4, -4}));
    EXPECT_EQ(c, (Color{0, 0, 1, 0}));
}

TEST_F(TweenTest, PunchAndShakeEndWhereTheyStartedAndShakeReplaysFromTheSeed) {
    Transform& t = NewObject();
    t.SetLocalPosition({1, 2, 0});
    t.SetLocalScale({1, 1, 1});
    Tweens::PunchScale(t, {0.3f, 0.3f, 0}, 0.5f);
    float maxScale = 1;
    // Stops one frame short of 0.5 s: the peak is collected while the punch is running, and the
    // last frame is then checked alone for an exact return.
    for (int i = 0; i < 29; ++i) {
        e.Frame(1.0f / 60.0f);
        maxScale = std::max(maxScale, t.localScale().x);
    }
    EXPECT_GT(maxScale, 1.2f);
    e.RunFrames(1);
    EXPECT_EQ(t.localScale(), (Vector3{1, 1, 1}));

    const auto shakeTrace = [](uint64_t seed) {
        // Each trace gets an engine of its own, so its random numbers start afresh from the given
        // seed and nothing drawn earlier can shift them.
        Engine local(EngineConfig{.seed = seed});
        local.AddModule<TweenModule>();
        Transform& s = *GameObject::Create("Bomb")->transform();
        s.SetLocalPosition({1, 2, 0});
        Tweens::ShakePosition(s, 1.0f, 0.03f);
        std::vector<Vector3> trace;
        for (int i = 0; i < 60; ++i) {
            local.Frame(1.0f / 60.0f);
            trace.push_back(s.localPosition());
        }
        return trace;
    };
    const auto a = shakeTrace(5), b = shakeTrace(5), c = shakeTrace(6);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(a.back(), (Vector3{1, 2, 0}));
    for (const Vector3& p : a) {
        // The strength bounds the offset on x. The small extra allows for rounding when the offset
        // is added to 1 and subtracted again.
        EXPECT_LE(std::fabs(p.x - 1), 0.03f + 1e-6f);
        EXPECT_EQ(p.z, 0.0f);
    }
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
    Transform& t = NewObject();
    int chained = 0;
    // Declared before the tween is made, because the callback captures it by reference and needs
    // the handle that is assigned afterwards.
    Tween self;
    self = Tweens::MoveX(t, 5, 1.0f).OnUpdate([&] { self.Kill(); });
    // Many creations from inside callbacks force the pool to grow while tweens are running.
    Tweens::DelayedCall(0.1f, [&] {
        // KillAll runs right after these are made, inside the same callback. The remaining frames
        // would be enough for them to fire, so chained staying at 0 shows they were killed.
        for (int i = 0; i < 500; ++i) Tweens::DelayedCall(0.1f, [&] { ++chained; });
        Tweens::KillAll();
    });
    e.RunFrames(30);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(chained, 0);  // KillAll took the new ones too
    // The inner call is made while a frame is running and starts counting with the next one, so
    // even two zero delays take two frames.
    Tweens::DelayedCall(0, [&] { Tweens::DelayedCall(0, [&] { ++chained; }); });
    e.RunFrames(2);
    EXPECT_EQ(chained, 1);
}

TEST_F(TweenTest, StaleHandleDoesNotReachTheTweenThatReusedItsSlot) {
    float a = 0, b = 0;
    const Tween first = Tweens::Value(0, 1, 0.1f, [&](float v) { a = v; });
    first.Kill();
    e.RunFrames(1);
    const Tween second = Tweens::Value(0, 1, 1.0f, [&](float v) { b = v; }).SetEase(Ease::Linear);
    // The test means something only if the slot really is reused, so that is checked first;
    // otherwise the old handle would simply point at an empty place.
    EXPECT_EQ(second.slot(), first.slot());
    // Each of these would show if it got through: InExpo would give about 0.03 instead of 0.5 at
    // half time, and Pause or Kill would stop the second tween.
    first.SetEase(Ease::InExpo);
    first.Pause();
    first.Kill();
    EXPECT_TRUE(second.IsPlaying());
    e.RunFrames(30);
    EXPECT_NEAR(b, 0.5f, 1e-3f);
    EXPECT_EQ(a, 0.0f);
}

TEST_F(TweenTest, SceneSwitchKillsTweensExceptOnPersistentObjects) {
    e.RegisterScene("game", [] {});
    // Loaded before the objects are made, so that piece belongs to a scene which the second load
    // takes down.
    e.LoadSceneNow("game");
    Transform& keeper = NewObject("Music");
    DontDestroyOnLoad(keeper.gameObject());
    Transform& piece = NewObject();
    int fired = 0;
    Tweens::MoveX(keeper, 10, 1.0f);
    Tweens::MoveX(piece, 10, 1.0f);
    Tweens::DelayedCall(0.5f, [&] { ++fired; });
    // The target ties this call to the persistent object, so it outlives the switch, while the
    // same call without a target does not.
    Tweens::DelayedCall(0.5f, [&] { ++fired; }).SetTarget(keeper.gameObject());
    e.RunFrames(5);
    e.LoadSceneNow("game");
    // The survivors are the move of keeper and the call bound to its object.
    EXPECT_EQ(Tweens::ActiveCount(), 2);
    e.RunFrames(60);
    EXPECT_EQ(keeper.position().x, 10.0f);
    EXPECT_EQ(fired, 1);
}

// Uses plain TEST, since the fixture would add the very module that has to be absent.
TEST(TweenWithoutModuleTest, CreatorsLogAndReturnDeadHandles) {
    Engine bare;
    Transform& t = *GameObject::Create("Piece")->transform();
    // Emptied first, so that the error found below was logged by the call under test.
    Debug::ClearRecent();
    // Setters chained onto the dead handle must be harmless, as callers write such chains without
    // checking the module.
    const Tween tween = Tweens::Move(t, {1, 1, 0}, 0.5f).SetEase(Ease::OutBack);
    EXPECT_FALSE(tween.IsActive());
    bool logged = false;
    for (const LogLine& line : Debug::Recent()) logged |= line.level == LogLevel::Error && line.text.find("no tween module") != std::string::npos;
    EXPECT_TRUE(logged);
    bare.RunFrames(40);
    EXPECT_EQ(t.position(), (Vector3{}));
}

}  // namespace
}  // namespace engine
