// Steering within the band, the monster easing after its target, the camera rising with the
// monster's size, and the walk-on-water lift.
#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "game/persistence/PlayerPreferences.h"
#include "game/persistence/SaveData.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIObjects.h"

using namespace engine;
using namespace player_testing;
using game::GameManager;

namespace {

// Sets round numbers so results can be worked out by hand: a pixel is worth 0.02 units, the target
// covers half of its way in a frame, and the band ends 6 units to either side.
class Movement : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        gm = MakeGameManager(GameManager::GameState::WaitingToStart);
        m = MakeMonster(MakeTrack());
        gm->charCon = m.cc;
        m.cc->movementMultiplier = 0.02f;
        m.cc->movementLerpSpeed = 0.5f;
        m.cc->maxXOffset = 6.f;
        m.cc->characterMovementLerpSpeed = 6.f;
        Step(2);
        // The start-up frames run in WaitingToStart, and steering is enabled only once the monster
        // is set up.
        gm->gameState = GameManager::GameState::Playing;
    }
    // Puts the finger down at x and lets a frame pass.
    void Press(float x) {
        Input::FeedPointerDown({x, 400});
        Step(1);
    }
    // Gives each move a frame of its own, so successive moves are eased one by one and not merged
    // into a single jump.
    void MoveTo(float x) {
        Input::FeedPointerMove({x, 400});
        Step(1);
    }
    GameManager* gm = nullptr;
    Monster m;
};

// The clamp comes before the easing: 5000 px ask for 100 units, the band cuts that to 6, and half
// of it is 3. Easing first would give 50 and land on the edge at once.
TEST_F(Movement, DragMovesTheTargetByItsEasedShareAndNeverPastTheBand) {
    struct Case {
        const char* name;
        float dragPixels;
        float expectedTarget;  // after one frame of the drag
    };
    const Case cases[] = {
        {"small drag right: 100 px x 0.02 = 2, half of it this frame", 100, 1.f},
        {"small drag left", -100, -1.f},
        {"huge drag is clamped to the band first", 5000, 3.f},
        {"huge drag left", -5000, -3.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the centre. The height of 0.5 is there so that a steering step
        // which overwrote y would show.
        m.target->motion.offset = {0, 0.5f};
        m.body->motion.offset = {0, 0};
        Press(500);
        MoveTo(500 + c.dragPixels);
        EXPECT_NEAR(m.target->motion.offset.x, c.expectedTarget, 1e-4f);
        EXPECT_FLOAT_EQ(m.target->motion.offset.y, 0.5f) << "the height never changes";
        Input::FeedPointerUp({500 + c.dragPixels, 400});
        Step(1);
    }
    // Dragging on and on pins the target at the edge of the band.
    Press(0);
    // Each move is worth 8 units, more than the distance from centre to edge, so the target is
    // held against the clamp. Thirty frames of halving bring the gap well under the tolerance.
    for (int i = 1; i <= 30; ++i) MoveTo(i * 400.f);
    EXPECT_NEAR(m.target->motion.offset.x, 6.f, 1e-3f);
    EXPECT_LE(m.body->motion.offset.x, 6.f);
}

// The settings sheet's steering sensitivity scales the finger's travel; a damaged value reads as
// the nearest bound instead of throwing the monster off the band.
TEST_F(Movement, SteeringSensitivityScalesTheDrag) {
    struct Case {
        float sensitivity;
        float expectedTarget;  // 100 px x 0.02 x sensitivity, half of it this frame
    };
    // The last case ends at 3 because the bounded sensitivity still carries the drag to the band's
    // edge at 6, and half of that is covered in this frame.
    for (Case c : {Case{1.f, 1.f}, Case{2.f, 2.f}, Case{0.5f, 0.5f}, Case{1e9f, 3.f}}) {
        SCOPED_TRACE(c.sensitivity);
        game::SaveData::SetFloat(game::PlayerPreferences::kSteeringSensitivityKey, c.sensitivity);
        m.target->motion.offset = {0, 0.5f};
        Press(500);
        MoveTo(600);
        EXPECT_NEAR(m.target->motion.offset.x, c.expectedTarget, 1e-4f);
        Input::FeedPointerUp({600, 400});
        Step(1);
    }
    // Removes the stored 1e9 so it cannot scale a later drag.
    game::SaveData::DeleteKey(game::PlayerPreferences::kSteeringSensitivityKey);
}

TEST_F(Movement, MonsterSettlesAtTwoThirdsOfTheTargetOnAStraightTrack) {
    Press(500);
    MoveTo(650);                           // wanted 3, target at 1.5 after this frame
    // The target stops at 1.5 and does not go on to 3: only fresh finger travel moves it, so a
    // held finger asks for nothing more.
    for (int i = 0; i < 40; ++i) Step(1);  // finger held still: the target stays put
    float target = m.target->motion.offset.x;
    EXPECT_NEAR(target, 1.5f, 1e-4f);
    // The finger stays down for these frames because the monster eases only while it is pressed.
    // It comes to rest at 1.5 x 2 / 3 = 1.
    for (int i = 0; i < 300; ++i) Step(1);
    EXPECT_NEAR(m.body->motion.offset.x, target * 2.f / 3.f, 1e-3f);
    // Offset and world x agree only because the track runs straight along z at x = 0.
    EXPECT_NEAR(m.cc->transform()->position().x, target * 2.f / 3.f, 1e-3f) << "the monster stands at its offset";
}

TEST_F(Movement, ReleasingStopsAllEasingAtOnce) {
    Press(500);
    MoveTo(800);
    float monster = m.body->motion.offset.x;
    float target = m.target->motion.offset.x;
    // 300 px put the target at 3, whose two thirds are 2, so the monster must still be below 1.5.
    // Without this distance left to cover, standing still after the release would prove nothing.
    ASSERT_LT(monster, target * 2.f / 3.f - 0.5f) << "still on its way";
    Input::FeedPointerUp({800, 400});
    Step(30);
    EXPECT_FLOAT_EQ(m.body->motion.offset.x, monster);
    EXPECT_FLOAT_EQ(m.target->motion.offset.x, target);
    EXPECT_FALSE(m.cc->mouseDown);
}

// The same kind of drag is made in another state, and target, monster and camera must all keep
// their starting values.
TEST_F(Movement, NothingSteersOutsidePlaying) {
    gm->gameState = GameManager::GameState::FightSequence;
    Press(500);
    MoveTo(900);
    Step(20);
    EXPECT_FLOAT_EQ(m.target->motion.offset.x, 0.f);
    EXPECT_FLOAT_EQ(m.body->motion.offset.x, 0.f);
    EXPECT_EQ(m.vcam->body.followOffset, Vector3(0, 6, -12)) << "the camera stays as authored";
}

TEST_F(Movement, FollowCameraRisesAndPullsBackWithTheMonstersScale) {
    m.cc->camYScaleMultiplier = 2.f;
    m.cc->camZScaleMultiplier = 3.f;
    m.cc->aimYScaleMultiplier = 0.5f;
    m.cc->camLerpSpeed = 4.f;
    m.cc->camAimLerpSpeed = 4.f;
    // Set to a value the captured offset does not have, so copying the whole offset back would be
    // noticed.
    m.vcam->body.followOffset.x = 0.25f;
    // The camera position is worked out from this captured offset and not from the current one.
    // Otherwise the rise would add up frame after frame.
    ASSERT_EQ(m.cc->originalCamOffset, Vector3(0, 6, -12));
    Run(5);
    Vector3 atOne = m.vcam->body.followOffset;
    // At scale 1 the multipliers count once: y is 6 + 2 = 8, z is -12 - 3 = -15, and the aim is 2
    // + 0.5 = 2.5.
    EXPECT_NEAR(atOne.y, 6 + 2, 1e-3f);
    EXPECT_NEAR(atOne.z, -12 - 3, 1e-3f);
    EXPECT_FLOAT_EQ(atOne.x, 0.25f) << "x is left alone";
    EXPECT_NEAR(m.vcam->aim.trackedObjectOffset.y, 2 + 0.5f, 1e-3f);

    m.cc->transform()->SetLocalScale(Vector3(2));
    Step(1);
    Vector3 firstFrame = m.vcam->body.followOffset;
    EXPECT_GT(firstFrame.y, atOne.y);
    // The new height is 10, and the first frame has to stay under 9.5 to count as eased.
    EXPECT_LT(firstFrame.y, atOne.y + 2.f - 0.5f) << "eased, not snapped";
    Run(5);
    EXPECT_NEAR(m.vcam->body.followOffset.y - atOne.y, 2.f, 1e-3f);
    EXPECT_NEAR(m.vcam->body.followOffset.z - atOne.z, -3.f, 1e-3f);
    EXPECT_NEAR(m.vcam->aim.trackedObjectOffset.y, 2 + 1.f, 1e-3f);
}

TEST_F(Movement, APressTheInterfaceTookNeverSteers) {
    // Makes (540, 960) the middle of the screen, where the button is placed. TearDown puts the
    // usual size back.
    Camera::screenWidth = 1080;
    Camera::screenHeight = 1920;
    Canvas* canvas = CreateCanvas("Canvas");
    Image* button = CreateUIObject<Image>("Settings", canvas->transform(), {0.5f, 0.5f}, {400, 400}, {0, 0});
    button->gameObject()->AddComponent<Button>();
    Input::FeedPointerDown({540, 960});  // on the button
    Step(1);
    EXPECT_FALSE(m.cc->mouseDown);
    // The finger leaves the button's centre by 360 px and still must not steer: what counts is
    // where the press began.
    Input::FeedPointerMove({900, 960});
    Step(10);
    EXPECT_FLOAT_EQ(m.target->motion.offset.x, 0.f);
    Input::FeedPointerUp({900, 960});
    Step(2);
    // The same drag off the interface steers.
    Input::FeedPointerDown({540, 200});
    Step(1);
    EXPECT_TRUE(m.cc->mouseDown);
    Input::FeedPointerMove({900, 200});
    Step(1);
    EXPECT_GT(m.target->motion.offset.x, 0.f);
}

// Adds nothing to the shared fixture, because each case below builds its own world.
class WalkOnWater : public PlayerFixture {};

TEST_F(WalkOnWater, AWaterWalkerRidesTwoUnitsHigherOnWaterLevelsOnly) {
    struct Case {
        const char* name;
        game::EnvironmentType environment;
        bool walker;
        float expectedY;
    };
    const Case cases[] = {
        {"walker on water", game::EnvironmentType::Water, true, 2.5f},
        {"non-walker on water", game::EnvironmentType::Water, false, 0.5f},
        {"walker on land", game::EnvironmentType::Land, true, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset clears the previous case, so a new active scene is needed before any object is
        // created.
        Engine::Get().ResetAll();
        World::Get().SetActiveScene(World::Get().CreateScene("Test", 1));
        // Set before the character goes on, since SetCharacter decides on the lift from the level
        // and the character together.
        level->environmentType = c.environment;
        MakeGameManager(GameManager::GameState::WaitingToStart);
        Monster m = MakeMonster(MakeTrack());
        ASSERT_EQ(m.cc->_walkOnWaterOffset, Vector2(0, 0)) << "captured at creation";
        // A base other than zero shows that the lift is added to it: 0.5 + 2 = 2.5. The non-walker
        // put on next must return to 0.5, so lifts do not pile up.
        m.cc->_walkOnWaterOffset = {0, 0.5f};
        m.cc->SetCharacter(MakeCharacter(c.walker));
        EXPECT_FLOAT_EQ(m.body->motion.offset.y, c.expectedY);
        // Putting on another character goes back to the base.
        m.cc->SetCharacter(MakeCharacter(false));
        EXPECT_FLOAT_EQ(m.body->motion.offset.y, 0.5f);
    }
}

}  // namespace
