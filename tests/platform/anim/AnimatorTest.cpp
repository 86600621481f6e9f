/*
 * Checks how an Animator moves through the states of an AnimatorController, fires clip events and
 * writes curve values into objects, and how controller data is read, written and validated. A test
 * builds a small controller, attaches it to a new object and moves time in one of two ways:
 * RunFrames advances the whole engine in frames of 1/60 s, Step advances one animator by the given
 * seconds. State info, parameters, recorded events or component values then show the result.
 */
#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "platform/engine/Debug.h"
#include "platform/anim/IColorTarget.h"
#include "platform/engine/Prefabs.h"
#include "platform/engine/Time.h"

namespace engine::test {
namespace {

using T = AnimatorControllerParameterType;
using M = AnimatorConditionMode;

constexpr float kFrame = 1.0f / 60.0f;

// idle (1 s loop) -> hit (0.5 s once) on the trigger "hit"; hit -> idle when it ends.
AnimatorController HitController() {
    AnimatorController c;
    c.name = "piece";
    c.AddClip(AnimationClip("idle", 1.0f, true)).AddClip(AnimationClip("hit", 0.5f, false));
    c.AddState("idle").AddState("hit");
    c.AddParameter("hit", T::Trigger);
    c.AddTriggerTransition("idle", "hit", "hit");
    // Exit time is a fraction of the clip, not seconds: 1.0 is the end of hit, reached after 0.5 s
    // or 30 frames.
    c.AddExitTransition("hit", "idle", 1.0f);
    return c;
}

class AnimatorTest : public AnimFixture {};

// A trigger that survived its transition would send the piece into hit again as soon as it was
// back in idle, and the list of entered states would grow past three.
TEST_F(AnimatorTest, TriggerFiresOneTransitionAndIsConsumed) {
    Animator* a = AddAnimator(NewObject(), HitController());
    std::vector<std::string> entered;
    // Subscribed before the first frame, and idle is still expected in the list, so the first
    // state has to be announced once frames run and not while the component is added.
    const auto sub = a->onStateEnter.Subscribe([&](const std::string& s) { entered.push_back(s); });

    e.RunFrames(2);
    a->SetTrigger("hit");
    EXPECT_TRUE(a->GetBool("hit"));
    e.RunFrames(1);
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("hit"));
    EXPECT_FALSE(a->GetBool("hit")) << "the transition consumes its trigger";

    // hit plays to its end and goes back to idle once; the spent trigger starts nothing more.
    e.RunFrames(40);
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("idle"));
    EXPECT_EQ(entered, (std::vector<std::string>{"idle", "hit", "idle"}));
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionCanUseItAndResetClearsIt) {
    AnimatorController c = HitController();
    c.AddParameter("other", T::Trigger);
    Animator* a = AddAnimator(NewObject(), c);
    a->SetTrigger("other");  // no transition uses it: it stays set
    e.RunFrames(5);
    EXPECT_TRUE(a->GetBool("other"));
    a->ResetTrigger("other");
    EXPECT_FALSE(a->GetBool("other"));

    // Set while in "hit": idle's transition takes it after hit ends.
    a->SetTrigger("hit");
    e.RunFrames(1);
    a->SetTrigger("hit");
    // hit needs 30 frames to end; the 31st leaves room for idle to take the waiting trigger, so
    // the piece is in hit for the second time here.
    e.RunFrames(31);
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("hit"));
    EXPECT_FALSE(a->GetBool("hit"));
}

// Runs each row through the same two-state controller, where a -> b depends on the single
// parameter p and one frame decides. One row sits right on a limit: 0.5 against Greater 0.5 must
// not move, as the comparison is strict.
TEST_F(AnimatorTest, ConditionsOnBoolFloatAndInt) {
    struct Case {
        const char* label;
        AnimatorCondition condition;
        T type;
        std::function<void(Animator&)> set;
        bool moves;
    };
    const std::vector<Case> cases = {
        {"bool true", {M::If, "p", 0}, T::Bool, [](Animator& a) { a.SetBool("p", true); }, true},
        {"bool false", {M::If, "p", 0}, T::Bool, [](Animator& a) { a.SetBool("p", false); }, false},
        {"bool IfNot", {M::IfNot, "p", 0}, T::Bool, [](Animator& a) { a.SetBool("p", false); }, true},
        {"float above", {M::Greater, "p", 0.5f}, T::Float, [](Animator& a) { a.SetFloat("p", 0.6f); }, true},
        {"float equal is not above", {M::Greater, "p", 0.5f}, T::Float, [](Animator& a) { a.SetFloat("p", 0.5f); }, false},
        {"float below", {M::Less, "p", 0.5f}, T::Float, [](Animator& a) { a.SetFloat("p", -1.0f); }, true},
        {"int equals", {M::Equals, "p", 2}, T::Int, [](Animator& a) { a.SetInteger("p", 2); }, true},
        {"int differs", {M::Equals, "p", 2}, T::Int, [](Animator& a) { a.SetInteger("p", 3); }, false},
        {"int not equal", {M::NotEqual, "p", 2}, T::Int, [](Animator& a) { a.SetInteger("p", 3); }, true},
        {"int greater", {M::Greater, "p", 2}, T::Int, [](Animator& a) { a.SetInteger("p", 3); }, true},
    };
    for (const Case& k : cases) {
        AnimatorController c;
        c.AddClip(AnimationClip("a", 1, true)).AddClip(AnimationClip("b", 1, true));
        c.AddState("a").AddState("b").AddParameter("p", k.type);
        AnimatorStateTransition t;
        t.from = "a";
        t.to = "b";
        t.conditions = {k.condition};
        c.AddTransition(t);
        Animator* a = AddAnimator(NewObject(), c);
        k.set(*a);
        e.RunFrames(1);
        EXPECT_EQ(a->GetCurrentStateInfo().IsName("b"), k.moves) << k.label;
    }
}

TEST_F(AnimatorTest, AllConditionsMustHoldAndAnyStateTransitionsWin) {
    AnimatorController c;
    c.AddClip(AnimationClip("a", 1, true)).AddClip(AnimationClip("b", 1, true)).AddClip(AnimationClip("die", 1, false));
    c.AddState("a").AddState("b").AddState("die");
    c.AddParameter("x", T::Bool).AddParameter("y", T::Float).AddParameter("die", T::Trigger);
    AnimatorStateTransition ab{"a", "b", {{M::If, "x", 0}, {M::Greater, "y", 1}}};
    c.AddTransition(ab);
    // Added after a -> b, so its win in the last check comes from being an any-state transition
    // and not from its place in the list.
    c.AddTriggerTransition(std::string(AnimatorController::kAnyState), "die", "die");
    Animator* a = AddAnimator(NewObject(), c);
    a->SetBool("x", true);
    e.RunFrames(1);
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("a"));
    a->SetFloat("y", 2);
    a->SetTrigger("die");  // both could fire: the any-state transition goes first
    e.RunFrames(1);
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("die"));
}

// Exit time works differently for the two kinds of clip. On a once clip it is reached at the end
// of hit; on a looping clip it comes round once per loop, at 0.5, 1.5, 2.5 and so on, and each
// crossing is a new chance to leave.
TEST_F(AnimatorTest, ExitTimeOnAOnceClipAndOncePerLoopOnALoopingClip) {
    AnimatorController c = HitController();
    Animator* a = AddAnimator(NewObject(), c);
    a->Play("hit");
    e.RunFrames(29);  // 0.483 s of 0.5
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("hit"));
    e.RunFrames(1);
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("idle"));

    // Looping state with exit time 0.5 and a condition: the switch waits for the next crossing of
    // half a loop after the condition holds.
    AnimatorController l;
    l.AddClip(AnimationClip("loop", 1, true)).AddClip(AnimationClip("next", 1, true));
    l.AddState("loop").AddState("next").AddParameter("go", T::Bool);
    AnimatorStateTransition t{"loop", "next", {{M::If, "go", 0}}, true, 0.5f};
    l.AddTransition(t);
    Animator* b = AddAnimator(NewObject("Looper"), l);
    // Passes 0.5 while go is still false. That chance is gone, and setting go afterwards must not
    // make up for it.
    b->Step(0.7f);
    b->SetBool("go", true);
    b->Step(0.5f);  // 0.7 -> 1.2: no crossing of 0.5 or 1.5
    EXPECT_TRUE(b->GetCurrentStateInfo().IsName("loop"));
    b->Step(0.4f);  // crosses 1.5
    EXPECT_TRUE(b->GetCurrentStateInfo().IsName("next"));
}

// Follows normalizedTime, which is elapsed time divided by clip length and is neither wrapped nor
// clamped: 150 frames are 2.5 s, so the 1 s idle clip reads 2.5.
TEST_F(AnimatorTest, NormalizedTimeLengthAndFinished) {
    AnimatorController c = HitController();
    // Without transitions hit stays current after its end, which lets the test watch the time run
    // past 1.
    c.transitions.clear();
    Animator* a = AddAnimator(NewObject(), c);
    e.RunFrames(150);
    AnimatorStateInfo info = a->GetCurrentStateInfo();
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    EXPECT_NEAR(info.normalizedTime, 2.5f, 1e-4f) << "unbounded on a looping clip";
    EXPECT_TRUE(info.loop);
    EXPECT_FALSE(a->IsFinished());

    a->Play("hit");
    e.RunFrames(15);
    EXPECT_NEAR(a->GetCurrentStateInfo().normalizedTime, 0.5f, 1e-4f);
    EXPECT_FALSE(a->IsFinished());
    e.RunFrames(15);
    EXPECT_TRUE(a->IsFinished());
    e.RunFrames(30);
    EXPECT_TRUE(a->IsFinished());
    // 60 frames since Play are 1 s, twice the length of hit: a once clip is finished from 1.0 on,
    // yet its time keeps counting.
    EXPECT_NEAR(a->GetCurrentStateInfo().normalizedTime, 2.0f, 1e-4f);

    // speed scales the advance; speed 0 holds it.
    a->Play("idle");
    a->speed = 0;
    e.RunFrames(10);
    EXPECT_FLOAT_EQ(a->GetCurrentStateInfo().normalizedTime, 0.0f);
    a->speed = 2;
    e.RunFrames(15);
    EXPECT_NEAR(a->GetCurrentStateInfo().normalizedTime, 0.5f, 1e-4f);
}

// Play is immediate: state and time are read back without a frame in between. Its second argument
// is normalized time, so 0.5 starts hit at 0.25 s.
TEST_F(AnimatorTest, PlayJumpsToAStateAndTimeAndRejectsUnknownNames) {
    Animator* a = AddAnimator(NewObject(), HitController());
    e.RunFrames(3);
    ASSERT_TRUE(a->Play("hit", 0.5f));
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("hit"));
    EXPECT_FLOAT_EQ(a->GetCurrentStateInfo().normalizedTime, 0.5f);

    LogCapture log;
    EXPECT_FALSE(a->Play("nope"));
    EXPECT_TRUE(log.Contains("'nope'", LogLevel::Warning));
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("hit"));

    a->SetTrigger("missing");
    EXPECT_TRUE(log.Contains("'missing' does not exist", LogLevel::Warning));
    a->SetBool("hit", true);  // wrong kind of parameter: ignored with a warning
    // GetBool also reads triggers, so false here shows that SetBool did not set the trigger by
    // mistake.
    EXPECT_FALSE(a->GetBool("hit"));
    EXPECT_TRUE(log.Contains("is a Trigger", LogLevel::Warning));
}

// Records events with the step they arrived in.
struct EventLog : IAnimationEventReceiver {
    std::vector<std::string> names;
    void OnAnimationEvent(const AnimationEvent& ev) override { names.push_back(ev.functionName); }
};

// Both a component and an event receiver: placed on the animator's own object, it gets the events
// without being registered through AddEventHandler.
class Receiver : public Component, public EventLog {};

TEST_F(AnimatorTest, EventsFireOncePerCrossingIncludingLoopsAndMultiCrossings) {
    AnimatorController c;
    // Start has the earliest time but is added last, so delivery has to follow the event times and
    // not the order of the Event calls.
    c.AddClip(AnimationClip("loop", 1, true).Event(0.25f, "A").Event(0.75f, "B").Event(0, "Start"));
    c.AddState("loop");
    GameObject* go = NewObject();
    Animator* a = AddAnimator(go, c);
    auto* r = go->AddComponent<Receiver>();
    using V = std::vector<std::string>;

    a->Step(0.1f);  // an event at the start time fires on the first step
    EXPECT_EQ(r->names, (V{"Start"}));
    r->names.clear();
    a->Step(0.7f);  // 0.1 -> 0.8: two events in one step, in order
    EXPECT_EQ(r->names, (V{"A", "B"}));
    r->names.clear();
    a->Step(0.5f);  // 0.8 -> 1.3: the loop start, then A of the second loop
    EXPECT_EQ(r->names, (V{"Start", "A"}));
    r->names.clear();
    // Crosses B at 1.75, Start at 2, A at 2.25, B at 2.75, Start at 3 and A at 3.25.
    a->Step(2.0f);  // 1.3 -> 3.3
    EXPECT_EQ(r->names, (V{"B", "Start", "A", "B", "Start", "A"}));
    r->names.clear();
    a->Step(0);  // no movement, nothing again
    EXPECT_TRUE(r->names.empty());
}

TEST_F(AnimatorTest, EventsArriveOnTheFrameThatReachesThemAndGoToNamedHandlers) {
    AnimatorController c;
    c.AddClip(AnimationClip("appear", 1, false).Event(0.5f, "OnHalf", "text", 2.5f, 7).Event(1.0f, "OnFinished"));
    c.AddState("appear");
    Animator* a = AddAnimator(NewObject("MenuPlay"), c);
    std::vector<std::pair<std::string, int>> seen;
    AnimationEvent half;
    a->AddEventHandler("OnHalf", [&](const AnimationEvent& ev) {
        half = ev;
        seen.emplace_back(ev.functionName, Time::frameCount());
    });
    a->AddEventHandler("OnFinished", [&](const AnimationEvent& ev) { seen.emplace_back(ev.functionName, Time::frameCount()); });
    // 90 frames go 30 past the end of the clip, so an event that fired again would turn up as a
    // third entry.
    e.RunFrames(90);
    ASSERT_EQ(seen.size(), 2u) << "a once clip fires its events once";
    EXPECT_EQ(seen[0], (std::pair<std::string, int>{"OnHalf", 30}));
    EXPECT_EQ(seen[1], (std::pair<std::string, int>{"OnFinished", 60}));
    EXPECT_EQ(half.stringParameter, "text");
    EXPECT_FLOAT_EQ(half.floatParameter, 2.5f);
    EXPECT_EQ(half.intParameter, 7);
}

// One step of 0.5 s covers both Jump at 0.2 and Late at 0.4. Jump's handler calls Play while the
// events of a are still being delivered, and from then on a is no longer current, so Late must be
// dropped.
TEST_F(AnimatorTest, AHandlerThatSwitchesStateStopsTheOldStatesRemainingEvents) {
    AnimatorController c;
    c.AddClip(AnimationClip("a", 1, false).Event(0.2f, "Jump").Event(0.4f, "Late"));
    c.AddClip(AnimationClip("b", 1, true));
    c.AddState("a").AddState("b");
    Animator* a = AddAnimator(NewObject(), c);
    int late = 0;
    a->AddEventHandler("Jump", [&](const AnimationEvent&) { a->Play("b"); });
    a->AddEventHandler("Late", [&](const AnimationEvent&) { ++late; });
    a->Step(0.5f);
    EXPECT_EQ(late, 0);
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("b"));
}

// The event at 0.1 comes up four times in 2 s, at 0.1, 0.6, 1.1 and 1.6, but the missing receiver
// is logged a single time.
TEST_F(AnimatorTest, UnhandledEventWarnsOnce) {
    AnimatorController c;
    c.AddClip(AnimationClip("a", 0.5f, true).Event(0.1f, "Nobody"));
    c.AddState("a");
    Animator* a = AddAnimator(NewObject(), c);
    LogCapture log;
    a->Step(2.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("'Nobody' has no receiver"));
}

TEST_F(AnimatorTest, CurvesInterpolatePositionScaleRotationAndColour) {
    AnimatorController c;
    AnimationClip clip("move", 1, false);
    clip.Linear("", AnimatedProperty::PositionX, {{0, 0}, {1, 10}})
        .Smooth("Body", AnimatedProperty::ScaleY, {{0, 1}, {1, 2}})
        .Linear("Body", AnimatedProperty::RotationZ, {{0, 0}, {0.5f, 90}, {1, 0}})
        .Linear("Body", AnimatedProperty::ColorA, {{0, 1}, {1, 0}})
        .Linear("Body", AnimatedProperty::ColorR, {{0, 1}, {1, 0.5f}});
    c.AddClip(clip).AddState("move");
    GameObject* go = NewObject();
    // y and z start away from 0, so a position curve that overwrote the whole vector would be
    // noticed.
    go->transform()->SetLocalPosition({0, 3, 1});
    GameObject* body = GameObject::Create("Body", go->transform());
    auto* sr = body->AddComponent<SpriteRenderer>();
    sr->color = Color(1, 0.2f, 0.3f, 1);
    Animator* a = AddAnimator(go, c);

    a->Step(0.25f);
    EXPECT_NEAR(go->transform()->localPosition().x, 2.5f, 1e-4f);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 3) << "channels no curve names are left alone";
    EXPECT_FLOAT_EQ(go->transform()->localPosition().z, 1);
    EXPECT_NEAR(body->transform()->localEulerZ(), 45, 1e-3f);
    EXPECT_NEAR(sr->color.a, 0.75f, 1e-4f);
    // Red falls by 0.5 over the clip: 1 - 0.25 x 0.5 = 0.875.
    EXPECT_NEAR(sr->color.r, 0.875f, 1e-4f);
    EXPECT_FLOAT_EQ(sr->color.g, 0.2f);
    // Flat tangents: an S between the keys, halfway at half time.
    a->Step(0.25f);
    EXPECT_NEAR(body->transform()->localScale().y, 1.5f, 1e-4f);
    EXPECT_NEAR(body->transform()->localEulerZ(), 90, 1e-3f);
    a->Step(5.0f);  // held at the end
    EXPECT_NEAR(go->transform()->localPosition().x, 10, 1e-4f);
    EXPECT_NEAR(sr->color.a, 0, 1e-5f);
}

// An interface element standing in for a UI image.
class Tinted : public Component, public IColorTarget {
public:
    Color c = Color::white();
    Color GetAnimatedColor() const override { return c; }
    void SetAnimatedColor(Color v) override { c = v; }
};

// Colour curves are not tied to SpriteRenderer: a component that implements IColorTarget receives
// them as well. The curve for the absent child must not keep the fade from playing.
TEST_F(AnimatorTest, ColourReachesOtherColourTargetsAndMissingChildrenWarnOnce) {
    AnimatorController c;
    c.AddClip(AnimationClip("fade", 1, false)
                  .Linear("", AnimatedProperty::ColorA, {{0, 0}, {1, 1}})
                  .Linear("Gone", AnimatedProperty::PositionX, {{0, 0}, {1, 1}}));
    c.AddState("fade");
    GameObject* go = NewObject("Panel");
    auto* tint = go->AddComponent<Tinted>();
    Animator* a = AddAnimator(go, c);
    // Created after the animator, so the counted warning has to come from stepping; two steps must
    // still give one.
    LogCapture log;
    a->Step(0.5f);
    a->Step(0.1f);
    EXPECT_NEAR(tint->c.a, 0.6f, 1e-4f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("no child 'Gone'"));
}

// Sprite and active curves hold a key's value until the next key instead of blending. With sprite
// keys at 0, 0.1 and 0.2, the steps land at 0.05, 0.15, 0.25 and 0.35, away from the keys
// themselves.
TEST_F(AnimatorTest, SpriteFramesStepAndTheActiveFlagHidesTheObject) {
    const SpriteRef f0 = PutSprite("fx/f0");
    const SpriteRef f1 = PutSprite("fx/f1");
    AnimatorController c;
    c.AddClip(AnimationClip("flip", 0.3f, true).Sprites("", {{0, "fx/f0"}, {0.1f, "fx/f1"}, {0.2f, ""}}));
    c.AddClip(AnimationClip("Close", 0.5f, false).Active("", {{0, true}, {0.5f, false}}));
    c.AddState("flip").AddState("Close");
    GameObject* go = NewObject();
    auto* sr = go->AddComponent<SpriteRenderer>();
    Animator* a = AddAnimator(go, c);
    a->Step(0.05f);
    EXPECT_EQ(sr->sprite, f0);
    a->Step(0.1f);
    EXPECT_EQ(sr->sprite, f1);
    a->Step(0.1f);
    EXPECT_EQ(sr->sprite, nullptr);
    a->Step(0.1f);  // 0.35: the second loop starts over
    EXPECT_EQ(sr->sprite, f0);

    // A closing animation that ends by hiding its panel; shown again, it starts from the default state.
    a->Play("Close");
    e.RunFrames(31);
    EXPECT_FALSE(go->activeSelf());
    go->SetActive(true);
    // flip was added first, which makes it the default state. No frame runs after SetActive, so
    // the reset has to be in place at once.
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("flip"));
}

// Writes a controller out, reads it back and compares the two texts. Bad input has to return
// nothing and an error that gives the file and the path of the field, with array positions counted
// from 0.
TEST_F(AnimatorTest, ControllerJsonRoundTripAndErrorsNameTheFileAndField) {
    AnimatorController c = HitController();
    c.clips[0].Linear("Body", AnimatedProperty::ColorA, {{0, 1}, {1, 0}}).Event(0.5f, "Ping", "s", 1.5f, 3);
    c.clips[0].Sprites("", {{0, "a"}, {0.5f, "b"}});
    std::string error;
    const auto back = AnimatorController::FromJson(c.ToJson(true), "Anim/piece.json", &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->ToJson(), c.ToJson());
    EXPECT_EQ(back->transitions[0].conditions[0].mode, M::If);
    EXPECT_EQ(back->clips[0].events[0].stringParameter, "s");

    const struct {
        const char* text;
        const char* fragment;
    } bad[] = {
        {R"({"states": [{"name": "a", "speed": "fast"}]})", "states[0].speed"},
        {R"({"clips": [{"name": "a", "curves": [{"path": "", "property": "Wobble"}]}]})", "clips[0].curves[0].property"},
        {R"({"parameters": [{"name": "p", "type": "Trigger"}], "transitions": [{"conditions": [{"mode": 3}]}]})",
         "transitions[0].conditions[0].mode"},
        {R"({"states": [)", "not valid JSON"},
    };
    for (const auto& b : bad) {
        std::string err;
        EXPECT_FALSE(AnimatorController::FromJson(b.text, "Anim/piece.json", &err)) << b.text;
        EXPECT_NE(err.find("Anim/piece.json"), std::string::npos) << err;
        EXPECT_NE(err.find(b.fragment), std::string::npos) << err;
    }
    std::string err;
    EXPECT_FALSE(AnimationClip::FromJson(R"({"name": "x", "length": -1})", "Anim/x.json", &err));
    EXPECT_NE(err.find("length"), std::string::npos);
}

TEST_F(AnimatorTest, ValidateReportsUnusableData) {
    AnimatorController c = HitController();
    // The second argument is the clip. Where it is left out, as in HitController, the state plays
    // the clip of its own name.
    c.AddState("ghost", "nowhere");
    c.AddTriggerTransition("idle", "missing", "hit");
    AnimatorStateTransition never;  // neither conditions nor exit time
    never.from = "idle";
    never.to = "hit";
    c.AddTransition(never);
    c.AddTransition({"idle", "hit", {{M::Greater, "hit", 1}}});
    const auto problems = c.Validate();
    const auto has = [&](const std::string& f) {
        for (const auto& p : problems) {
            if (p.find(f) != std::string::npos) return true;
        }
        return false;
    };
    EXPECT_TRUE(has("unknown clip 'nowhere'"));
    EXPECT_TRUE(has("to 'missing' is not a state"));
    EXPECT_TRUE(has("never fires"));
    EXPECT_TRUE(has("does not fit parameter 'hit'"));
    // The unharmed controller gives no problems, so the ones above come from the added faults.
    EXPECT_TRUE(HitController().Validate().empty());

    // A broken controller still plays what it can; its problems are logged once however many use it.
    LogCapture log;
    // AddAnimator would wrap a separate copy for each object. Here both animators must hold the
    // same controller object, since the check is about one controller with two users.
    auto shared = std::make_shared<const AnimatorController>(c);
    NewObject("A")->AddComponent<Animator>(shared);
    NewObject("B")->AddComponent<Animator>(shared);
    EXPECT_EQ(log.Count(LogLevel::Warning), problems.size());
}

// Splits the same 4 s into 400, 16 and 1 steps, and the event lists must be identical. The run
// ends well away from an event: the last is b at 3.8 and the next would be c at 4.2, so rounding
// in the sums cannot change the result.
TEST_F(AnimatorTest, EventsDoNotDependOnFrameRate) {
    AnimatorController c;
    // a sits on the loop start and c on the loop end, so both fall on the same moment at 0.7, 1.4
    // and so on; neither may be lost or doubled.
    c.AddClip(AnimationClip("loop", 0.7f, true).Event(0, "a").Event(0.3f, "b").Event(0.7f, "c"));
    c.AddState("loop");
    const auto run = [&](float dt, int steps) {
        Animator* a = AddAnimator(NewObject(), c);
        std::vector<std::string> log;
        for (const char* n : {"a", "b", "c"}) {
            // The handlers refer to this run's local log, so the animator may be stepped only
            // inside run.
            a->AddEventHandler(n, [&log](const AnimationEvent& ev) { log.push_back(ev.functionName); });
        }
        for (int i = 0; i < steps; ++i) a->Step(dt);
        return log;
    };
    const auto fine = run(0.01f, 400);
    EXPECT_EQ(fine, run(0.25f, 16));
    EXPECT_EQ(fine, run(4.0f, 1));
    // Five whole loops give a, b and c each; the sixth has reached 0.5, past a and b but not c: 17
    // in all.
    EXPECT_EQ(fine.size(), 5u * 3u + 2u);  // 4 s = 5 loops and a bit (0.5 of the sixth)
}

// A copy takes over the setup, here the controller and the speed, but not the progress: the
// original is in hit while the copy begins in idle.
TEST_F(AnimatorTest, InstantiateCopiesTheControllerAndStartsFresh) {
    GameObject* original = NewObject("Item");
    Animator* a = AddAnimator(original, HitController());
    a->speed = 2;
    a->Play("hit");
    GameObject* copy = Instantiate(*original);
    auto* b = copy->GetComponent<Animator>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->controller(), a->controller());
    EXPECT_FLOAT_EQ(b->speed, 2);
    EXPECT_TRUE(b->GetCurrentStateInfo().IsName("idle"));
}

}  // namespace
}  // namespace engine::test
