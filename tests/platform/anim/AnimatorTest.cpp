/*
 * Plays small controllers, built in code, through an Animator frame by frame and checks the state,
 * pose, parameters and events that come out. A fixture's SetUp makes the clips, wires states and
 * transitions into a controller and hands it over with Use. A test then sets parameters or calls
 * Play, advances time with Step or Run, and reads the result from the animator, the Body and ArmL
 * transforms and the event log. Setting a parameter does not move the state by itself; the
 * following step does, so the order of set, step and check matters.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "AnimFixture.h"

using namespace engine;
using Mode = AnimatorConditionMode;

namespace {
// Idle (loop 1 s) <-> Run (loop 0.5 s) by Speed; Any State -> Punch (0.4 s, sped up by
// AttackSpeed) by trigger, back to Idle at its end.
class Fighter : public anim_test::AnimFixture {
protected:
    // The clips hold Body at a different x (Idle 0, Run 10, Punch 20), so a test can tell from the
    // pose which clip is playing. The base SetUp has to run first, since the clips and the
    // controller are made with its helpers.
    void SetUp() override {
        AnimFixture::SetUp();
        AnimationClip* idle = HoldClip("Idle", 0, 1.f, true);
        idle->AddEvent(0.5f, "breathe");
        AnimationClip* run = HoldClip("Run", 10, 0.5f, true);
        run->AddCurve("Body/ArmL", CurveProperty::LocalPosition, CurveInterpolation::Linear)
            .AddKey(0, Vector3(0))
            .AddKey(0.5f, Vector3(4, 0, 0));
        // Event times are fractions of the clip, not seconds: 0.25 of the 0.5 s Run clip is 0.125
        // s into a pass.
        run->AddEvent(0.25f, "footL");
        run->AddEvent(0.75f, "footR");
        AnimationClip* punch = HoldClip("Punch", 20, 0.4f, false);
        punch->AddEvent(0.5f, "impact");

        AnimatorController* c = NewController();
        c->AddFloat("Speed")
            .AddTrigger("Punch")
            .AddFloat("AttackSpeed", 1.f)
            .AddBool("Grounded", true)
            .AddInt("Form", 1);
        auto& base = c->AddLayer("Base Layer");
        // No defaultState is named here, so the state added first is the one the animator starts
        // in.
        base.AddState("Idle", idle);
        base.AddState("Run", run);
        // The parameter multiplies the state's speed: with AttackSpeed 2 the 0.4 s clip is over
        // after 0.2 s.
        base.AddState("Punch", punch).speedParameter = "AttackSpeed";
        base.AddState("Fall");
        base.AddTransition("Idle", "Run").When(Mode::Greater, "Speed", 0.1f);
        base.AddTransition("Run", "Idle").When(Mode::Less, "Speed", 0.1f);
        // With canTransitionToSelf off, a trigger set during a punch cannot restart it. It stays
        // set until the state has changed, which the test with two punches relies on.
        base.AddAnyStateTransition("Punch").When(Mode::If, "Punch").canTransitionToSelf = false;
        // Exit time 1 means one full pass of the clip. There is no condition, so the punch goes
        // back to Idle whatever the parameters are.
        base.AddTransition("Punch", "Idle").SetExitTime(1.f);
        // The two When calls add up, and both must hold. The defaults, Grounded true and Form 1,
        // meet neither. Unlike a trigger, these conditions stay true after the transition, so
        // without the line below Fall would be entered again and again.
        auto& fall = base.AddAnyStateTransition("Fall").When(Mode::IfNot, "Grounded").When(Mode::Equals, "Form", 2);
        fall.canTransitionToSelf = false;
        Use(c);
        animator->updateMode = AnimatorUpdateMode::UnscaledTime;  // frames longer than 0.25 s stay whole
    }
};
}  // namespace

TEST_F(Fighter, ConditionsPickTheNextStateAndExitTimeEndsAPunchOnTheDot) {
    Step();
    EXPECT_EQ(State(), "Idle");
    animator->SetFloat("Speed", 1.f);
    Step();
    EXPECT_EQ(State(), "Run");
    // The transition has no duration, so the pose is exactly that of Run, with no blend from Idle.
    EXPECT_EQ(body->localPosition().x, 10.f);
    animator->SetFloat("Speed", 0.f);
    Step();
    EXPECT_EQ(State(), "Idle");

    animator->SetTrigger("Punch");
    Step(1, 0.1);
    EXPECT_EQ(State(), "Punch");
    EXPECT_FALSE(animator->GetBool("Punch"));  // used up by the transition
    // The transition is taken at the start of the frame and Punch gets the whole 0.1 s: 0.1 / 0.4
    // = 0.25.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-5f);
    Step(1, 0.25);
    EXPECT_EQ(State(), "Punch");
    Step(1, 0.2);  // the punch ends 0.05 s into this frame; Idle plays the other 0.15 s
    EXPECT_EQ(State(), "Idle");
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.15f, 1e-5f);
}

TEST_F(Fighter, AllConditionsOfATransitionMustHold) {
    animator->SetBool("Grounded", false);
    // Grounded is now false but Form is still 1, so one of the two conditions fails and Idle
    // stays.
    Step();
    EXPECT_EQ(State(), "Idle");
    animator->SetInteger("Form", 2);
    Step();
    EXPECT_EQ(State(), "Fall");
    Step(10);
    EXPECT_EQ(State(), "Fall");  // no endless re-entry: canTransitionToSelf is off
    EXPECT_LT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.f);
}

TEST_F(Fighter, ATriggerStartsOnePunchAndWaitsWhileNoTransitionCanUseIt) {
    animator->SetTrigger("Punch");
    animator->SetTrigger(Animator::StringToHash("Punch"));  // the same trigger by id
    // A trigger is a flag and not a count: setting it twice before a step still gives one punch.
    Step(1, 0.1);
    EXPECT_EQ(State(), "Punch");
    Step(1, 0.4);
    EXPECT_EQ(State(), "Idle");  // one punch only

    // Set during a punch it waits, and a second punch follows the first ...
    animator->SetTrigger("Punch");
    Step(1, 0.1);
    animator->SetTrigger("Punch");
    EXPECT_EQ(State(), "Punch");
    Step(1, 0.35);
    EXPECT_EQ(State(), "Idle");  // the first punch ends; Idle holds for the rest of the frame
    EXPECT_TRUE(animator->GetBool("Punch"));
    // The waiting trigger is taken at the next frame, however short that frame is.
    Step(1, 0.01);
    EXPECT_EQ(State(), "Punch");
    EXPECT_FALSE(animator->GetBool("Punch"));
    // ... unless it is reset first.
    animator->SetTrigger("Punch");
    animator->ResetTrigger("Punch");
    // The second punch stands at 0.01 s, so 0.45 s more carries it past its end at 0.4 s. A
    // trigger still set would have started a third punch in a later frame.
    Step(1, 0.45);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(Fighter, TheSpeedParameterAndTheAnimatorSpeedScaleAState) {
    struct Case {
        float attackSpeed, animatorSpeed, expected;
    } cases[] = {{1, 1, 0.25f}, {2, 1, 0.5f}, {2, 0.5f, 0.25f}, {0.5f, 1, 0.125f}};
    // The expected value is 0.1 s * attack speed * animator speed / 0.4 s. For 2 and 0.5 that is
    // 0.1 / 0.4 = 0.25, the same as with both at 1.
    for (const Case& c : cases) {
        // The previous case ends inside Punch, which cannot be entered from itself, so every case
        // has to start from Idle.
        animator->Play("Idle");
        animator->SetFloat("AttackSpeed", c.attackSpeed);
        animator->speed = c.animatorSpeed;
        animator->SetTrigger("Punch");
        Step(1, 0.1);
        EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, c.expected, 1e-5f)
            << "attack speed " << c.attackSpeed << ", animator speed " << c.animatorSpeed;
    }
}

TEST_F(Fighter, EventsFireOncePerCrossingInOrderEvenInLongFrames) {
    animator->SetFloat("Speed", 1.f);  // keeps Run running
    animator->Play("Run");
    // Each pass fires footL at 0.125 s and footR at 0.375 s, which makes eight names for the four
    // passes.
    Step(1, 2.0);  // four passes of a 0.5 s clip in one frame
    EXPECT_EQ(events->Joined(), "footL footR footL footR footL footR footL footR");
    events->names.clear();
    Step(1, 0.125);  // lands exactly on the next footL
    // The last frame ended right on the event's time. This one starts there and must not fire it a
    // second time.
    Step(1, 0.01);
    EXPECT_EQ(events->Joined(), "footL");

    // A punch and the idle after it inside one frame: each event once, in play order.
    events->names.clear();
    animator->SetFloat("Speed", 0.f);
    animator->SetTrigger("Punch");
    Step(1, 0.05);  // Run -> Punch (the Any State transition comes first)
    EXPECT_EQ(State(), "Punch");
    // Punch stands at 0.05 s and has 0.35 s left, in which it passes impact at 0.2 s. Idle gets
    // the other 0.6 s and passes breathe at 0.5 s.
    Step(1, 0.95);
    EXPECT_EQ(events->Joined(), "impact breathe");
    EXPECT_EQ(State(), "Idle");
}

TEST_F(Fighter, PlayJumpsToANormalisedTime) {
    // Without this, Run's condition for going back to Idle would hold and the evaluation below
    // would leave Run.
    animator->SetFloat("Speed", 1.f);
    animator->Play("Run", 0, 0.5f);
    // Evaluating zero seconds writes the pose without moving time. Half of the clip is 0.25 s,
    // where the arm's line from 0 to 4 stands at 2.
    animator->Evaluate(0);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Run"));
    EXPECT_TRUE(info.IsName("Base Layer.Run"));
    EXPECT_FALSE(info.IsName("Idle"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    EXPECT_FLOAT_EQ(arm->localPosition().x, 2.f);
    animator->Play("Run");  // already playing: keeps its time
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    animator->Play("Run", 0, 0.f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.f);
    // Emptied first, so that a warning from earlier calls cannot satisfy the check.
    Debug::ClearHistory();
    animator->Play("Dance");
    EXPECT_TRUE(Debug::HistoryContains("'Dance' could not be found", LogType::Warning));
    EXPECT_EQ(State(), "Run");
}

TEST_F(Fighter, OnlyEnabledReceiversOnTheAnimatedObjectHearEvents) {
    auto* off = model->AddComponent<anim_test::EventLog>();
    off->SetEnabled(false);
    // This log is enabled but sits on a child of the animated object, while the one above sits on
    // the object itself but is disabled. Neither may hear the events.
    auto* child = arm->gameObject()->AddComponent<anim_test::EventLog>();
    animator->SetFloat("Speed", 1.f);
    animator->Play("Run");
    Step(1, 0.5);
    EXPECT_EQ(events->Joined(), "footL footR");
    EXPECT_TRUE(off->names.empty());
    EXPECT_TRUE(child->names.empty());
}

TEST_F(Fighter, SwitchingOffRestoresThePoseAndStartsAfresh) {
    animator->SetFloat("Speed", 1.f);
    Step(3);
    EXPECT_EQ(body->localPosition().x, 10.f);
    // Switching off puts back the transforms as they were before the animator wrote to them, here
    // the arm's rest position as well.
    animator->SetEnabled(false);
    EXPECT_EQ(body->localPosition(), Vector3(0));
    EXPECT_EQ(arm->localPosition(), Vector3(-1, 2, 0));
    animator->SetEnabled(true);
    // Parameters go back to the controller's defaults together with the state, so Speed is 0 and
    // not the 1 set above.
    EXPECT_EQ(animator->GetFloat("Speed"), 0.f);
    EXPECT_EQ(State(), "Idle");

    // With this flag the same switching off and on keeps the current state, so Run goes on.
    animator->keepAnimatorStateOnDisable = true;
    animator->SetFloat("Speed", 1.f);
    Step();
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    EXPECT_EQ(State(), "Run");
}

TEST_F(Fighter, AnotherControllerStartsFromItsOwnDefaults) {
    animator->SetFloat("Speed", 1.f);
    Step();
    AnimatorController* other = NewController();
    other->AddBool("Open");
    auto& l = other->AddLayer("Base Layer");
    l.AddState("Closed");
    l.AddState("Shut");
    // Shut is added second, so reaching it shows that defaultState wins over the order of adding.
    l.defaultState = "Shut";
    animator->runtimeAnimatorController = other;
    Step();
    EXPECT_EQ(State(), "Shut");
    EXPECT_EQ(animator->parameterCount(), 1);
    EXPECT_EQ(body->localPosition(), Vector3(0));  // the old controller's pose is undone
}

TEST_F(Fighter, UnknownOrMistypedParametersWarnAndChangeNothing) {
    Debug::ClearHistory();
    animator->SetFloat("Nope", 1.f);
    EXPECT_TRUE(Debug::HistoryContains("'Nope' does not exist", LogType::Warning));
    // Punch is a trigger, so SetBool is refused. Had it set the flag, the step below would end in
    // Punch and not in Idle.
    animator->SetBool("Punch", true);
    EXPECT_TRUE(Debug::HistoryContains("'Punch' has another type", LogType::Warning));
    Step();
    EXPECT_EQ(State(), "Idle");
}

TEST_F(Fighter, ACopyPlaysOnItsOwn) {
    animator->SetFloat("Speed", 1.f);
    Step();
    GameObject* copy = Instantiate(model);
    auto* a2 = copy->GetComponent<Animator>();
    ASSERT_NE(a2, nullptr);
    // The copy was made while the source was in Run, yet it begins in Idle: neither the state nor
    // the value of Speed is carried over.
    Step();
    EXPECT_EQ(a2->GetCurrentAnimatorStateInfo(0).name, "Idle");
    EXPECT_EQ(State(), "Run");
    // The two speeds are swapped, so shared parameters or shared transforms would show up in the
    // checks below.
    a2->SetFloat("Speed", 1.f);
    animator->SetFloat("Speed", 0.f);
    Step();
    EXPECT_EQ(a2->GetCurrentAnimatorStateInfo(0).name, "Run");
    EXPECT_EQ(copy->transform()->Find("Body")->localPosition().x, 10.f);
    EXPECT_EQ(body->localPosition().x, 0.f);
}

// Two constant clips one second apart on Body.x, and an arm scale only the second sets.
class CrossFade : public anim_test::AnimFixture {
protected:
    void SetUp() override {
        AnimFixture::SetUp();
        AnimationClip* a = HoldClip("A", 0, 1.f, true);
        AnimationClip* b = HoldClip("B", 10, 1.f, true);
        // A has no curve for this scale, so the fade mixes B's 2 with the arm's rest scale of 1:
        // halfway that gives 1.5.
        b->AddCurve("Body/ArmL", CurveProperty::LocalScale).AddKey(0, Vector3(2)).AddKey(1, Vector3(2));
        AnimatorController* c = NewController();
        c->AddBool("Go");
        auto& l = c->AddLayer("Base Layer");
        l.AddState("A", a);
        l.AddState("B", b);
        l.AddTransition("A", "B").When(Mode::If, "Go").SetDuration(1.f);
        Use(c);
    }
};

TEST_F(CrossFade, CurvesBlendOverTheFadeAndTheSourceStaysCurrentUntilItEnds) {
    animator->SetBool("Go", true);
    Run(0.5);
    // Halfway through the fade Body is at 0 * 0.5 + 10 * 0.5 = 5. The tolerance allows for the
    // fade moving in whole frames.
    EXPECT_NEAR(body->localPosition().x, 5.f, 0.2f);
    EXPECT_NEAR(arm->localScale().x, 1.5f, 0.02f);  // from the rest scale towards B's
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(State(), "A");
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).name, "B");
    Run(0.6);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(State(), "B");
    EXPECT_EQ(body->localPosition().x, 10.f);
    EXPECT_EQ(arm->localScale(), Vector3(2));
}

TEST_F(CrossFade, AHigherLayerOverridesByItsWeight) {
    AnimationClip* raise = Keep("Raise", 1.f, true);
    // One key is enough to hold a value for the whole clip.
    raise->AddCurve("Body", CurveProperty::LocalPosition).AddKey(0, Vector3(0, 4, 0));
    auto* c = const_cast<AnimatorController*>(animator->runtimeAnimatorController.get());
    c->AddLayer("Arms", 1.f).AddState("Raise", raise);
    // The layer was added after the controller had been handed over, so the animator is bound
    // again before it is asked to play.
    animator->Rebind();
    animator->Play("B");
    Step();
    EXPECT_EQ(body->localPosition(), Vector3(0, 4, 0));
    animator->SetLayerWeight(1, 0.25f);
    Step();
    // The upper layer counts for a quarter: x is 10 * 0.75 + 0 * 0.25 = 7.5 and y is 0 * 0.75 + 4
    // * 0.25 = 1.
    EXPECT_NEAR(body->localPosition().x, 7.5f, 1e-4f);
    EXPECT_NEAR(body->localPosition().y, 1.f, 1e-4f);
    EXPECT_EQ(animator->GetLayerName(1), "Arms");
    EXPECT_EQ(State(1), "Raise");
}
