// The sound effects: pooled one-shots, the rising gem pitch, the single footstep loop and the
// sound switch; footstep loops start only while running.
#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "game/audio/SFXManager.h"
#include "game/persistence/SaveData.h"
#include "game/player/AnimationEvents.h"
#include "platform/pool/Pool.h"

using namespace engine;
using namespace player_testing;
using game::GameManager;
using game::SFXManager;

namespace {

// Builds a clip of the wanted length out of constant 0.1 samples, taking 44100 of them per second
// and dropping any fraction: 0.4 s becomes 17640 samples. The lengths matter, because the tests
// wait for a clip to run out.
std::shared_ptr<AudioClip> Clip(const char* name, float seconds) {
    return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 44100), 0.1f));
}

// Each test makes its own manager after arranging what that manager should find. The inactive
// template is also the key under which the tests ask the pool how many sources are out.
class Sound : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        templ = GameObject::Create("SFX Template");
        templ->AddComponent<AudioSource>()->playOnAwake = false;
        templ->SetActive(false);
    }
    // The object stays inactive while its fields are filled, so the manager first wakes with the
    // template and both clips in place. The single step then lets its start-up finish, and callers
    // can read gemSource() and soundOn at once.
    SFXManager* MakeManager() {
        auto* g = GameObject::Create("SFXManager");
        g->SetActive(false);
        auto* sfx = g->AddComponent<SFXManager>();
        sfx->sfxTemplate = templ;
        sfx->gemPickUpSound = Clip("gem", 0.3f);
        sfx->defaultHitSound = Clip("hit", 0.4f);
        g->SetActive(true);
        Step(1);
        return sfx;
    }
    GameObject* templ = nullptr;
};

// Each pickup adds 0.3 to the resting pitch of 0.5, giving 0.8, 1.1 and 1.4, provided the next one
// comes soon enough. Gaps of 0.1 s keep the series going.
TEST_F(Sound, GemsInQuickSuccessionRiseInPitchAndAPauseResetsIt) {
    SFXManager* sfx = MakeManager();
    AudioSource* gem = sfx->gemSource();
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->gameObject()->name, "Gem SFX");
    EXPECT_FLOAT_EQ(gem->pitch, 0.5f);
    std::vector<float> pitches;
    for (int i = 0; i < 3; ++i) {
        sfx->CollectGemSFX();
        pitches.push_back(gem->pitch);
        EXPECT_TRUE(gem->isPlaying());
        Run(0.1);
    }
    EXPECT_NEAR(pitches[0], 0.8f, 1e-5f);
    EXPECT_NEAR(pitches[1], 1.1f, 1e-5f);
    EXPECT_NEAR(pitches[2], 1.4f, 1e-5f);
    EXPECT_NEAR(gem->pitch, 1.4f, 1e-5f) << "0.1 s after the third pickup";
    // The loop already ran 0.1 s after the last pickup, so this brings the pause to 0.22 s, just
    // past the point where the pitch falls back.
    Run(0.12);
    EXPECT_FLOAT_EQ(gem->pitch, 0.5f) << "0.2 s after the third pickup";
    sfx->CollectGemSFX();
    EXPECT_NEAR(gem->pitch, 0.8f, 1e-5f) << "starts again from the bottom";
}

TEST_F(Sound, OneShotsGoBackToThePoolAfterTheirClip) {
    SFXManager* sfx = MakeManager();
    // Counts are compared with this starting value, so sources that the manager itself may hold do
    // not disturb the test.
    int before = Pool::SpawnedCount(templ);
    sfx->PlaySFX(sfx->defaultHitSound);
    EXPECT_EQ(Pool::SpawnedCount(templ), before + 1);
    // The hit clip lasts 0.4 s, so 0.5 s covers the whole sound and its return to the pool.
    Run(0.5);
    EXPECT_EQ(Pool::SpawnedCount(templ), before);
    // With sound off nothing is spawned at all.
    sfx->soundOn = false;
    sfx->PlaySFX(sfx->defaultHitSound);
    EXPECT_EQ(Pool::SpawnedCount(templ), before);
    EXPECT_EQ(sfx->PlayLoopingSFX(sfx->defaultHitSound), nullptr);
}

// An absent key means sound on, so a first launch is audible; only a stored 0 silences it. The
// value has to be in place before MakeManager, which returns after the manager has read it.
TEST_F(Sound, TheStoredSoundSwitchDecidesAtStart) {
    struct Case {
        const char* name;
        int stored;  // -1: absent
        bool expected;
    };
    const Case cases[] = {{"absent", -1, true}, {"stored 0", 0, false}, {"stored 1", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from an empty engine, so no manager from the case before is left. That
        // also discards the template made in SetUp, which is why a scene and a template are built
        // again here.
        Engine::Get().ResetAll();
        World::Get().SetActiveScene(World::Get().CreateScene("Test", 1));
        templ = GameObject::Create("SFX Template");
        templ->AddComponent<AudioSource>()->playOnAwake = false;
        templ->SetActive(false);
        game::SaveData::DeleteKey("Sound On");
        if (c.stored >= 0) game::SaveData::SetInt("Sound On", c.stored);
        EXPECT_EQ(MakeManager()->soundOn, c.expected);
    }
}

// The monster holds the running loop in footstepsLooping, and a second request is refused while
// that is set. Both ways of ending a loop must clear the field, or footsteps would stay silent
// from then on.
TEST_F(Sound, OnlyOneFootstepLoopAtATimeAndSilencingReleasesIt) {
    MakeGameManager();
    Monster m = MakeMonster(MakeTrack());
    SFXManager* sfx = MakeManager();
    GameObject* loop = sfx->PlayLoopingFootstepSFX(sfx->defaultHitSound);
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(m.cc->footstepsLooping.get(), loop);
    EXPECT_TRUE(loop->GetComponent<AudioSource>()->loop);
    // Taken with one loop running. Stopping gives that source back, the next loop takes one again,
    // and DisableAllSounds returns it, hence spawned - 1 further down.
    int spawned = Pool::SpawnedCount(templ);
    EXPECT_EQ(sfx->PlayLoopingFootstepSFX(sfx->defaultHitSound), nullptr);
    EXPECT_EQ(Pool::SpawnedCount(templ), spawned) << "nothing new starts";

    m.cc->StopFootstepsLoopingSFX();
    EXPECT_FALSE(m.cc->footstepsLooping);
    EXPECT_TRUE(sfx->loopingSFX.empty());

    // Switching sound off releases the monster's loop, so footsteps loop again once it is on.
    ASSERT_NE(sfx->PlayLoopingFootstepSFX(sfx->defaultHitSound), nullptr);
    sfx->DisableAllSounds();
    EXPECT_FALSE(m.cc->footstepsLooping);
    EXPECT_EQ(Pool::SpawnedCount(templ), spawned - 1);
    // soundOn is not touched in between: DisableAllSounds lets go of what is playing but does not
    // block the next loop.
    EXPECT_NE(sfx->PlayLoopingFootstepSFX(sfx->defaultHitSound), nullptr);
}

// The animation event asks for a loop whatever the game is doing, so the state check is what keeps
// a waiting, fighting or finished monster quiet.
TEST_F(Sound, FootstepLoopsStartOnlyWhileRunning) {
    GameManager* gm = MakeGameManager(GameManager::GameState::WaitingToStart);
    Monster m = MakeMonster(MakeTrack());
    m.cc->SetCharacter(MakeCharacter());
    SFXManager* sfx = MakeManager();
    // The component goes on the first form's object, which exists only after SetCharacter. From
    // there it has to find the monster among its parents.
    auto* events = m.cc->characterEvolutions[0]->gameObject()->AddComponent<game::AnimationEvents>();
    events->footstepsSFX = {Clip("step1", 0.2f), Clip("step2", 0.2f)};
    Step(1);
    EXPECT_FALSE(events->isEnemy) << "found the monster above it";
    // The state is written straight into the field, so none of the effects of a real state change
    // take part in the result.
    for (auto state : {GameManager::GameState::WaitingToStart, GameManager::GameState::FightSequence,
                       GameManager::GameState::Lost, GameManager::GameState::Win}) {
        gm->gameState = state;
        events->StartPlayingLoopingFootstepSound();
        EXPECT_FALSE(m.cc->footstepsLooping) << "state " << static_cast<int>(state);
    }
    EXPECT_TRUE(sfx->loopingSFX.empty());
    gm->gameState = GameManager::GameState::Playing;
    events->StartPlayingLoopingFootstepSound();
    ASSERT_TRUE(m.cc->footstepsLooping);
    auto clip = m.cc->footstepsLooping->GetComponent<AudioSource>()->clip;
    // Either clip is accepted, because the test does not fix which of the two is chosen.
    EXPECT_TRUE(clip == events->footstepsSFX[0] || clip == events->footstepsSFX[1]);
    // The end of the track stops it.
    m.cc->ReachedEndOfLevel();
    EXPECT_FALSE(m.cc->footstepsLooping);
}

}  // namespace
