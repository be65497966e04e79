/*
 * Checks single tweens from creation to their end, driven frame by frame through the shared
 * fixture. A test starts a tween with a shortcut or with a getter and setter pair, advances time
 * with Run or Step, and reads back the object's state, callback counters and the tween's handle.
 * Handles may outlive their tweens, so many tests go on using one after its tween has ended.
 * Further tests cover clocks, loops, pausing, callbacks that change tweens during the update, and
 * coroutines that wait for a tween.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/loop/MonoBehaviour.h"
#include "TweenFixture.h"
#include "support/ExpectLogged.h"

using namespace engine;
using Tweens = tween_test::TweenFixture;

TEST_F(Tweens, OneSecondMoveEndsExactlyOnItsTargetAndCompletesOnce) {
    int completions = 0;
    Tween tw = DOMove(t, Vector3(10, -4, 2), 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Run(0.5);
    EXPECT_NEAR(t->position().x, 5.f, 0.01f);
    EXPECT_TRUE(tw.IsPlaying());
    Run(0.5);
    EXPECT_EQ(t->position(), Vector3(10, -4, 2));  // exact, not merely close
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tw.IsActive());
    // Running on past the end shows that the completion is not reported again.
    Run(1.0);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, DefaultEaseIsOutQuadAndStartValueIsReadWhenTheDelayEnds) {
    t->SetLocalPosition(Vector3(0));
    // No ease is set here, so the default one shapes the move.
    DOLocalMoveX(t, 4.f, 1.f).SetDelay(0.5f);
    Run(0.25);
    EXPECT_EQ(t->localPosition().x, 0.f);
    t->SetLocalPosition(Vector3(2, 7, 0));  // moved during the delay: the tween starts from here
    // The first 0.25 s uses up the rest of the delay, and the other 0.5 s is half of the move.
    Run(0.25 + 0.5);
    // OutQuad at half time is 0.75 of the way from 2 to 4; y is not driven by an X tween.
    EXPECT_NEAR(t->localPosition().x, 3.5f, 0.02f);
    EXPECT_EQ(t->localPosition().y, 7.f);
}

TEST_F(Tweens, RotationTakesTheShortestWay) {
    t->SetLocalEulerAngles(Vector3(0, 350, 0));
    DOLocalRotate(t, Vector3(0, 10, 0), 1.f).SetEase(Ease::Linear);
    Run(0.5);
    // From 350 to 10 degrees the short way is 20 degrees through 0, so halfway is 0. Plain
    // interpolation of the numbers would pass through 180.
    EXPECT_LT(math::Angle(t->localRotation(), math::Euler(0, 0, 0)), 0.5f);
    Run(0.5);
    EXPECT_LT(math::Angle(t->localRotation(), math::Euler(0, 10, 0)), 0.01f);
}

TEST_F(Tweens, GenericToDrivesEveryValueType) {
    float f = 0;
    int i = 0;
    Vector2 v2(0);
    Color c(1, 0, 0, 1);
    Color faded(0.2f, 0.4f, 0.6f, 1);
    // The getter supplies the start value and the setter receives each new one, so the tween needs
    // to know nothing about the variable itself.
    Tween::To([&] { return f; }, [&](float v) { f = v; }, 2.f, 1.f).SetEase(Ease::Linear);
    Tween::To([&] { return i; }, [&](int v) { i = v; }, 10, 1.f).SetEase(Ease::Linear);
    Tween::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2(4, -4), 1.f).SetEase(Ease::Linear);
    Tween::To([&] { return c; }, [&](Color v) { c = v; }, Color(0, 0, 1, 0), 1.f).SetEase(Ease::Linear);
    Tween::ToAlpha([&] { return faded; }, [&](Color v) { faded = v; }, 0.f, 1.f).SetEase(Ease::Linear);
    Run(0.5);
    EXPECT_NEAR(f, 1.f, 0.02f);
    EXPECT_EQ(i, 5);
    EXPECT_NEAR(v2.x, 2.f, 0.05f);
    EXPECT_NEAR(c.r, 0.5f, 0.02f);
    EXPECT_NEAR(c.b, 0.5f, 0.02f);
    EXPECT_NEAR(faded.a, 0.5f, 0.02f);
    EXPECT_EQ(faded.g, 0.4f);  // a fade leaves the colour alone
    Run(0.5);
    // Halfway the values are compared with tolerances, but at the end each type must hit its
    // target exactly.
    EXPECT_EQ(f, 2.f);
    EXPECT_EQ(i, 10);
    EXPECT_EQ(v2, Vector2(4, -4));
    EXPECT_EQ(c, Color(0, 0, 1, 0));
    EXPECT_EQ(faded, Color(0.2f, 0.4f, 0.6f, 0));
}

TEST_F(Tweens, VirtualFloatAndRelativeScale) {
    std::vector<float> seen;
    DOVirtual::Float(10.f, 20.f, 0.5f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    t->SetLocalScale(Vector3(2));
    // A relative tween adds its value to the start: (2, 2, 2) + (1, 0, 0) ends at (3, 2, 2).
    DOScale(t, Vector3(1, 0, 0), 0.5f).SetRelative();
    Run(1.0);
    ASSERT_FALSE(seen.empty());
    // The first value handed out already includes some progress, so 10 itself is not reported.
    EXPECT_GT(seen.front(), 10.f);
    EXPECT_EQ(seen.back(), 20.f);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(t->localScale(), Vector3(3, 2, 2));
}

TEST_F(Tweens, PunchScaleSwingsAroundTheStartAndSettlesOnIt) {
    t->SetLocalScale(Vector3(1));
    float high = 1, low = 1;
    // The extremes occur in mid-flight and the scale ends where it began, so they have to be
    // gathered frame by frame.
    DOPunchScale(t, Vector3(0.5f), 1.f, 10, 1.f).OnUpdate([&] {
        high = std::max(high, t->localScale().x);
        low = std::min(low, t->localScale().x);
    });
    Run(1.0);
    // The punch is added to the start: 1 + 0.5.
    EXPECT_NEAR(high, 1.5f, 0.02f);
    EXPECT_LT(low, 0.7f);  // elasticity 1 swings back past the start
    EXPECT_EQ(t->localScale(), Vector3(1));
    // Without elasticity it never dips below the start.
    low = 1;
    // The last argument is the elasticity. low was put back to 1 first, because the previous punch
    // left it below 0.7.
    DOPunchScale(t, Vector3(0.5f), 1.f, 10, 0.f).OnUpdate([&] { low = std::min(low, t->localScale().x); });
    Run(1.0);
    EXPECT_GE(low, 1.f - 1e-5f);
    EXPECT_EQ(t->localScale(), Vector3(1));
}

TEST_F(Tweens, UnscaledTweensRunWhileTheGameIsPausedAndScaledOnesWait) {
    GameObject* other = GameObject::Create("Other");
    Time::SetTimeScale(0);
    DOMoveX(t, 1.f, 0.5f);
    DOMoveX(other->transform(), 1.f, 0.5f).SetUpdate(true);
    bool called = false;
    DOVirtual::DelayedCall(0.3f, [&] { called = true; });  // real time by default
    Run(1.0);
    // At time scale 0 a scaled tween gets no time, however many frames pass.
    EXPECT_EQ(t->position().x, 0.f);
    EXPECT_EQ(other->transform()->position().x, 1.f);
    EXPECT_TRUE(called);
    // The waiting tween still has its 0.5 s ahead of it, which the next run supplies.
    Time::SetTimeScale(1);
    Run(0.5);
    EXPECT_EQ(t->position().x, 1.f);
}

TEST_F(Tweens, CompleteKillAndKillCompleting) {
    struct Case {
        const char* name;
        void (*action)(Tween);
        // A negative value is a marker and not a position: x must stay where the action found it.
        float expectedX;
        int expectedCompletions;
    } cases[] = {
        {"Complete", [](Tween tw) { tw.Complete(); }, 8.f, 1},
        {"Kill", [](Tween tw) { tw.Kill(); }, -1.f, 0},
        {"Kill(true)", [](Tween tw) { tw.Kill(true); }, 8.f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t->SetPosition(Vector3(0));
        int completions = 0, kills = 0;
        Tween tw = DOMoveX(t, 8.f, 1.f).OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
        Run(0.25);
        // Remembered because a plain Kill leaves the object at this point and does not jump to
        // either end.
        float midway = t->position().x;
        c.action(tw);
        EXPECT_FALSE(tw.IsActive());
        // Completing also ends the tween, so the kill callback fires once in all three cases.
        EXPECT_EQ(kills, 1);
        EXPECT_EQ(completions, c.expectedCompletions);
        EXPECT_EQ(t->position().x, c.expectedX < 0 ? midway : c.expectedX);
        Run(1.0);
        EXPECT_EQ(completions, c.expectedCompletions);
        EXPECT_EQ(t->position().x, c.expectedX < 0 ? midway : c.expectedX);
        // A dead handle is harmless.
        tw.Complete();
        tw.Kill(true);
        // Setters on a dead handle can still be chained, but the callback given here must not
        // fire.
        tw.SetEase(Ease::InBack).OnComplete([&] { ++completions; });
        EXPECT_EQ(completions, c.expectedCompletions);
    }
}

TEST_F(Tweens, AStaleHandleNeverReachesTheTweenThatReusedItsRecord) {
    Tween old = DOMoveX(t, 1.f, 1.f);
    old.Kill();
    Step();  // the record is free again
    Tween fresh = DOMoveX(t, 5.f, 1.f);
    // A handle that knew just its slot would now stop the new tween, so it must also be able to
    // tell the old use of the record from the new one.
    old.Kill();
    old.Complete();
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FALSE(old.IsActive());
    Run(1.0);
    EXPECT_EQ(t->position().x, 5.f);
}

TEST_F(Tweens, KillByTargetStopsOnlyThatTargetsTweens) {
    GameObject* other = GameObject::Create("Other");
    DOMoveX(t, 1.f, 1.f);
    DOScale(t, 2.f, 1.f);
    float value = 0;
    // This tween is bound to the GameObject, while the shortcuts above are bound to its Transform.
    // The two count as different targets.
    Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.f, 1.f).SetTarget(object);
    Tween kept = DOMoveX(other->transform(), 1.f, 1.f);
    // Hits the move and the scale, but not the generic tween on the same object.
    EXPECT_EQ(DOTween::Kill(t), 2);
    EXPECT_TRUE(DOTween::IsTweening(object));
    EXPECT_EQ(DOKill(object), 1);
    EXPECT_FALSE(DOTween::IsTweening(t));
    EXPECT_TRUE(kept.IsActive());
    EXPECT_EQ(DOTween::TotalActiveTweens(), 1);
}

TEST_F(Tweens, ATweenDiesSilentlyWithItsTarget) {
    int completions = 0, setterCalls = 0;
    auto* holder = GameObject::Create("Holder");
    // Allocated on its own so that it can be deleted before the test ends. The lambdas capture the
    // pointer by value and do not own the memory.
    float* field = new float(0);
    DOMoveX(t, 3.f, 1.f).OnComplete([&] { ++completions; });
    // A generic tween sees only two functions, so SetTarget is what ties its life to the holder.
    Tween bound = Tween::To([field] { return *field; },
                            [&, field](float v) {
                                *field = v;
                                ++setterCalls;
                            },
                            1.f, 1.f)
                      .SetTarget(holder)
                      .OnComplete([&] { ++completions; });
    Run(0.25);
    Object::Destroy(object);
    Object::Destroy(holder);
    Step();
    // Taken after the frame that follows the destruction; from here on the number must not grow.
    int callsAtDestruction = setterCalls;
    delete field;  // the owner's data goes with it: the tween must never touch it again
    Run(1.0);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(setterCalls, callsAtDestruction);
    EXPECT_FALSE(bound.IsActive());
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(Tweens, LoopsRestartAndYoyo) {
    struct Case {
        LoopType type;
        // A yoyo with an even number of passes ends at its start and one with an odd number at its
        // target, hence 0 for two loops and 1 for three.
        int loops;
        float at1_5;  // value after 1.5 s of a 1 s linear tween from 0 to 1
        float atEnd;
    } cases[] = {
        {LoopType::Restart, 2, 0.5f, 1.f},
        {LoopType::Yoyo, 2, 0.5f, 0.f},
        {LoopType::Yoyo, 3, 0.5f, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.loops) + (c.type == LoopType::Yoyo ? " yoyo" : " restart"));
        float v = 0;
        int steps = 0, completions = 0;
        // The getter returns a constant, so the start is 0 whatever the setter has stored in v.
        Tween::To([&] { return 0.f; }, [&](float x) { v = x; }, 1.f, 1.f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completions; });
        Run(1.5);
        EXPECT_NEAR(v, c.at1_5, 0.02f);
        // Together with the first 1.5 s this goes past the end in each case: three loops need 3 s
        // and get 4.5 s.
        Run(c.loops);
        EXPECT_EQ(v, c.atEnd);
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(Tweens, InfiniteLoopsKeepRunningAndIgnoreComplete) {
    Tween tw = DOMoveX(t, 1.f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    Run(10.0);
    // An endless tween has no final state to jump to, so the call changes nothing.
    tw.Complete();
    EXPECT_TRUE(tw.IsPlaying());
    // 10 s in passes of 0.5 s.
    EXPECT_EQ(tw.CompletedLoops(), 20);
    tw.Kill();
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(Tweens, PauseRestartAndKeptTweens) {
    // Without auto-kill the handle stays valid after the end, which the replay below depends on.
    Tween tw = DOMoveX(t, 2.f, 1.f).SetEase(Ease::Linear).SetAutoKill(false);
    Run(0.5);
    tw.Pause();
    Run(1.0);
    // The paused second does not count: x is still at the halfway point.
    EXPECT_NEAR(t->position().x, 1.f, 0.02f);
    EXPECT_FALSE(tw.IsPlaying());
    tw.Play();
    Run(1.0);
    EXPECT_TRUE(tw.IsComplete());
    EXPECT_TRUE(tw.IsActive());  // kept for a replay
    tw.Restart();
    // Restart puts the start value back at once, before another frame runs.
    EXPECT_EQ(t->position().x, 0.f);
    Run(0.5);
    EXPECT_NEAR(t->position().x, 1.f, 0.02f);
}

TEST_F(Tweens, CallbacksMayKillAndCreateTweensDuringTheUpdate) {
    GameObject* other = GameObject::Create("Other");
    // A default handle is inactive, so the first update callback creates the second tween while
    // the tweens are being updated.
    Tween second;
    Tween first = DOMoveX(t, 1.f, 0.1f).OnUpdate([&] {
        if (!second.IsActive()) second = DOMoveX(other->transform(), 1.f, 0.1f);
    });
    // Added in a separate statement because the lambda needs the finished handle; it kills the
    // tween from inside its own completion.
    first.OnComplete([&] { first.Kill(); });
    Tween victim = DOMoveY(t, 1.f, 1.f);
    // The false puts the call on game time instead of real time. It fires after 0.05 s, while the
    // victim needs a full second, so y stops short of 1.
    DOVirtual::DelayedCall(
        0.05f, [&] { victim.Kill(); }, false);
    Run(0.5);
    EXPECT_EQ(t->position().x, 1.f);
    EXPECT_EQ(other->transform()->position().x, 1.f);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_LT(t->position().y, 1.f);
}

TEST_F(Tweens, CompletingFromItsOwnUpdateCompletesOnce) {
    int completions = 0;
    // Auto-kill is off so that IsComplete can still be asked of the handle afterwards.
    Tween tw = DOMoveX(t, 3.f, 1.f).SetAutoKill(false).OnComplete([&] { ++completions; });
    tw.OnUpdate([&] {
        // Completes the tween in the middle of its own update; the rest of that update must not
        // report completion a second time.
        if (tw.Elapsed() > 0.2f) tw.Complete();
    });
    Run(1.0);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(tw.IsComplete());
    EXPECT_EQ(t->position().x, 3.f);
}

TEST_F(Tweens, AThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    testing_support::ExpectLogged expected(testing_support::ExpectLogged::kExceptions, "bad update");
    Debug::ClearHistory();
    int completions = 0;
    // The update callback throws each time it runs, so the move and its completion can succeed
    // only if the exception is caught around the callback.
    DOMoveX(t, 1.f, 0.1f).OnUpdate([] { throw std::runtime_error("bad update"); }).OnComplete([&] { ++completions; });
    Run(0.5);
    EXPECT_TRUE(Debug::HistoryContains("bad update", LogType::Exception));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t->position().x, 1.f);
}

namespace {
// Logs a line after each wait, so the length of the log shows how far the coroutine has got.
class Waiter : public MonoBehaviour {
public:
    std::vector<std::string> log;
    // The target is taken by value and so is copied into the coroutine. A reference to the
    // caller's temporary would dangle after the first wait.
    Routine MoveThenLog(Vector3 target) {
        log.push_back("start");
        co_await DOMove(transform(), target, 0.5f).WaitForCompletion();
        // The cast cuts off decimals, so "moved to 4" appears only if the move has fully arrived
        // before the coroutine resumes.
        log.push_back("moved to " + std::to_string(static_cast<int>(transform()->position().x)));
        co_await DOScale(transform(), 2.f, 0.5f).SetUpdate(true).WaitForCompletion();
        log.push_back("scaled");
        Tween dead;
        co_await dead.WaitForCompletion();  // a dead handle does not wait
        log.push_back("done");
    }
};
}  // namespace

TEST_F(Tweens, RoutinesWaitForCompletion) {
    auto* w = object->AddComponent<Waiter>();
    w->StartCoroutine(w->MoveThenLog(Vector3(4, 0, 0)));
    Run(0.4);
    // After 0.4 s the 0.5 s move is still running, so the coroutine is held at its first wait.
    EXPECT_EQ(w->log, std::vector<std::string>{"start"});
    Run(0.2);
    // Guards the access to the second entry below.
    ASSERT_EQ(w->log.size(), 2u);
    EXPECT_EQ(w->log[1], "moved to 4");
    Time::SetTimeScale(0);  // the scale tween runs on real time
    // Long enough for the 0.5 s scale; the wait on the dead handle adds no time, so "done" is
    // reached in the same run.
    Run(0.6);
    EXPECT_EQ(w->log, (std::vector<std::string>{"start", "moved to 4", "scaled", "done"}));
}

TEST_F(Tweens, EngineResetDropsEveryTweenWithoutCallbacks) {
    int calls = 0;
    Tween tw = DOMoveX(t, 1.f, 1.f).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
    Engine::Get().ResetAll();
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
    // Unlike Kill, a reset does not even fire the kill callback.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(DOTween::DefaultEase(), Ease::OutQuad);
}
