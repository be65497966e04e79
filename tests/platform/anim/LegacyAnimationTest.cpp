/*
 * Checks the Animation component, which plays clips by name without a controller. SetUp switches
 * the fixture's Animator off, adds the player to the same model and gives it a one-shot clip for
 * the arm and a looping one for the body. The tests start clips with Play, let frames pass and
 * compare the pose, the playing flags and the logged events.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animation.h"
#include "AnimFixture.h"

using namespace engine;

namespace {
class Legacy : public anim_test::AnimFixture {
protected:
    void SetUp() override {
        AnimFixture::SetUp();
        // Switched off so that the Animator does not write to the transforms the player moves.
        animator->SetEnabled(false);
        player = model->AddComponent<Animation>();
        wave = Keep("Wave", 1.f, false);
        wave->AddCurve("Body/ArmL", CurveProperty::LocalPosition, CurveInterpolation::Linear)
            .AddKey(0, Vector3(0))
            .AddKey(1, Vector3(10, 0, 0));
        wave->AddEvent(0.5f, "wave");
        spin = Keep("Spin", 0.5f, true);
        spin->AddCurve("Body", CurveProperty::LocalEulerAngles, CurveInterpolation::Linear)
            .AddKey(0, Vector3(0))
            .AddKey(0.5f, Vector3(0, 90, 0));
        player->AddClip(wave);
        // The second argument is the name the player knows the clip by, so tests ask for "spin"
        // and not for the clip's own "Spin".
        player->AddClip(spin, "spin");
    }
    Animation* player = nullptr;
    AnimationClip* wave = nullptr;
    AnimationClip* spin = nullptr;
};
}  // namespace

TEST_F(Legacy, PlayingOneClipStopsTheOthers) {
    EXPECT_TRUE(player->Play("spin"));
    EXPECT_TRUE(player->IsPlaying("spin"));
    Run(0.25);
    EXPECT_TRUE(player->Play("Wave"));
    EXPECT_FALSE(player->IsPlaying("spin"));
    EXPECT_TRUE(player->IsPlaying("Wave"));
    Run(0.5);
    EXPECT_NEAR(arm->localPosition().x, 5.f, 0.2f);
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    Run(0.5);
    EXPECT_NEAR(arm->localPosition().x, 5.f, 0.2f);  // stopped clips leave the pose alone
    EXPECT_FALSE(player->Play("missing"));
    EXPECT_EQ(player->GetClipCount(), 2);
    EXPECT_EQ(player->GetClip("spin"), spin);
}

TEST_F(Legacy, WrapModesDecideWhatHappensAtTheEnd) {
    struct Case {
        WrapMode mode;
        double seconds;
        float armX;
        bool playing;
    } cases[] = {
        {WrapMode::Default, 1.5, 10.f, false},  // the clip does not loop: once
        {WrapMode::Once, 1.5, 10.f, false},    {WrapMode::ClampForever, 1.5, 10.f, true},
        {WrapMode::Loop, 1.25, 2.5f, true},    {WrapMode::PingPong, 1.25, 7.5f, true},
    };
    // After 1.25 s Loop is 0.25 s into its second pass, at 2.5, while PingPong is on its way back
    // at 0.75 s, at 7.5. Once and ClampForever end in the same pose and differ only in whether
    // they still count as playing.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        player->wrapMode = c.mode;
        player->Play("Wave");
        Run(c.seconds);
        EXPECT_NEAR(arm->localPosition().x, c.armX, 0.2f);
        EXPECT_EQ(player->IsPlaying("Wave"), c.playing);
    }
}

TEST_F(Legacy, EventsFireForEachPassAndTheDefaultClipPlaysByItself) {
    player->wrapMode = WrapMode::Loop;
    player->Play("Wave");
    Step(1, 0.2);
    // 2.2 s have gone by in total, past the events at 0.5 s and 1.5 s but short of the one at 2.5
    // s.
    Run(2.0);
    EXPECT_EQ(events->Joined(), "wave wave");

    GameObject* other = GameObject::Create("Other");
    GameObject::Create("Body", other->transform());
    auto* auto_ = other->AddComponent<Animation>();
    auto_->clip = spin;
    // The clip was set after the component had been added, so the object is switched off and on to
    // enable it again with a clip in place.
    other->SetActive(false);
    other->SetActive(true);
    EXPECT_TRUE(auto_->isPlaying());
    auto_->Stop();
    other->SetActive(false);
    other->SetActive(true);
    EXPECT_FALSE(auto_->isPlaying());  // by itself only the first time
}
