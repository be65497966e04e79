/*
 * Checks that actions run in sequence, side by side, after a delay or through a proxy, and covers
 * the transform search helpers and a behaviour that can hide its object. StepAction writes its
 * label to the fixture's log when it starts and again, with "done" added, when it ends, so order
 * and timing can be read from the log. Tests wire nested actions by hand, start the outer one with
 * Trigger and then move time with Step or Run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/audio/ActionComponent.h"
#include "game/audio/SmallBehaviours.h"
#include "game/audio/TransformExtensions.h"
#include "platform/loop/Time.h"
#include "support/EngineFixture.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {
// Records its label and takes `seconds` to complete.
class StepAction : public ActionComponent {
public:
    ENGINE_TYPE_NAME(StepAction)
    std::vector<std::string>* log = nullptr;
    std::string label;
    double seconds = 0;
    std::vector<ActionComponent*> NestedActions() override { return {}; }
    void Trigger(ActionObject r, ActionObject o, ActionObject t, std::vector<Boxed> e) override {
        StartOwnRoutine(r, o, t, e);
    }
    engine::Routine TriggerAsync(ActionObject, ActionObject, ActionObject, std::vector<Boxed>) override {
        log->push_back(label);
        // With seconds at 0 there is no wait, so the label and its done line are written in one
        // go.
        if (seconds > 0) co_await engine::WaitForSeconds(seconds);
        log->push_back(label + " done");
    }
};

class Actions : public testing_support::EngineFixture {
protected:
    std::vector<std::string> log;
    // Puts the step on a child object of g. The label is used for the object's name first and
    // moved into the step afterwards, because it must not be read once it has been moved. The log
    // pointer has to be set before the step runs, since it starts as null.
    StepAction* MakeStep(GameObject* g, std::string label, double seconds = 0) {
        auto* s = GameObject::Create(label, g->transform())->AddComponent<StepAction>();
        s->log = &log;
        s->label = std::move(label);
        s->seconds = seconds;
        return s;
    }
};
}  // namespace

TEST_F(Actions, SequentialLoopsRunTheNestedActionsInOrder) {
    auto* g = GameObject::Create("seq");
    auto* seq = g->AddComponent<SequentialAction>();
    // Loops counts the repeats after the first pass, so 2 gives three passes and the six labels
    // expected below.
    seq->parameters.Loops = 2;
    seq->NestedMonoActions = {MakeStep(g, "A"), MakeStep(g, "B")};
    seq->Trigger(ActionObject(g), {}, {}, {});
    Step(2);
    std::vector<std::string> got;
    // The done lines are left out, so the result holds just the order in which the steps started.
    for (auto& l : log)
        if (l.find("done") == std::string::npos) got.push_back(l);
    EXPECT_EQ(got, (std::vector<std::string>{"A", "B", "A", "B", "A", "B"}));
}

TEST_F(Actions, ParallelPassEndsWithItsLongestAction) {
    auto* g = GameObject::Create("par");
    auto* par = g->AddComponent<ParallelAction>();
    par->NestedMonoActions = {MakeStep(g, "short", 1.0), MakeStep(g, "long", 3.0)};
    auto* seq = g->AddComponent<SequentialAction>();
    // The sequence starts "after" only when the parallel action has ended, which makes that end
    // visible in the log. The long step takes 3.0 s, so nothing is there at 2.9 s and one entry is
    // there at 3.1 s.
    seq->NestedMonoActions = {par, MakeStep(g, "after")};
    seq->Trigger(ActionObject(g), {}, {}, {});
    Run(2.9);
    EXPECT_EQ(std::count(log.begin(), log.end(), "after"), 0);
    Run(0.2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "after"), 1);
}

TEST_F(Actions, RealTimeDelayRunsWhilePaused) {
    auto* g = GameObject::Create("delay");
    auto* d = g->AddComponent<DelayAction>();
    // The delay is drawn between 1 and 2 s, and the checks hold for any draw: 0.95 s is below the
    // minimum, and 0.95 + 1.1 = 2.05 s is above the maximum.
    d->parameters.Random = true;
    d->parameters.DelayMin = 1;
    d->parameters.DelayMax = 2;
    d->parameters.RealTime = true;
    auto* seq = g->AddComponent<SequentialAction>();
    seq->NestedMonoActions = {d, MakeStep(g, "after")};
    // At time scale 0 the game clock stands still, so the sequence can go on only if the delay
    // follows real time.
    engine::Time::SetTimeScale(0);
    seq->Trigger(ActionObject(g), {}, {}, {});
    Run(0.95);
    EXPECT_TRUE(log.empty());
    Run(1.1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "after"), 1);
}

TEST_F(Actions, RotateTurnsARightAngleAndEndsFacingExactly) {
    auto* g = GameObject::Create("rot");
    auto* r = g->AddComponent<RotateAction>();
    r->parameters.EulerRotation = Vector3(0, 90, 0);
    // 90 degrees at 180 degrees per second takes 0.5 s. The run lasts 1.0 s, so the test also
    // shows that the rotation stops at its target: forward has gone from +z to +x.
    r->parameters.RotateSpeed = 180;
    r->Trigger(ActionObject(g), {}, {}, {});
    Run(1.0);
    Vector3 f = g->transform()->forward();
    EXPECT_NEAR(f.x, 1, 1e-5);
    EXPECT_NEAR(f.z, 0, 1e-5);
}

TEST_F(Actions, ProxyStartsTheActionOnItsObject) {
    auto* g = GameObject::Create("proxy");
    auto* call = g->AddComponent<InvokeCallbackListAction>();
    int calls = 0;
    call->parameters.onInvoked.AddListener([&] { ++calls; });
    auto* proxy = g->AddComponent<ExecuteActionProxy>();
    proxy->Execute();
    // No frame has run since Execute, so the callback must be called inside it.
    EXPECT_EQ(calls, 1);
}

TEST_F(Actions, FindDeepChildIsBreadthFirstFromTheParentItself) {
    auto* root = GameObject::Create("Root");
    auto* a = GameObject::Create("A", root->transform());
    // The deeper match is created first and in the first branch, so a depth-first search would
    // return it and fail the test.
    GameObject::Create("Weapon Pos", a->transform());
    auto* b = GameObject::Create("Weapon Pos", root->transform());
    EXPECT_EQ(TransformExtensions::FindDeepChild(root->transform(), "Root"), root->transform());
    EXPECT_EQ(TransformExtensions::FindDeepChild(root->transform(), "Weapon Pos"), b->transform())
        << "the shallower match wins";
    EXPECT_EQ(TransformExtensions::FindDeepChild(root->transform(), "none"), nullptr);
    std::vector<engine::Transform*> all;
    TransformExtensions::GetAllChildren(root->transform(), all);
    // The root itself is not in the list. A's child comes between A and B, so this helper finishes
    // one branch before the next, unlike the search above.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], a->transform());
    EXPECT_EQ(all[2], b->transform());
}

TEST_F(Actions, ImmediateChildWithTagIgnoresGrandchildren) {
    auto* root = GameObject::Create("Level");
    // The tagged object sits two levels below the root, where a search of immediate children must
    // not find it.
    auto* deep = GameObject::Create("deep", GameObject::Create("holder", root->transform())->transform());
    deep->tag = "LevelSpline";
    EXPECT_EQ(TransformExtensions::FindImmediateChildWithTag(root->transform(), "LevelSpline"), nullptr);
    auto* first = GameObject::Create("first", root->transform());
    first->tag = "LevelSpline";
    GameObject::Create("second", root->transform())->tag = "LevelSpline";
    // Two direct children carry the tag, and the earlier one is returned.
    EXPECT_EQ(TransformExtensions::FindImmediateChildWithTag(root->transform(), "LevelSpline"), first->transform());
}

TEST_F(Actions, EnableOnPlatformsWithAnEmptyListHidesTheObject) {
    auto* g = GameObject::Create("p");
    // The component is added while the object is inactive, so it first acts on the activation
    // below, where it switches its own object off again.
    g->SetActive(false);
    g->AddComponent<EnableOnPlatforms>();
    g->SetActive(true);
    EXPECT_FALSE(g->activeSelf());
}
