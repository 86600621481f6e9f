/*
 * Runs sequences through the fixture's engine in frames of 1/60 s and checks where their parts
 * stand at chosen moments. A sequence is built by chaining parts, intervals and callbacks onto a
 * timeline, and from then on it alone drives them. The tests cover order, looping, nesting, early
 * ending, lost targets and refused changes. Linear eases are used where a value is read part way,
 * so that position follows directly from time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"

namespace engine {
namespace {

using SequenceTest = TweenFixture;

// The timeline is x at 0-0.5 s, y at 0.5-1.0 s, the scale joined to y at 0.5-0.75 s, the interval
// at 1.0-1.25 s and the callback at 1.25 s. The interval follows the end of y, not the end of the
// shorter scale, which gives the total of 1.25 s.
TEST_F(SequenceTest, PlaysItsPartsInTimelineOrder) {
    Transform& t = NewObject();
    std::vector<std::string> log;
    // The returned lambda keeps its own copy of s, because the parameter of note is gone by the
    // time the callback fires.
    const auto note = [&](std::string s) { return [&log, s] { log.push_back(s); }; };
    const Sequence seq = Tweens::CreateSequence()
                             .Append(Tweens::MoveX(t, 1, 0.5f).SetEase(Ease::Linear).OnStart(note("x start")).OnComplete(note("x done")))
                             .Append(Tweens::MoveY(t, 1, 0.5f).SetEase(Ease::Linear).OnStart(note("y start")).OnComplete(note("y done")))
                             .Join(Tweens::Scale(t, 2.0f, 0.25f).SetEase(Ease::Linear))
                             .AppendInterval(0.25f)
                             .AppendCallback(note("callback"))
                             .InsertCallback(0.1f, note("early"));
    seq.OnComplete(note("sequence done"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // the parts are driven by the sequence

    e.RunFrames(15);  // 0.25 s
    EXPECT_NEAR(t.position().x, 0.5f, 1e-3f);
    // Parts that are not yet due must not touch their targets, so y and the scale still hold their
    // initial values exactly.
    EXPECT_EQ(t.position().y, 0.0f);
    EXPECT_EQ(t.localScale().x, 1.0f);
    e.RunFrames(30);  // 0.75 s
    EXPECT_EQ(t.position().x, 1.0f);
    EXPECT_NEAR(t.position().y, 0.5f, 1e-3f);
    EXPECT_EQ(t.localScale().x, 2.0f);
    e.RunFrames(15);  // 1.0 s
    EXPECT_EQ(t.position().y, 1.0f);
    // Both moves are finished at 1.0 s, yet the trailing interval keeps the sequence alive until
    // 1.25 s.
    EXPECT_TRUE(seq.IsActive());
    e.RunFrames(15);  // 1.25 s
    EXPECT_FALSE(seq.IsActive());
    // "x done" and "y start" share the time 0.5 s; the part that ends must report before the next
    // one begins. The inserted callback sits by its time of 0.1 s, although it was added last.
    const std::vector<std::string> expected = {"x start", "early", "x done", "y start", "y done", "callback", "sequence done"};
    EXPECT_EQ(log, expected);
}

TEST_F(SequenceTest, RestartLoopsRewindThePartsAndRepeatTheCallbacks) {
    Transform& t = NewObject();
    int calls = 0;
    const Sequence seq = Tweens::CreateSequence()
                             .AppendCallback([&] { ++calls; })
                             .Append(Tweens::MoveX(t, 2, 0.5f).SetEase(Ease::Linear))
                             .Append(Tweens::MoveX(t, 4, 0.5f).SetEase(Ease::Linear));
    seq.SetLoops(2);
    e.RunFrames(45);
    // At 0.75 s the second part is half way from 2 to 4. It starts from 2 because that is where
    // the first part left x.
    EXPECT_NEAR(t.position().x, 3.0f, 1e-3f);
    EXPECT_EQ(calls, 1);
    e.RunFrames(30);  // 1.25 s: a quarter into the second loop
    // The new loop has to put x back to 0 before the first part plays again: half of 0 to 2 is 1.
    // Without the rewind x would start this loop at 4.
    EXPECT_NEAR(t.position().x, 1.0f, 1e-3f);
    EXPECT_EQ(calls, 2);
    e.RunFrames(45);
    EXPECT_EQ(t.position().x, 4.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, YoyoPlaysBackToTheStart) {
    Transform& t = NewObject();
    t.SetPosition({1, 0, 0});
    const Sequence seq = Tweens::CreateSequence()
                             .Append(Tweens::MoveX(t, 2, 0.5f).SetEase(Ease::Linear))
                             .Append(Tweens::MoveX(t, 3, 0.5f).SetEase(Ease::Linear));
    seq.SetLoops(2, LoopType::Yoyo);
    e.RunFrames(75);  // 0.25 s into the way back
    // On the way back the parts run in reverse order, so at 1.25 s the second one is half way from
    // 3 to 2. At 1.75 s the first one is half way from 2 to 1.
    EXPECT_NEAR(t.position().x, 2.5f, 1e-3f);
    e.RunFrames(30);
    EXPECT_NEAR(t.position().x, 1.5f, 1e-3f);
    e.RunFrames(15);
    EXPECT_EQ(t.position().x, 1.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, NestedSequenceReplaysInEachLoopOfItsParent) {
    Transform& t = NewObject();
    int calls = 0;
    const Sequence inner = Tweens::CreateSequence().Append(Tweens::MoveX(t, 2, 0.5f).SetEase(Ease::Linear)).AppendCallback([&] {
        ++calls;
    });
    // The inner sequence takes 0.5 s and the interval another 0.5 s, so each outer loop lasts 1 s
    // and the 120 frames below cover both loops.
    const Sequence outer = Tweens::CreateSequence().Append(inner).AppendInterval(0.5f).SetLoops(2);
    e.RunFrames(45);
    EXPECT_EQ(t.position().x, 2.0f);
    EXPECT_EQ(calls, 1);
    e.RunFrames(30);  // 0.25 s into the second loop
    // The inner move has been rewound and replayed: 0.25 s of its 0.5 s from 0 to 2 gives 1.
    EXPECT_NEAR(t.position().x, 1.0f, 1e-3f);
    e.RunFrames(45);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, KillAndCompleteReachTheParts) {
    Transform& a = NewObject();
    Transform& b = NewObject();
    int done = 0;
    const Tween part = Tweens::MoveX(a, 5, 1.0f);
    const Sequence seq = Tweens::CreateSequence().Append(part).Append(Tweens::MoveX(b, 5, 1.0f)).AppendCallback([&] { ++done; });
    e.RunFrames(10);
    // Completing after 10 frames also has to bring the second move, which had not started, to its
    // end and fire the callback behind it.
    seq.Complete();
    EXPECT_EQ(a.position().x, 5.0f);
    EXPECT_EQ(b.position().x, 5.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(part.IsActive());

    const Sequence again = Tweens::CreateSequence().Append(Tweens::MoveX(a, 0, 1.0f)).Append(Tweens::MoveX(b, 0, 1.0f));
    e.RunFrames(10);
    // Kill, unlike Complete, leaves everything where it is: a stays part way, and b keeps 5
    // because its move never began.
    again.Kill();
    const float ax = a.position().x;
    e.RunFrames(100);
    EXPECT_EQ(a.position().x, ax);
    EXPECT_EQ(b.position().x, 5.0f);
    EXPECT_EQ(tw.ActiveCount(), 0);
}

TEST_F(SequenceTest, PartWhoseTargetDiesIsSkipped) {
    Transform& a = NewObject();
    Transform& b = NewObject();
    bool finished = false;
    const Sequence seq = Tweens::CreateSequence()
                             .Append(Tweens::MoveX(a, 5, 0.5f))
                             .Append(Tweens::MoveX(b, 5, 0.5f))
                             .OnComplete([&] { finished = true; });
    e.RunFrames(10);
    Destroy(&a.gameObject());
    // 70 frames in all, about 1.17 s, is longer than both moves together, so the sequence has time
    // to finish even if the lost part keeps its place in the timeline.
    e.RunFrames(60);
    EXPECT_TRUE(finished);
    EXPECT_EQ(b.position().x, 5.0f);
    (void)seq;
}

TEST_F(SequenceTest, RefusesChangesOnceStartedAndTweensAlreadyPlaying) {
    Transform& t = NewObject();
    const Tween playing = Tweens::MoveX(t, 1, 1.0f);
    const Sequence seq = Tweens::CreateSequence().AppendInterval(1.0f);
    e.RunFrames(1);
    // One frame has run, so the sequence has started and its length stays at 1 s rather than
    // growing to 2.
    seq.Append(Tweens::MoveY(t, 1, 1.0f));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    const Sequence late = Tweens::CreateSequence().Append(playing);
    // The refused tween adds no length and is not taken over: it goes on playing by itself and
    // reaches 1 below.
    EXPECT_FLOAT_EQ(late.Duration(), 0.0f);
    EXPECT_TRUE(playing.IsActive());
    e.RunFrames(60);
    EXPECT_EQ(t.position().x, 1.0f);
}

}  // namespace
}  // namespace engine
