// Pickups, growth, the evolution thresholds and both morph phases, the boosts and the blinking
// invincibility.
#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "platform/anim/Animator.h"
#include "platform/loop/Time.h"
#include "platform/render/Renderer.h"

using namespace engine;
using namespace player_testing;
using game::GameManager;

namespace {

// Keeps each value the growth event sends, in order, so a test can check a passing value as well
// as the final one. It is registered by address, so it has to be removed before it goes out of
// scope.
struct GrowthLog {
    std::vector<float> seen;
    int pills = 0;
    void OnGrowth(float v) { seen.push_back(v); }
    void OnPill() { ++pills; }
};

// Runs against S = 10 and T = 20, the numbers the threshold cases below are built on. Each test
// starts with form 0 at scale 1, with no growth and the game in Playing.
class Growth : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        gm = MakeGameManager();
        m = MakeMonster(MakeTrack());
        gm->charCon = m.cc;
        // One full scale step. The expected sizes below are all 1 plus a number of these steps, so
        // changing it means changing them too.
        m.cc->incrementScaleAmount = 0.1f;
        m.cc->morphSpeed = 6.f;
        // Has to come before any use of FormShown or FormMaterial, which index the three forms of
        // the character put on here.
        m.cc->SetCharacter(MakeCharacter());
        Step(2);
        gm->gameState = GameManager::GameState::Playing;
    }
    // Writes only the value. Tests that want the form to follow call CheckEvolution themselves.
    void SetGrowth(float g) { m.growth->SetValue(g); }
    float G() const { return m.growth->Value(); }
    // Reads the form's own active flag, so a switched-off parent makes no difference. The index
    // must be 0, 1 or 2.
    bool FormShown(int i) const {
        return m.cc->characterEvolutions[static_cast<size_t>(i)]->gameObject()->activeSelf();
    }
    // Runs frames until the morph is over (at most `seconds`), recording every form shown.
    std::vector<int> FinishMorph(double seconds = 3) {
        // Holds each form once, in the order first seen after a frame. With no morph running the
        // loop is skipped and the list comes back empty.
        std::vector<int> shown;
        // Counts 60 frames to the second, so the default 3 seconds allow 180 frames. The limit
        // turns a morph that never ends into a failed check below instead of a hang.
        for (int f = 0; f < static_cast<int>(seconds * 60) && m.cc->IsMorphing(); ++f) {
            Step(1);
            for (int i = 0; i < 3; ++i)
                if (FormShown(i) && std::find(shown.begin(), shown.end(), i) == shown.end()) shown.push_back(i);
        }
        EXPECT_FALSE(m.cc->IsMorphing());
        return shown;
    }
    // Searches inactive children too, because the forms not in use are switched off. The shared
    // pointer stays valid even if the form goes away.
    std::shared_ptr<Material> FormMaterial(int i) const {
        auto* r = m.cc->characterEvolutions[static_cast<size_t>(i)]->GetComponentInChildren<SkinnedMeshRenderer>(true);
        return r->materials.front();
    }
    GameManager* gm = nullptr;
    // Owns the growth value and the pill event that the controller refers to by raw pointer. As a
    // fixture member it lives until after TearDown.
    Monster m;
};

// At exactly S the result depends on the starting form: 10 keeps form 0 at 0 and form 1 at 1.
// Going up needs more than the threshold, going down from form 1 needs less than S.
TEST_F(Growth, EvolutionThresholdsAreStrict) {
    struct Case {
        const char* name;
        int startForm;
        float growth;
        int expectedForm;
    };
    const Case cases[] = {
        {"exactly S keeps form 0", 0, 10.f, 0},
        {"just above S gives form 1", 0, 10.5f, 1},
        {"exactly T keeps form 1", 1, 20.f, 1},
        {"above T from form 1", 1, 20.5f, 2},
        {"above T from form 0 jumps to form 2", 0, 21.f, 2},
        {"between S and T from form 2", 2, 15.f, 1},
        {"below S from form 2 goes straight to 0", 2, 3.f, 0},
        {"below S from form 1", 1, 9.f, 0},
        {"exactly S from form 1 keeps it", 1, 10.f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.cc->currentEvolution = c.startForm;
        // Brings the visible models in line with the form number just forced, so every case starts
        // from a settled form without a morph.
        m.cc->SetUpProperCharacterGO();
        SetGrowth(c.growth);
        m.cc->CheckEvolution(true);
        // The form number changes at once, while the models follow during the morph. That is why
        // the visible forms are checked only after FinishMorph.
        EXPECT_EQ(m.cc->currentEvolution, c.expectedForm);
        FinishMorph();
        EXPECT_TRUE(FormShown(c.expectedForm));
        for (int i = 0; i < 3; ++i) {
            if (i == c.expectedForm) continue;
            EXPECT_FALSE(FormShown(i)) << "form " << i;
        }
    }
}

// Eleven is the smallest count that works: ten barrels give exactly 10, which is not above S, and
// the eleventh gives 11.
TEST_F(Growth, ElevenBarrelsFromNothingReachTheSecondForm) {
    for (int i = 0; i < 11; ++i) m.cc->ConsumedToxicBarrel({0, 0, 5});
    EXPECT_FLOAT_EQ(G(), 11.f);
    EXPECT_EQ(m.cc->currentEvolution, 1);
    // Eleven steps of 0.1 make 2.1. The tolerance covers the rounding of repeated additions.
    EXPECT_NEAR(m.cc->targetScale.x, 1.f + 11 * 0.1f, 1e-4f);
    FinishMorph();
    EXPECT_TRUE(FormShown(1));
}

// 21 is above both thresholds, so a single check has to choose form 2 directly and not climb one
// form at a time.
TEST_F(Growth, JumpFromTheFirstToTheThirdFormIsOneMorph) {
    SetGrowth(21.f);
    m.cc->CheckEvolution(true);
    EXPECT_EQ(m.cc->currentEvolution, 2);
    std::vector<int> shown = FinishMorph();
    EXPECT_EQ(shown, (std::vector<int>{0, 2})) << "form 1 never shows";
    // After the morph, the next check does not morph again.
    m.cc->CheckEvolution(true);
    EXPECT_FALSE(m.cc->IsMorphing());
}

TEST_F(Growth, MorphPushesTheOldFormApartAndBringsTheNewOneTogether) {
    // Both materials are fetched before the morph, so the same two objects can be followed while
    // the forms are switched on and off.
    auto oldMaterial = FormMaterial(0);
    auto newMaterial = FormMaterial(1);
    SetGrowth(12.f);
    m.cc->CheckEvolution(true);
    ASSERT_TRUE(m.cc->IsMorphing());
    // Morph out: the old form dissolves; the new one comes in when the old is half gone.
    Step(3);
    // Push runs from 0, a whole body, to 1, fully apart. Three frames in, the old form has to be
    // partly dissolved and still short of the hand-over.
    float push = oldMaterial->GetFloat("Push");
    EXPECT_GT(push, 0.f);
    EXPECT_LT(push, 0.9f);
    EXPECT_FALSE(FormShown(1));
    EXPECT_EQ(oldMaterial->GetVector("NoiseTiling"), Vector4(4.f / 12.f, 4.f / 12.f, 0, 0));
    // Stops on the very frame form 1 appears, so the checks that follow describe the moment of the
    // hand-over. The 120 frames are only an upper limit.
    for (int f = 0; f < 120 && !FormShown(1); ++f) Step(1);
    EXPECT_GE(oldMaterial->GetFloat("Push"), 0.5f);
    EXPECT_LT(oldMaterial->GetFloat("Push"), 0.9f);
    EXPECT_TRUE(FormShown(0)) << "a cross-fade: the old form is still there while the new one forms";
    EXPECT_LT(newMaterial->GetFloat("Push"), 0.9f) << "and the new one starts half formed";
    EXPECT_TRUE(m.cc->IsMorphing()) << "the morph-in follows";
    // Every frame of the morph one of the two forms is at least half there.
    for (int f = 0; f < 180 && m.cc->IsMorphing(); ++f) {
        Step(1);
        // A hidden form counts as fully apart, so the smaller of the two values belongs to
        // whichever form is more solid.
        const float oldPush = FormShown(0) ? oldMaterial->GetFloat("Push") : 1.f;
        const float newPush = FormShown(1) ? newMaterial->GetFloat("Push") : 1.f;
        // Old at 0.6 and new at 0.4 passes, old at 0.7 and new at 0.6 fails. The extra 0.05 over
        // one half allows for the size of a frame's step.
        EXPECT_LE(std::min(oldPush, newPush), 0.55f) << "frame " << f;
    }
    FinishMorph();
    EXPECT_FLOAT_EQ(oldMaterial->GetFloat("Push"), 1.f) << "fully apart once put away";
    EXPECT_FALSE(FormShown(0));
    EXPECT_FLOAT_EQ(newMaterial->GetFloat("Push"), 0.f);
    // The template's material is untouched: each spawned model has its own.
    auto* templ = m.cc->Character()->Skin()->GetComponentInChildren<SkinnedMeshRenderer>(true);
    EXPECT_NE(templ->materials.front(), oldMaterial);
    EXPECT_FLOAT_EQ(templ->materials.front()->GetFloat("Push"), 0.f);
}

// A gem is worth 0.625 growth and half a scale step: 8 x 0.625 = 5 and 8 x 0.05 = 0.4. The growth
// can be compared exactly because 0.625 has an exact float value.
TEST_F(Growth, EightGemsAddFiveAndFourScaleSteps) {
    for (int i = 0; i < 8; ++i) m.cc->CollectedMoney({0, 0, 3});
    EXPECT_EQ(G(), 5.0f);
    EXPECT_NEAR(m.cc->targetScale.x, 1.f + 4 * 0.1f, 1e-5f);
    EXPECT_NEAR(m.cc->transform()->localScale().y, m.cc->targetScale.y, 0.2f);
}

TEST_F(Growth, APillAtHalfGrowthIsSeenBelowZeroThenClampedToZero) {
    SetGrowth(0.5f);
    GrowthLog log;
    m.growth->AddOnValueChange(&log, &GrowthLog::OnGrowth);
    m.pill->AddOnInvoked(&log, &GrowthLog::OnPill);
    m.cc->ConsumedPill({0, 0, 2});
    EXPECT_EQ(log.seen, (std::vector<float>{-0.5f, 0.f}));
    EXPECT_EQ(log.pills, 1);
    // The log is a local object while the growth and the event belong to the fixture, so both
    // listeners are removed before it is gone.
    m.growth->RemoveOnValueChange(&log, &GrowthLog::OnGrowth);
    m.pill->RemoveOnInvoked(&log, &GrowthLog::OnPill);
}

// A pill shows: the monster glows and squeezes below its new size, then both settle, and a
// second pill during the glow brings the material back to its own colour all the same.
TEST_F(Growth, APillFlashesTheMonsterAndSqueezesItVisibly) {
    SetGrowth(5.f);
    m.cc->targetScale = Vector3(1.5f);
    // Shown and target size start equal, so a size below the target can only come from the pill.
    // The target goes from 1.5 to 1.4, and the shown size must drop under 1.35.
    m.cc->transform()->SetLocalScale(m.cc->targetScale);
    auto material = FormMaterial(0);
    const Color own = material->GetColor("_EmissionColor", Color::Black());
    m.cc->ConsumedPill({0, 0, 2});
    Step(2);
    const Color lit = material->GetColor("_EmissionColor", Color::Black());
    EXPECT_GT(lit.r + lit.g + lit.b, own.r + own.g + own.b + 1.f) << "the monster lights up";
    EXPECT_LT(m.cc->transform()->localScale().y, m.cc->targetScale.y - 0.05f) << "squeezed below its new size";
    Run(0.2);
    m.cc->ConsumedPill({0, 0, 4});
    Run(m.cc->pillFlashSeconds + 0.4);
    // If the second pill took the lit colour for the material's own, the monster would keep
    // glowing and this would fail.
    EXPECT_EQ(material->GetColor("_EmissionColor", Color::Black()), own) << "back to its own colour";
    EXPECT_NEAR(m.cc->transform()->localScale().y, m.cc->targetScale.y, 1e-3f) << "settled at its new size";
}

// A pill takes one step of 0.1 off the target and stops at 1: 1.2 becomes 1.1, but 1.05 would
// become 0.95 and is held at 1.
TEST_F(Growth, PillsNeverShrinkBelowTheSmallestSize) {
    struct Case {
        const char* name;
        float before;
        float after;
    };
    const Case cases[] = {
        {"at the smallest size", 1.f, 1.f},
        {"a whole step above", 1.2f, 1.1f},
        {"half a step above (a gem)", 1.05f, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.cc->targetScale = Vector3(c.before);
        m.cc->ConsumedPill({0, 0, 2});
        EXPECT_NEAR(m.cc->targetScale.x, c.after, 1e-5f);
        EXPECT_NEAR(m.cc->targetScale.z, c.after, 1e-5f);
        // The shown size gets a wide tolerance because the pill's squeeze may hold it away from
        // the target.
        EXPECT_NEAR(m.cc->transform()->localScale().x, c.after, 0.5f);
    }
}

TEST_F(Growth, ContactsAreSortedByLayerAndInvincibilityOnlyIgnoresPills) {
    m.cc->SetInvincible(true);
    Vector3 at = m.cc->transform()->position();
    GameObject* barrel = MakePickup("ToxicBarrel", at);
    GameObject* pill = MakePickup("Pill", at);
    GameObject* gem = MakePickup("Gem", at + Vector3(0, 0.5f, 0));
    // These references turn false once their object is destroyed, which the raw pointers could not
    // tell.
    Ref<GameObject> barrelRef(barrel), pillRef(pill), gemRef(gem);
    Step(3);
    EXPECT_FALSE(barrelRef) << "a barrel is eaten while invincible";
    EXPECT_FALSE(gemRef) << "and so is a gem";
    EXPECT_TRUE(pillRef) << "the pill stays in the world";
    EXPECT_FLOAT_EQ(G(), 1.f + 0.625f);

    // Once invincibility is over, a new contact with a pill eats it.
    m.cc->SetInvincible(false);
    GameObject* pill2 = MakePickup("Pill", at + Vector3(0, 0.2f, 0));
    Ref<GameObject> pill2Ref(pill2);
    Step(3);
    EXPECT_FALSE(pill2Ref);
    // 1.625 less one pill is 0.625, so only the new pill was eaten. Had the old one gone too, the
    // growth would have been clamped to 0.
    EXPECT_FLOAT_EQ(G(), 0.625f);
}

TEST_F(Growth, InvincibilityBlinksForItsDurationAndIsNotRestarted) {
    m.cc->invincibleDuration = 2.f;
    m.cc->timeBetweenBlink = 0.15f;
    auto* body = m.cc->characterEvolutions[0]->GetComponentInChildren<SkinnedMeshRenderer>(true);
    m.cc->SetInvincible(true);
    double start = Time::time();
    EXPECT_FALSE(body->enabled()) << "the first blink switches the parts off";
    Run(1.0);
    float recorded = m.cc->_startInvincibleTime;
    m.cc->SetInvincible(true);
    EXPECT_FLOAT_EQ(m.cc->_startInvincibleTime, recorded) << "switching on again does not restart the timer";
    int toggles = 0;
    bool last = body->enabled();
    // The limit of 3 seconds keeps the loop finite if invincibility never ends.
    while (m.cc->_isInvincible && Time::time() - start < 3.0) {
        Step(1);
        if (body->enabled() != last) ++toggles;
        last = body->enabled();
    }
    EXPECT_FALSE(m.cc->_isInvincible);
    // The end is noticed only at a blink. Blinks fall every 0.15 s: the 13th at 1.95 s is too
    // early, the 14th at 2.1 s is the first past 2 s.
    EXPECT_NEAR(Time::time() - start, 2.1, 0.15) << "over after 2 s, at the next blink";
    EXPECT_GT(toggles, 3);
    EXPECT_TRUE(body->enabled()) << "visible once it is over";
}

// The first checks run without a frame in between, so SetDead itself must end the blinking, show
// the body and stop the follower.
TEST_F(Growth, DeathEndsInvincibilityAtOnce) {
    auto* body = m.cc->characterEvolutions[0]->GetComponentInChildren<SkinnedMeshRenderer>(true);
    m.cc->SetInvincible(true);
    ASSERT_FALSE(body->enabled());
    m.cc->SetDead(true);
    EXPECT_FALSE(m.cc->_isInvincible);
    EXPECT_TRUE(body->enabled());
    EXPECT_FALSE(m.body->follow());
    Step(2);
    EXPECT_TRUE(m.cc->Animator()->GetBool("Dead"));
}

// The boost gives S + 1 = 11, the least whole number above the threshold, with the same scale that
// eleven barrels would give.
TEST_F(Growth, StartBiggerBeforeTheRunMorphsToTheSecondFormStandingStill) {
    gm->gameState = GameManager::GameState::WaitingToStart;
    m.cc->StartBigger();
    EXPECT_FLOAT_EQ(G(), 11.f);
    EXPECT_NEAR(m.cc->targetScale.x, 1.f + 11 * 0.1f, 1e-4f);
    EXPECT_EQ(m.cc->currentEvolution, 1);
    FinishMorph();
    // Looks at all the animators, hidden forms included, so a form that appears later is not
    // already running.
    for (auto& a : m.cc->animators) EXPECT_FALSE(a->GetBool("Running"));
    EXPECT_TRUE(m.cc->IsIdling());
}

TEST_F(Growth, StartTryAndTheReviveGoToTheLastForm) {
    m.cc->StartTry();
    EXPECT_FLOAT_EQ(G(), 21.f);
    EXPECT_EQ(m.cc->currentEvolution, 2);
    FinishMorph();
    for (auto& a : m.cc->animators) EXPECT_TRUE(a->GetBool("Running")) << "the try runs";

    // Already big: the growth stays, the scale is rebuilt with the bonus but not applied yet.
    SetGrowth(25.f);
    Vector3 shown = m.cc->transform()->localScale();
    m.cc->GoToLastEvolution(false, 5.f);
    EXPECT_FLOAT_EQ(G(), 25.f);
    // The bonus counts as extra steps for the scale alone: 25 + 5 = 30 steps give 4, while the
    // growth stays 25.
    EXPECT_NEAR(m.cc->targetScale.x, 1.f + 30 * 0.1f, 1e-4f);
    EXPECT_EQ(m.cc->transform()->localScale(), shown);

    // Small again: back to T + 1 and form 2 at once.
    SetGrowth(4.f);
    m.cc->currentEvolution = 0;
    m.cc->SetUpProperCharacterGO();
    m.cc->GoToLastEvolution(false, 5.f);
    EXPECT_FLOAT_EQ(G(), 21.f);
    // The same bonus of 5 is passed but does not count here: growth is lifted to 21 and the scale
    // is 1 + 2.1 = 3.1.
    EXPECT_NEAR(m.cc->targetScale.x, 1.f + 21 * 0.1f, 1e-4f);
    EXPECT_EQ(m.cc->currentEvolution, 2);
}

// The manager is already in Playing when the growth is reset, so it is the call to StartGame that
// separates resetting from keeping.
TEST_F(Growth, PuttingACharacterOnBeforeTheRunResetsGrowthAndShowsTheCurrentForm) {
    SetGrowth(4.f);
    m.cc->SetCharacter(MakeCharacter());
    EXPECT_FLOAT_EQ(G(), 0.f);
    Step(1);
    EXPECT_EQ(m.cc->GetComponentsInChildren<game::PlayerCharacterType>(true).size(), 1u) << "the old model is gone";
    // Three and not six: the animators of the replaced model must be dropped from the list.
    EXPECT_EQ(m.cc->animators.size(), 3u);
    EXPECT_EQ(m.cc->CharacterName(), "Form 0");
    // Once the run has started, growth is kept.
    m.cc->StartGame();
    SetGrowth(4.f);
    m.cc->SetCharacter(MakeCharacter());
    EXPECT_FLOAT_EQ(G(), 4.f);
    EXPECT_TRUE(m.body->follow());
}

}  // namespace
