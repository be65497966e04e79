// The full-screen fade mask's controller as the game authors it: "Visible" (covered) and
// "Hidden" (uncovered), with an animated state between them each way, driven by the triggers
// "FadeIn" and "FadeOut" from routines that wait for the state to be reached.
#include <gtest/gtest.h>

#include "platform/anim/AnimationAssets.h"
#include "platform/core/Log.h"
#include "platform/loop/MonoBehaviour.h"
#include "platform/loop/Time.h"
#include "AnimFixture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {
// Scale 0 is a covered screen and 1.5 an open one, and a single number sets x, y and z alike. The
// two moving clips name no length and so last until their final key at 0.5 s. "default" is needed
// because Hidden is listed first. The triggers start a fade, while the exitTime transitions end it
// without any parameter, blending briefly into the clip that holds the final scale.
constexpr const char* kMaskAssets = R"({"assets": [
  {"type": "AnimationClip", "name": "MaskCovered", "loop": true, "length": 1,
   "curves": [{"path": "Mask", "property": "scale", "keys": [[0, 0]]}]},
  {"type": "AnimationClip", "name": "MaskOpen", "loop": true, "length": 1,
   "curves": [{"path": "Mask", "property": "scale", "keys": [[0, 1.5]]}]},
  {"type": "AnimationClip", "name": "MaskUncover",
   "curves": [{"path": "Mask", "property": "scale", "interpolation": "linear", "keys": [[0, 0], [0.5, 1.5]]}]},
  {"type": "AnimationClip", "name": "MaskCover",
   "curves": [{"path": "Mask", "property": "scale", "interpolation": "linear", "keys": [[0, 1.5], [0.5, 0]]}]},
  {"type": "AnimatorController", "name": "LevelTransitionMask",
   "parameters": {"FadeIn": "trigger", "FadeOut": "trigger"},
   "default": "Visible",
   "states": [{"name": "Hidden", "clip": "MaskOpen"}, {"name": "Visible", "clip": "MaskCovered"},
              {"name": "Uncover", "clip": "MaskUncover"}, {"name": "Cover", "clip": "MaskCover"}],
   "transitions": [{"from": "Visible", "to": "Uncover", "when": ["FadeIn"]},
                   {"from": "Uncover", "to": "Hidden", "exitTime": 1, "duration": 0.1},
                   {"from": "Hidden", "to": "Cover", "when": ["FadeOut"]},
                   {"from": "Cover", "to": "Visible", "exitTime": 1, "duration": 0.1}]}
]})";

// Drives the mask the way the level transition does.
class MaskDriver : public MonoBehaviour {
public:
    // Has to be set before a routine starts, since both routines use it without checking for null.
    Animator* animator = nullptr;
    int finished = 0;
    // Waits out the delay, fires the trigger, then checks until Hidden is the current state. The
    // reset afterwards matters when the mask was already Hidden: no transition there uses FadeIn,
    // so the trigger would stay set and open the mask as soon as it was next covered.
    Routine FadeIn(double delay) {
        if (delay > 0) co_await WaitForSecondsRealtime(delay);
        Animator* a = animator;
        a->SetTrigger("FadeIn");
        // The source state stays current while a transition blends, so this wait ends after the
        // blend into Hidden and not when the blend begins.
        co_await WaitUntil([a] { return a->GetCurrentAnimatorStateInfo(0).IsName("Hidden"); });
        animator->ResetTrigger("FadeIn");
        ++finished;
    }
    // Here the delay comes after the mask is covered, not before the trigger as in FadeIn, so it
    // lengthens the time the screen stays covered. finished goes up only once that delay is over.
    Routine FadeOut(double delay) {
        Animator* a = animator;
        a->SetTrigger("FadeOut");
        co_await WaitUntil([a] { return a->GetCurrentAnimatorStateInfo(0).IsName("Visible"); });
        if (delay > 0) co_await WaitForSecondsRealtime(delay);
        animator->ResetTrigger("FadeOut");
        ++finished;
    }
};

class FadeMask : public testing_support::EngineFixture {
protected:
    // Sends the controller through a file and the registry, as a game's assets would go. The asset
    // types must be registered and the file written before the directory is loaded, and the
    // controller can be looked up only after that. The child has to be called "Mask", because the
    // curves find their target by that path below the animator's object.
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterAnimationAssetTypes(registry);
        FileSystem::WriteText(dir.File("mask.json"), kMaskAssets);
        registry.LoadDirectory(dir.Indexed());
        GameObject* root = GameObject::Create("LevelTransition");
        mask = GameObject::Create("Mask", root->transform())->transform();
        animator = root->AddComponent<Animator>();
        animator->runtimeAnimatorController = registry.Find<AnimatorController>("LevelTransitionMask");
        animator->updateMode = AnimatorUpdateMode::UnscaledTime;  // the fade runs while the game is paused
        driver = root->AddComponent<MaskDriver>();
        driver->animator = animator;
    }
    std::string State() { return animator->GetCurrentAnimatorStateInfo(0).name; }

    // Declared before the registry, so it is destroyed after it.
    testing_support::TempDir dir;
    AssetRegistry registry;
    Transform* mask = nullptr;
    Animator* animator = nullptr;
    MaskDriver* driver = nullptr;
};
}  // namespace

TEST_F(FadeMask, FadeInUncoversToHiddenAndFadeOutCoversToVisible) {
    Step();
    EXPECT_EQ(State(), "Visible");
    EXPECT_EQ(mask->localScale(), Vector3(0));

    driver->StartCoroutine(driver->FadeIn(0));
    Run(0.25);
    EXPECT_EQ(State(), "Uncover");
    // Half of the 0.5 s clip has played: 1.5 * 0.5 = 0.75, give or take a frame.
    EXPECT_NEAR(mask->localScale().x, 0.75f, 0.05f);
    // The total of 0.75 s leaves room for the clip's 0.5 s and the short blend after it.
    Run(0.5);
    EXPECT_EQ(State(), "Hidden");
    EXPECT_EQ(mask->localScale(), Vector3(1.5f));
    EXPECT_EQ(driver->finished, 1);
    EXPECT_FALSE(animator->GetBool("FadeIn"));

    // From here scaled time stands still. The cover must run to its end all the same, because the
    // animator counts unscaled time.
    Time::SetTimeScale(0);
    driver->StartCoroutine(driver->FadeOut(0));
    Run(0.25);
    EXPECT_EQ(State(), "Cover");
    Run(0.5);
    EXPECT_EQ(State(), "Visible");
    EXPECT_EQ(mask->localScale(), Vector3(0));
    EXPECT_EQ(driver->finished, 2);
}

TEST_F(FadeMask, FadeOutFiredWhileUncoveringCoversRightAfter) {
    driver->StartCoroutine(driver->FadeIn(0));
    Run(0.1);
    // The mask is still in Uncover, which has no transition for FadeOut. The trigger waits there
    // and starts Cover once Hidden has become current.
    driver->StartCoroutine(driver->FadeOut(0));
    std::vector<std::string> seen;
    for (int i = 0; i < 90; ++i) {
        Step();
        // Notes a state only when it differs from the last one, so the list shows the order of
        // states and not their length in frames.
        if (seen.empty() || seen.back() != State()) seen.push_back(State());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Uncover", "Hidden", "Cover", "Visible"}));
    // FadeIn can finish only if one of its checks sees Hidden as the current state, so Hidden must
    // not be skipped on the way to Cover.
    EXPECT_EQ(driver->finished, 2);
}

TEST_F(FadeMask, FadeInOnAnUncoveredMaskEndsAtOnceAndLeavesNoTriggerBehind) {
    animator->Play("Hidden");  // a mask that starts uncovered
    driver->StartCoroutine(driver->FadeIn(0));
    Step(2);
    EXPECT_EQ(driver->finished, 1);
    EXPECT_FALSE(animator->GetBool("FadeIn"));
    // Gives a late transition time to show itself; the mask has to stay open.
    Run(1.0);
    EXPECT_EQ(State(), "Hidden");
}

TEST_F(FadeMask, AFadeInDelayIsRealTime) {
    Time::SetTimeScale(0);
    driver->StartCoroutine(driver->FadeIn(1.0));
    // The delay of 1 s is not over yet, so the trigger has not been set.
    Run(0.9);
    EXPECT_EQ(State(), "Visible");
    // 1.8 s in total covers the delay of 1 s, the clip of 0.5 s and the blend. A delay in scaled
    // time would never end here.
    Run(0.9);
    EXPECT_EQ(State(), "Hidden");
}

TEST(AnimationAssets, FaultsNameTheFileTheFieldAndWhatWasExpected) {
    // expected is a part of the message, not all of it. Field paths count from zero, so
    // 'transitions[0].when[0]' is the first condition of the first transition.
    struct Case {
        const char* json;
        const char* expected;
    } cases[] = {
        {R"({"type": "AnimatorController", "parameters": {"Speed": "float"}, "states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "A", "when": ["Speed >> 1"]}]})",
         "field 'transitions[0].when[0]': expected a condition"},
        {R"({"type": "AnimatorController", "states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "Nowhere", "exitTime": 1}]})",
         "field 'transitions[0].to': expected the name of a state of this layer, not 'Nowhere'"},
        {R"({"type": "AnimatorController", "states": [{"name": "A"}, {"name": "B"}],
             "transitions": [{"from": "A", "to": "B", "when": ["Ghost"]}]})",
         "no parameter named 'Ghost'"},
        {R"({"type": "AnimatorController", "parameters": {"Speed": "float"}, "states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "A", "when": ["Speed"]}]})",
         "the condition on 'Speed' does not suit its type"},
        {R"({"type": "AnimatorController", "layers": [{"states": [{"name": "A", "clip": "Missing"}]}]})",
         "field 'layers[0].states[0].clip': expected an existing asset, but 'Missing' does not exist"},
        {R"({"type": "AnimatorController", "parameters": {"X": "vector"}, "states": [{"name": "A"}]})",
         "field 'parameters.X': expected \"float\", \"int\", \"bool\" or \"trigger\""},
        {R"({"type": "AnimationClip", "events": [{"time": 2, "function": "Step"}]})",
         "field 'events[0].time': expected a normalised time"},
        {R"({"type": "AnimationClip", "curves": [{"path": "A", "property": "colour", "keys": [[0, 1]]}]})",
         "field 'curves[0].property': expected \"position\", \"rotation\" or \"scale\""},
        {R"({"type": "AnimationClip", "curves": [{"property": "position", "keys": [[0, 1]]}]})",
         "field 'curves[0].keys[0]': expected [x, y, z]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // A new directory and registry for each case keep the faults of one case out of the next,
        // which the count of exactly one error needs.
        testing_support::TempDir dir;
        AssetRegistry registry;
        RegisterAnimationAssetTypes(registry);
        FileSystem::WriteText(dir.File("broken.json"), c.json);
        registry.LoadDirectory(dir.Indexed());
        std::vector<std::string> errors = registry.ValidateAll();
        // Must be an ASSERT, because the lines below read errors[0].
        ASSERT_EQ(errors.size(), 1u);
        // The JSON gives no name, so the asset is called after its file: broken.json becomes
        // 'broken'.
        EXPECT_NE(errors[0].find("broken.json: asset 'broken'"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    }
}

TEST(AnimationAssets, ACompactClipLoadsWithItsDefaults) {
    testing_support::TempDir dir;
    AssetRegistry registry;
    RegisterAnimationAssetTypes(registry);
    // Leaves out name, length, loop and interpolation. The checks below show what fills them in:
    // the file name, the time of the last key (0.8 s), false and Smooth.
    FileSystem::WriteText(dir.File("Roar.json"), R"({"type": "AnimationClip",
        "curves": [{"path": "Body/Head", "property": "rotation", "keys": [[0, [0, 0, 0]], [0.8, [-30, 0, 0]]]}],
        "events": [{"time": 0.5, "function": "Roar", "int": 3, "string": "loud"}]})");
    registry.LoadDirectory(dir.Indexed());
    auto* clip = registry.Find<AnimationClip>("Roar");
    EXPECT_FLOAT_EQ(clip->length, 0.8f);
    EXPECT_FALSE(clip->loop);
    ASSERT_EQ(clip->events.size(), 1u);
    EXPECT_EQ(clip->events[0].intParameter, 3);
    EXPECT_EQ(clip->events[0].stringParameter, "loud");
    EXPECT_EQ(clip->curves[0].interpolation, CurveInterpolation::Smooth);
    EXPECT_EQ(clip->curves[0].property, CurveProperty::LocalEulerAngles);
}
