/*
 * Runs the start-up sequence, the loading panel and the fade mask on simulated frames and checks
 * when each stage happens. The boot fixture registers scene 1 with a builder that only counts, so
 * a completed scene load shows up as mainBuilt going from 0 to 1. Boot steps and the caption
 * watcher write to lists owned by the test, which then compares times and order. The fade tests
 * start LevelTransition's routines from a small helper component and note the real time at which
 * they finish.
 */
#include <gtest/gtest.h>

#include "game/foundation/BootGame.h"
#include "game/foundation/LoadingPanel.h"
#include "game/foundation/LevelTransition.h"
#include "platform/anim/AnimationAssets.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/loop/SceneManager.h"
#include "platform/loop/Time.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/ExpectBootLines.h"
#include "support/TempDir.h"
#include "support/ExpectLogged.h"

using namespace game;
using engine::GameObject;

namespace {
// A boot step that finishes at once and remembers when it ran.
class InstantStep : public engine::MonoBehaviour, public IBootAction {
public:
    ENGINE_TYPE_NAME(InstantStep)
    std::vector<double>* ranAt = nullptr;
    // The co_return is what makes this a coroutine, and with nothing awaited it finishes on its
    // first run. The gaps between recorded times therefore come from BootGame alone.
    engine::Routine Execute() override {
        ranAt->push_back(engine::Time::time());
        co_return;
    }
};

class Boot : public testing_support::EngineFixture {
protected:
    testing_support::ExpectBootLines bootLines;
    FloatScriptableData progress;
    std::vector<double> ranAt;
    int mainBuilt = 0;
    void SetUp() override {
        EngineFixture::SetUp();
        progress.name = "Boot.Progress";
        // Name first, then Enable: the value is shared under the asset's name, so the name has to
        // be in place by then.
        progress.Enable();
        engine::SceneManager::RegisterScene(1, "Main", [this](engine::Scene&) { ++mainBuilt; });
    }
    // The object is already active, so the steps and the progress asset must be assigned before
    // the next frame, in which the boot starts.
    BootGame* MakeBoot(int steps) {
        auto* g = GameObject::Create("Boot");
        auto* boot = g->AddComponent<BootGame>();
        for (int i = 0; i < steps; ++i) {
            auto* s = g->AddComponent<InstantStep>();
            s->ranAt = &ranAt;
            boot->actionsBeforeLoading.push_back(s);
        }
        boot->loadingProgress = &progress;
        return boot;
    }
};
}  // namespace

// The steps share the lower half of the bar: with two of them each adds 0.25 and takes half a
// second. The second step is therefore due at 0.5 s with the bar near 0.25, and the bar reaches
// 0.5 at about one second.
TEST_F(Boot, TwoStepsFillTheProgressToHalfOverOneSecondThenTheSceneLoads) {
    MakeBoot(2);
    Step(1);  // starts
    ASSERT_EQ(ranAt.size(), 1u);
    Run(0.5);
    EXPECT_NEAR(progress.Value(), 0.25f, 0.02f);
    ASSERT_EQ(ranAt.size(), 2u) << "the second step runs after the first animation";
    EXPECT_NEAR(ranAt[1] - ranAt[0], 0.5, 0.05);
    Run(0.5);
    EXPECT_GE(progress.Value(), 0.5f);
    EXPECT_EQ(mainBuilt, 0);
    float last = progress.Value();
    // The time limit keeps a load that never completes from hanging the test; the check on
    // mainBuilt below then fails instead.
    while (mainBuilt == 0 && engine::Time::time() < 3.0) {
        Step();
        EXPECT_GE(progress.Value(), last) << "progress is only ever raised";
        last = progress.Value();
    }
    EXPECT_EQ(mainBuilt, 1) << "the asynchronous load finishes a few frames later";
    // The last value is read in the frame that built the scene, so the bar must have been nearly
    // full by then.
    EXPECT_GT(last, 0.9f) << "the upper half follows the load";
}

TEST_F(Boot, WithNoStepsTheLoadStartsAtOnce) {
    MakeBoot(0);
    Run(0.2);
    EXPECT_EQ(mainBuilt, 1);
}

TEST_F(Boot, ErrorsAndExceptionsSendTheExceptionEventButOtherLinesDoNot) {
    // The pattern is anchored at both ends, so it covers just the two lines logged on purpose
    // below.
    testing_support::ExpectLogged expected(testing_support::ExpectLogged::kErrorsAndExceptions,
                                           testing_support::ExpectLogged::Pattern("^an (error|exception)$"));
    testing_support::TempDir dir;
    engine::AnalyticsSdk::SetFolder(dir.path());
    engine::AnalyticsSdk::Initialize();
    BootGame::InstallExceptionTracking();
    // The count is taken after set-up and compared as a difference, so events sent earlier do not
    // matter.
    int before = engine::AnalyticsSdk::EventsSent();
    engine::Debug::Log("an ordinary line");
    engine::Debug::LogWarning("a warning");
    EXPECT_EQ(engine::AnalyticsSdk::EventsSent(), before);
    engine::Debug::LogError("an error");
    engine::Debug::LogException("an exception");
    EXPECT_EQ(engine::AnalyticsSdk::EventsSent(), before + 2);
    // Analytics is shut down while its temporary folder still exists, since dir is removed at the
    // end of the test.
    engine::AnalyticsSdk::Shutdown();
    engine::AnalyticsSdk::SetFolder("");
}

// The percentage is cut off, not rounded, so 0.999 shows 99 and a full bar is never announced
// early. Values above one are held at 100.
TEST(LoadingPanelCaption, ShowsWholePercentages) {
    EXPECT_EQ(LoadingPanel::Caption(0.05f), "正在加载中......(5%)");
    EXPECT_EQ(LoadingPanel::Caption(0.999f), "正在加载中......(99%)");
    EXPECT_EQ(LoadingPanel::Caption(1.5f), "正在加载中......(100%)");
}

// Borrows the counting scene from Boot but makes no BootGame, so the panel alone must start the
// load.
class LoadingPanelRun : public Boot {};

// Reads the caption after the routines of each frame, when it is drawn (before the scene switch).
struct CaptionWatcher : engine::MonoBehaviour {
    engine::Ref<engine::Text> text;
    std::vector<std::pair<double, std::string>>* seen = nullptr;
    // The text is copied with its time, because the caption changes in later frames.
    void LateUpdate() override { seen->emplace_back(engine::Time::time(), text->text); }
};

TEST_F(LoadingPanelRun, SwitchesOnlyAfterShowingOneHundredPercent) {
    auto* g = GameObject::Create("Panel");
    auto* text = g->AddComponent<engine::Text>();
    auto* panel = g->AddComponent<LoadingPanel>();
    panel->loadingText = text;
    std::vector<std::pair<double, std::string>> seen;
    auto* watcher = g->AddComponent<CaptionWatcher>();
    watcher->text = text;
    watcher->seen = &seen;
    while (mainBuilt == 0 && engine::Time::time() < 10.0) Step();
    ASSERT_EQ(mainBuilt, 1);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().second, "正在加载中......(100%)") << "the last frame drawn shows the full caption";
    // Writing i + 1 < size leaves out the last entry, the one frame allowed to show 100%, and
    // avoids subtracting from an unsigned size.
    for (size_t i = 0; i + 1 < seen.size(); ++i)
        EXPECT_NE(seen[i].second, "正在加载中......(100%)") << "only once, at the end";
    EXPECT_GE(seen.back().first, 5.0) << "after the five seconds";
}

class Fade : public testing_support::EngineFixture {
protected:
    LevelTransition* MakeMask() {
        engine::RegisterAnimationAssetTypes();
        auto& reg = engine::AssetRegistry::Get();
        // The assets are loaded only when the registry lacks them, so tests sharing a process do
        // not add the same directory twice.
        if (!reg.Contains("FadeMask")) reg.LoadDirectory(engine::AssetRegistry::DefaultRoot() + "/transition");
        auto* g = GameObject::Create("Mask");
        auto* anim = g->AddComponent<engine::Animator>();
        anim->runtimeAnimatorController = reg.Find<engine::AnimatorController>("FadeMask");
        // On unscaled time the animation keeps moving while the time scale is zero, which the
        // paused test relies on.
        anim->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
        auto* t = g->AddComponent<LevelTransition>();
        t->animator = anim;
        return t;
    }
    struct Runner : engine::MonoBehaviour {
        // A negative value means the routine has not finished; both routines overwrite it with
        // real time at their end.
        double doneAt = -1;
        engine::Routine Out(LevelTransition* t, float delay) {
            co_await t->FadeOut(delay);
            doneAt = engine::Time::unscaledTime();
        }
        engine::Routine In(LevelTransition* t, float delay) {
            co_await t->FadeIn(delay);
            doneAt = engine::Time::unscaledTime();
        }
    };
};

TEST_F(Fade, CoveringWaitsItsDelayInRealTimeEvenWhilePaused) {
    LevelTransition* mask = MakeMask();
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    Step(2);
    // The mask starts out covering the screen, so it is uncovered first to give FadeOut something
    // to do.
    r->StartCoroutine(r->In(mask, 0));
    Run(1.0);
    ASSERT_TRUE(mask->IsInState("Hidden"));
    engine::Time::SetTimeScale(0);
    // The uncovering run has already stored a time here; without the reset the check for "not
    // finished yet" would fail.
    r->doneAt = -1;
    double start = engine::Time::unscaledTime();
    r->StartCoroutine(r->Out(mask, 2.f));
    Run(1.0);
    EXPECT_TRUE(mask->IsInState("Visible"));
    // After one second the 0.4 s animation is over but the two-second delay is not. The routine is
    // due at 2.4 s, inside the second run, which ends at 3.0 s.
    EXPECT_LT(r->doneAt, 0);
    Run(2.0);
    ASSERT_GT(r->doneAt, 0);
    EXPECT_NEAR(r->doneAt - start, 0.4 + 2.0, 0.1) << "the 0.4 s cover animation, then two real seconds";
}

TEST_F(Fade, UncoveringWaitsItsDelayBeforeTheTrigger) {
    LevelTransition* mask = MakeMask();
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    Step(2);
    ASSERT_TRUE(mask->IsInState("Visible"));
    r->StartCoroutine(r->In(mask, 1.f));
    Run(0.9);
    EXPECT_TRUE(mask->IsInState("Visible")) << "nothing moves before the delay is over";
    // The run ends at 1.9 s, which leaves 0.9 s after the delay for the uncover animation.
    Run(1.0);
    EXPECT_TRUE(mask->IsInState("Hidden"));
}
