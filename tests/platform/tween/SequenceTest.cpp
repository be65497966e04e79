/*
 * Checks how a sequence lays its steps on a timeline and plays them as one tween. The tests build
 * a sequence with chained calls, advance the engine with Run or Step, and then compare positions
 * and a log filled by callbacks. The first ones cover placement, duration and delays; later ones
 * cover loops, early completion, dying targets and changes after the start. Content has to be
 * added before the first step, because a started sequence refuses more.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "TweenFixture.h"

using namespace engine;
using Sequences = tween_test::TweenFixture;

namespace {
std::string Join(const std::vector<std::string>& v) {
    std::string s;
    // The separator goes before every entry but the first, so {"a", "b"} becomes "a b".
    for (auto& x : v) s += (s.empty() ? "" : " ") + x;
    return s;
}
}  // namespace

TEST_F(Sequences, AppendedStepsPlayInOrder) {
    std::vector<std::string> log;
    Sequence seq = DOTween::Sequence();
    seq.Append(DOMoveX(t, 1.f, 0.5f).SetEase(Ease::Linear).OnStart([&] { log.push_back("x"); }).OnComplete([&] {
           log.push_back("x done");
       }))
        .Append(DOMoveY(t, 1.f, 0.5f).SetEase(Ease::Linear).OnStart([&] { log.push_back("y"); }).OnComplete([&] {
            log.push_back("y done");
        }))
        .AppendCallback([&] { log.push_back("callback"); })
        .AppendInterval(0.25f)
        .AppendCallback([&] { log.push_back("end"); })
        .OnComplete([&] { log.push_back("sequence done"); });
    // 0.5 + 0.5 + 0.25 s; callbacks take no time.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);
    Run(0.25);
    EXPECT_NEAR(t->position().x, 0.5f, 0.02f);
    // The second move has not started yet, so y is exactly 0 and needs no tolerance.
    EXPECT_EQ(t->position().y, 0.f);
    Run(0.5);
    EXPECT_EQ(t->position().x, 1.f);
    // At 0.75 s the y move is 0.25 s into its 0.5 s, while x has already ended exactly on 1.
    EXPECT_NEAR(t->position().y, 0.5f, 0.02f);
    EXPECT_EQ(Join(log), "x x done y");
    Run(0.5);
    EXPECT_EQ(Join(log), "x x done y y done callback end sequence done");
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(Sequences, JoinOverlapsInsertPlacesAndPrependShifts) {
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C");
    Sequence seq = DOTween::Sequence()
                       .Append(DOMoveX(t, 1.f, 1.f).SetEase(Ease::Linear))
                       .Join(DOMoveX(b->transform(), 1.f, 1.f).SetEase(Ease::Linear))
                       .Insert(0.5f, DOMoveX(c->transform(), 1.f, 1.f).SetEase(Ease::Linear))
                       .PrependInterval(0.25f);
    // The inserted move ends at 0.5 + 1 = 1.5 s, later than the joined pair, and the prepended
    // 0.25 s shifts everything to 1.75 s.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.75f);
    Run(0.7);
    // The first two moves now begin at 0.25 s, so at 0.7 s they are 0.45 s in. The inserted one
    // begins at 0.75 s and has not moved.
    EXPECT_NEAR(t->position().x, 0.45f, 0.02f);
    EXPECT_NEAR(b->transform()->position().x, 0.45f, 0.02f);
    EXPECT_EQ(c->transform()->position().x, 0.f);
    Run(0.55);
    EXPECT_NEAR(c->transform()->position().x, 0.5f, 0.02f);
    Run(0.5);
    EXPECT_EQ(c->transform()->position().x, 1.f);
}

TEST_F(Sequences, ANestedTweensDelayBecomesLeadingSpaceAndItNoLongerRunsAlone) {
    Tween child = DOMoveX(t, 2.f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    Sequence seq = DOTween::Sequence().Append(child).SetUpdate(true);
    // The child's 0.5 s delay is added to its 0.5 s of movement.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.f);
    Time::SetTimeScale(0);  // the child follows its sequence's real-time clock
    Run(0.4);
    // 0.4 s still lies inside the leading 0.5 s.
    EXPECT_EQ(t->position().x, 0.f);
    EXPECT_TRUE(child.IsActive());
    Run(0.35);
    // At 0.75 s the child is halfway through its move from 0 to 2.
    EXPECT_NEAR(t->position().x, 1.f, 0.05f);
    seq.Kill();
    // A nested tween ends with its sequence.
    EXPECT_FALSE(child.IsActive());
}

TEST_F(Sequences, CallbacksFireOncePerPassInOrderEvenInOneHugeFrame) {
    std::vector<std::string> log;
    int steps = 0, completions = 0;
    // The callbacks are added in the order c, a, b, so the log shows that they fire by their time
    // and not by the order of insertion.
    DOTween::Sequence()
        .InsertCallback(0.3f, [&] { log.push_back("c"); })
        .InsertCallback(0.1f, [&] { log.push_back("a"); })
        .InsertCallback(0.2f, [&] { log.push_back("b"); })
        .AppendInterval(0.1f)
        .SetLoops(3)
        .SetUpdate(true)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completions; });
    // One frame of 10 s spans all three passes, and no callback may be skipped or merged: three
    // passes of three give nine entries.
    Step(1, 10.0);  // real time is not clamped
    EXPECT_EQ(Join(log), "a b c a b c a b c");
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completions, 1);
}

TEST_F(Sequences, LoopingSequencesRestartOrRunBackward) {
    struct Case {
        LoopType type;
        // Both types stand at 0.5 after 1.5 s, one going up again and the other coming back. The
        // final value tells them apart.
        float at1_5, atEnd;
    } cases[] = {{LoopType::Restart, 0.5f, 1.f}, {LoopType::Yoyo, 0.5f, 0.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type == LoopType::Yoyo ? "yoyo" : "restart");
        // The restart case leaves the object at 1, and the next case has to begin at 0.
        t->SetPosition(Vector3(0));
        std::vector<std::string> log;
        DOTween::Sequence()
            .Append(DOMoveX(t, 1.f, 1.f).SetEase(Ease::Linear))
            .InsertCallback(0.5f, [&] { log.push_back("half"); })
            .SetLoops(2, c.type);
        Run(1.5);
        EXPECT_NEAR(t->position().x, c.at1_5, 0.02f);
        Run(1.0);
        EXPECT_EQ(t->position().x, c.atEnd);
        // The callback sits at the middle of the pass, and it fires on the backward pass too.
        EXPECT_EQ(Join(log), "half half");
    }
}

TEST_F(Sequences, CompleteRunsEveryStepToItsEndInOrder) {
    std::vector<std::string> log;
    Sequence seq = DOTween::Sequence()
                       .Append(DOMoveX(t, 1.f, 1.f).OnComplete([&] { log.push_back("first"); }))
                       .AppendCallback([&] { log.push_back("between"); })
                       .Append(DOMoveX(t, 3.f, 1.f).OnComplete([&] { log.push_back("second"); }))
                       .OnComplete([&] { log.push_back("all"); });
    // Lets the sequence start, so that Complete acts on one that is under way.
    Step();
    seq.Complete();
    // The second move had not begun, yet it is also carried to its end, with its own callback.
    EXPECT_EQ(t->position().x, 3.f);
    EXPECT_EQ(Join(log), "first between second all");
    Run(1.0);
    EXPECT_EQ(Join(log), "first between second all");
}

TEST_F(Sequences, AStepWhoseTargetDiesIsSkippedAndTheRestPlays) {
    GameObject* doomed = GameObject::Create("Doomed");
    int completions = 0;
    DOTween::Sequence()
        .Append(DOMoveX(doomed->transform(), 5.f, 1.f))
        .Join(DOMoveX(t, 2.f, 1.f))
        .Append(DOMoveY(t, 2.f, 0.5f))
        .OnComplete([&] { ++completions; });
    // The object dies while its move is running; the joined move beside it must go on.
    Run(0.25);
    Object::Destroy(doomed);
    Run(1.5);
    // x comes from the joined move and y from the step after it, so neither was held up by the
    // dead one.
    EXPECT_EQ(t->position(), Vector3(2, 2, 0));
    EXPECT_EQ(completions, 1);
}

TEST_F(Sequences, ASequenceBoundToADeadTargetStopsWithoutCallbacks) {
    GameObject* owner = GameObject::Create("Owner");
    int calls = 0;
    // Here the target belongs to the sequence itself and not to one step, so its death ends the
    // whole sequence, including the callback due at 1 s.
    DOTween::Sequence().AppendInterval(1.f).AppendCallback([&] { ++calls; }).SetTarget(owner).OnComplete([&] {
        ++calls;
    });
    Run(0.5);
    Object::Destroy(owner);
    Run(1.0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(Sequences, AStartedSequenceTakesNoMoreContent) {
    Debug::ClearHistory();
    Sequence seq = DOTween::Sequence().AppendInterval(1.f);
    // The sequence counts as started from its first frame on.
    Step();
    Tween late = DOMoveX(t, 1.f, 0.1f);
    seq.Append(late);
    EXPECT_TRUE(Debug::HistoryContains("cannot take more content", LogType::Warning));
    // The refused 0.1 s move must not lengthen the sequence.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.f);
    Run(0.2);
    EXPECT_EQ(t->position().x, 1.f);  // the refused tween plays on its own
}
