/*
 * Checks when coroutines, delayed calls and fixed steps run, by stepping the engine a known number
 * of frames and reading what a component logged. A routine runs at once up to its first unfinished
 * wait, and after that it moves on only while frames are stepped. Most waits follow scaled game
 * time, so the frame counts follow from the 1/60 s frame and the time scale; the real-time wait
 * ignores the scale. The last test covers asynchronous scene loading, which is driven by frames in
 * the same way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/loop/MonoBehaviour.h"
#include "platform/loop/SceneManager.h"
#include "platform/loop/Time.h"
#include "support/EngineFixture.h"
#include "support/ExpectLogged.h"

using namespace engine;

namespace {
// Each routine writes to the log as it passes a point, so the tests can check order and, where the
// frame number is included, the exact frame.
class Runner : public MonoBehaviour {
public:
    std::vector<std::string> log;
    int fixedSteps = 0;
    void FixedUpdate() override { ++fixedSteps; }

    Routine Waits(double seconds) {
        log.push_back("begin");
        co_await WaitForSeconds(seconds);
        log.push_back("after " + std::to_string(Time::frameCount()));
    }
    Routine Child(std::string name) {
        log.push_back(name + " in");
        co_await NextFrame();
        log.push_back(name + " out");
    }
    // Awaiting a child holds the parent until that child has finished, so b cannot start before a
    // is out.
    Routine Parent() {
        co_await Child("a");
        co_await Child("b");
        log.push_back("parent done");
    }
    Routine Realtime(double s) {
        co_await WaitForSecondsRealtime(s);
        log.push_back("real");
    }
    Routine Forever() {
        for (;;) {
            co_await NextFrame();
            log.push_back("tick");
        }
    }
    Routine EndOfFrameTwice() {
        co_await WaitForEndOfFrame();
        log.push_back("eof " + std::to_string(Time::frameCount()));
        co_await WaitForEndOfFrame();
        log.push_back("eof " + std::to_string(Time::frameCount()));
    }
    // The wait comes first, so the exception is thrown while a frame is running and not inside
    // StartCoroutine.
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
    void Tick() { log.push_back("invoked at " + std::to_string(Time::frameCount())); }
};

class Routines_ : public testing_support::EngineFixture {
protected:
    Runner* runner = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        runner = GameObject::Create("runner")->AddComponent<Runner>();
    }
};
}  // namespace

TEST_F(Routines_, ThirtyFramesOfASixtiethAddUpToHalfASecond) {
    Step(30);
    EXPECT_NEAR(Time::time(), 0.5, 1e-12);
    // 0.5 s of game time divided by the 0.02 s step gives 25.
    EXPECT_EQ(runner->fixedSteps, 25);
}

TEST_F(Routines_, FixedStepsFollowTheClampedScaledFrameTime) {
    Step(1, 1.0);  // a one-second stall counts as 0.25 s
    // 0.25 / 0.02 is 12.5, and only whole steps run. The unscaled clock below still counts the
    // full second.
    EXPECT_EQ(runner->fixedSteps, 12);
    EXPECT_NEAR(Time::unscaledTime(), 1.0, 1e-12);
    Time::SetTimeScale(0);
    Step(10);
    EXPECT_EQ(runner->fixedSteps, 12) << "paused: no fixed steps";
    EXPECT_NEAR(Time::unscaledTime(), 1.0 + 10 / 60.0, 1e-9);
}

TEST_F(Routines_, WaitForSecondsResumesOnTheFirstFrameAtOrAfterTheTime) {
    runner->StartCoroutine(runner->Waits(0.5));
    EXPECT_EQ(runner->log, (std::vector<std::string>{"begin"})) << "runs to its first wait at once";
    // 29 frames make about 0.483 s, short of the 0.5 s asked for; the 30th reaches it.
    Step(29);
    EXPECT_EQ(runner->log.size(), 1u);
    Step(1);
    EXPECT_EQ(runner->log.back(), "after 30");
}

TEST_F(Routines_, ZeroSecondsStillWaitsAFrame) {
    runner->StartCoroutine(runner->Waits(0));
    EXPECT_EQ(runner->log.size(), 1u);
    Step();
    EXPECT_EQ(runner->log.back(), "after 1");
}

TEST_F(Routines_, NestedRoutinesRunInSequence) {
    runner->StartCoroutine(runner->Parent());
    // Three frames are enough for both children, each of which waits for one. Only the order is
    // checked, not the frame of each entry.
    Step(3);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"a in", "a out", "b in", "b out", "parent done"}));
}

TEST_F(Routines_, RealtimeWaitRunsWhilePaused) {
    Time::SetTimeScale(0);
    runner->StartCoroutine(runner->Realtime(1.0));
    // 59 frames are just short of one real second, and the scale of zero must not hold the wait
    // back.
    Step(59);
    EXPECT_TRUE(runner->log.empty());
    Step(1);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"real"}));
}

TEST_F(Routines_, DisablingOrDestroyingTheOwnerStopsItsRoutines) {
    runner->StartCoroutine(runner->Forever());
    // The loop waits before it logs, so two frames give two ticks and starting it gives none.
    Step(2);
    EXPECT_EQ(runner->log.size(), 2u);
    runner->SetEnabled(false);
    Step(2);
    EXPECT_EQ(runner->log.size(), 2u);
    runner->SetEnabled(true);
    runner->StartCoroutine(runner->Forever());
    Step(1);
    Object::Destroy(runner->gameObject());
    Step(3);
    // The count covers the routine stopped by disabling as well as the one whose owner was
    // destroyed.
    EXPECT_EQ(Routines::RunningCount(), 0u);
}

TEST_F(Routines_, AStoppedHandleNoLongerRuns) {
    RoutineHandle h = runner->StartCoroutine(runner->Forever());
    Step();
    runner->StopCoroutine(h);
    Step(3);
    EXPECT_EQ(runner->log.size(), 1u);
}

TEST_F(Routines_, EndOfFrameResumesInTheSameFrameThenTheNext) {
    runner->StartCoroutine(runner->EndOfFrameTwice());
    // The routine starts before any frame, so its first wait ends with frame 1. The second wait,
    // begun at that frame's end, must not be satisfied by the same end of frame.
    Step(2);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"eof 1", "eof 2"}));
}

TEST_F(Routines_, WaitUntilTestsAtOnceThenEachFrame) {
    struct Poller : MonoBehaviour {
        bool flag = false;
        int done = 0;
        Routine Poll() {
            co_await WaitUntil([this] { return flag; });
            ++done;
        }
    };
    auto* p = GameObject::Create("p")->AddComponent<Poller>();
    p->flag = true;
    p->StartCoroutine(p->Poll());
    EXPECT_EQ(p->done, 1) << "a condition already true does not wait";
    // The flag is cleared before the second start, so this routine has to wait and is tested again
    // on later frames.
    p->flag = false;
    p->StartCoroutine(p->Poll());
    Step(3);
    EXPECT_EQ(p->done, 1);
    p->flag = true;
    Step();
    EXPECT_EQ(p->done, 2);
}

TEST_F(Routines_, AnExceptionEndsOnlyThatRoutine) {
    testing_support::ExpectLogged expected(testing_support::ExpectLogged::kExceptions, "boom");
    // Clears old entries so that an earlier "boom" cannot satisfy the check below.
    Debug::ClearHistory();
    runner->StartCoroutine(runner->Throws());
    runner->StartCoroutine(runner->Forever());
    Step(3);
    EXPECT_TRUE(Debug::HistoryContains("boom", LogType::Exception));
    // One tick for each of the three frames, including the one in which the other routine threw.
    EXPECT_EQ(runner->log.size(), 3u);
}

TEST_F(Routines_, InvokeFollowsTheTimeScale) {
    runner->Invoke(&Runner::Tick, 0.5f);
    EXPECT_TRUE(runner->IsInvoking(&Runner::Tick));
    // The scale is set after the call was scheduled and must still apply. Each frame now adds
    // 1/120 s, so 0.5 s takes 60 frames, and after 59 nothing has run.
    Time::SetTimeScale(0.5f);
    Step(59);
    EXPECT_TRUE(runner->log.empty());
    Step(1);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"invoked at 60"}));
    EXPECT_FALSE(runner->IsInvoking());
}

TEST_F(Routines_, AwaitingAHandleWaitsForThatRoutine) {
    struct Waiter : MonoBehaviour {
        std::vector<int> order;
        Routine Sleep(double s, int id) {
            co_await WaitForSeconds(s);
            order.push_back(id);
        }
        Routine Both() {
            // Both sleeps start together, so they overlap and the whole takes 3 s, not 4. At 2.9 s
            // only the first is over; by 3.1 s the second has ended and Both has gone on to log 0.
            RoutineHandle a = StartCoroutine(Sleep(1.0, 1));
            RoutineHandle b = StartCoroutine(Sleep(3.0, 3));
            co_await a;
            co_await b;
            order.push_back(0);
        }
    };
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->StartCoroutine(w->Both());
    Run(2.9);
    EXPECT_EQ(w->order, (std::vector<int>{1}));
    Run(0.2);
    EXPECT_EQ(w->order, (std::vector<int>{1, 3, 0}));
}

// This test has no fixture, so it resets the engine itself at the start and at the end.
TEST(SceneLoading, AsyncLoadHoldsActivationAndReportsProgress) {
    Engine::Get().ResetAll();
    int built = 0;
    SceneManager::RegisterScene(7, "Seven", [&](Scene&) {
        ++built;
        GameObject::Create("in seven");
    });
    auto op = SceneManager::LoadSceneAsync(7);
    // Set before the first frame, so the load cannot activate early. It then stays at 0.9, with
    // the scene not built, however many frames pass, and finishes in the first frame after
    // activation is allowed.
    op->allowSceneActivation = false;
    for (int i = 0; i < 10; ++i) Engine::Get().Frame(1 / 60.0);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(built, 0);
    op->allowSceneActivation = true;
    Engine::Get().Frame(1 / 60.0);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 7);
    EXPECT_NE(GameObject::Find("in seven"), nullptr);
    Engine::Get().ResetAll();
}
