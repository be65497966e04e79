// The stored camera overrides of the debug sheet.
#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "game/persistence/SaveData.h"
#include "game/player/CameraManager.h"
#include "game/player/FightCameraFraming.h"

using namespace engine;
using namespace player_testing;
using game::CameraManager;
using game::SaveData;

namespace {

// Builds a CameraManager with a run, a fight and a win camera whose authored numbers differ from
// axis to axis, so a test can tell a replaced component from a kept one. Overrides are put into
// the store before MakeManager, and the first Step then applies them.
class Cameras : public PlayerFixture {
protected:
    CameraManager* MakeManager() {
        auto* g = GameObject::Create("CameraManager");
        // The object stays off until its three cameras are assigned, so the component does not
        // wake up without them.
        g->SetActive(false);
        run = GameObject::Create("Run Camera")->AddComponent<VirtualCamera>();
        run->body.followOffset = {1, 8, -14};
        fight = GameObject::Create("Fight Camera")->AddComponent<VirtualCamera>();
        fight->transform()->SetPosition({3, 12, 40});
        fight->transform()->SetEulerAngles({20, 200, 0});
        auto* winParent = GameObject::Create("Monster");
        // With the parent at z = 100, the win camera's local z of 9 and its world z of 109 can't
        // be mistaken for each other.
        winParent->transform()->SetPosition({0, 0, 100});
        win = GameObject::Create("Win Camera", winParent->transform())->AddComponent<VirtualCamera>();
        win->transform()->SetLocalPosition({0, 5, 9});
        auto* cm = g->AddComponent<CameraManager>();
        cm->vcam = run;
        cm->fightCam = fight;
        cm->winCam = win;
        g->SetActive(true);
        return cm;
    }
    VirtualCamera *run = nullptr, *fight = nullptr, *win = nullptr;
};

TEST_F(Cameras, OnlyTheStoredYIsTakenAndStartWritesTheWholeGroup) {
    SaveData::SetInt("ChangeCameraPosition", 1);
    // Y is the one component stored; X and Z must come from the authored offset (1, 8, -14),
    // giving (1, 20, -14).
    SaveData::SetFloat("CameraY", 20.f);
    CameraManager* cm = MakeManager();
    Step(1);
    EXPECT_EQ(run->body.followOffset, Vector3(1, 20, -14));
    EXPECT_EQ(cm->CameraPosition(), Vector3(1, 20, -14));
    // CameraX and CameraZ were not stored before, so finding them shows that the start fills up
    // the group with the values in use.
    for (const char* key : {"CameraX", "CameraY", "CameraZ"}) EXPECT_TRUE(SaveData::HasKey(key)) << key;
    EXPECT_FLOAT_EQ(SaveData::GetFloat("CameraZ"), -14.f);
    EXPECT_FALSE(SaveData::HasKey("FightCameraX")) << "the fight group is dormant";
}

TEST_F(Cameras, AFlagCountsOnlyWhenItIsExactlyOne) {
    for (int stored : {0, 2, -1}) {
        SCOPED_TRACE(stored);
        SaveData::SetInt("ChangeFightCameraPosition", stored);
        SaveData::SetFloat("FightCameraX", -50.f);
        // The store keeps its content over this reset while the objects of the previous pass go,
        // so a new active scene is needed before the cameras are made again.
        Engine::Get().ResetAll();
        World::Get().SetActiveScene(World::Get().CreateScene("Test", 1));
        MakeManager();
        Step(1);
        EXPECT_FALSE(CameraManager::ChangeFightCameraPosition());
        // The stored -50 must be ignored, leaving the authored x of 3.
        EXPECT_FLOAT_EQ(fight->transform()->position().x, 3.f);
    }
    CameraManager::SetChangeFightCameraPosition(true);
    EXPECT_EQ(SaveData::GetInt("ChangeFightCameraPosition"), 1);
}

TEST_F(Cameras, FightCameraOverridesPlaceItInTheWorldAngleByAngle) {
    SaveData::SetInt("ChangeFightCameraPosition", 1);
    // One position component and one angle are stored. The others keep their authored values, so z
    // goes from 40 to 55 and the y angle from 200 to 170 while x stays at 20 degrees.
    SaveData::SetFloat("FightCameraZ", 55.f);
    SaveData::SetFloat("FightCameraRotationY", 170.f);
    MakeManager();
    Step(1);
    EXPECT_NEAR(glm::distance(fight->transform()->position(), Vector3(3, 12, 55)), 0.f, 1e-4f);
    Vector3 e = fight->transform()->eulerAngles();
    EXPECT_NEAR(e.x, 20.f, 1e-3f);
    EXPECT_NEAR(e.y, 170.f, 1e-3f);
    EXPECT_NEAR(e.z, 0.f, 1e-3f);
    // Four of these six keys were not stored by the test; the start writes them with the authored
    // values.
    for (const char* key : {"FightCameraX", "FightCameraY", "FightCameraZ", "FightCameraRotationX",
                            "FightCameraRotationY", "FightCameraRotationZ"})
        EXPECT_TRUE(SaveData::HasKey(key)) << key;
}

// The fight camera rides on the enemy, which the level moves onto its arena spot after the
// overrides were applied (level 1's arena stands near (12, 0, 316)): the tuned framing lands
// relative to the arena, not displaced by it.
TEST_F(Cameras, FightCameraOverridesFollowTheEnemyOntoItsArenaSpot) {
    SaveData::SetInt("ChangeFightCameraPosition", 1);
    SaveData::SetFloat("FightCameraX", 0.f);
    SaveData::SetFloat("FightCameraY", 9.f);
    SaveData::SetFloat("FightCameraZ", -20.f);
    SaveData::SetFloat("FightCameraRotationY", 10.f);
    CameraManager* cm = MakeManager();
    auto* enemy = GameObject::Create("Enemy");
    // Attached while the enemy still stands at the origin, so the stored (0, 9, -20) ends up as
    // the offset from the enemy.
    fight->transform()->SetParent(enemy->transform(), false);
    Step(1);
    enemy->transform()->SetPosition({12, 0, 316});
    // The enemy's spot plus the offset: 12 + 0, 0 + 9 and 316 - 20 = 296.
    EXPECT_NEAR(glm::distance(fight->transform()->position(), Vector3(12, 9, 296)), 0.f, 1e-3f);
    // The manager still reports the stored numbers, without the enemy's movement mixed in.
    EXPECT_NEAR(glm::distance(cm->FightCameraPosition(), Vector3(0, 9, -20)), 0.f, 1e-4f);
    EXPECT_NEAR(cm->FightCameraRotation().y, 10.f, 1e-3f);
}

TEST_F(Cameras, SettingOneAngleKeepsTheOtherTwoAsTheEngineReportsThem) {
    CameraManager* cm = MakeManager();
    Step(1);
    fight->transform()->SetEulerAngles({-30, 90, 10});  // reported as 330, 90, 10
    // Changing one angle means reading all three and setting them again, so the x angle set as -30
    // comes back as 330.
    cm->SetFightCameraRotationY(45.f);
    Vector3 e = cm->FightCameraRotation();
    EXPECT_NEAR(e.x, 330.f, 1e-2f);
    EXPECT_NEAR(e.y, 45.f, 1e-2f);
    EXPECT_NEAR(e.z, 10.f, 1e-2f);
    EXPECT_FLOAT_EQ(SaveData::GetFloat("FightCameraRotationY"), 45.f);
}

TEST_F(Cameras, WinCameraOverridesAreLocalToItsParent) {
    SaveData::SetInt("ChangeWinCameraPosition", 1);
    SaveData::SetFloat("WinCameraX", 2.f);
    CameraManager* cm = MakeManager();
    Step(1);
    EXPECT_EQ(cm->WinCameraPosition(), Vector3(2, 5, 9));
    // The parent's 100 plus the local 9; a world placement would have given 9.
    EXPECT_NEAR(win->transform()->position().z, 109.f, 1e-4f);
    // No flag for the run camera is stored in this test, yet the setter moves the camera and
    // writes the key at once.
    cm->SetCameraX(-3.f);
    EXPECT_FLOAT_EQ(run->body.followOffset.x, -3.f);
    EXPECT_FLOAT_EQ(SaveData::GetFloat("CameraX"), -3.f);
}

}  // namespace

namespace {

using game::FightCameraFraming;

// The fight camera keeps its authored direction and backs away along it as the monster grows.
TEST_F(PlayerFixture, TheFightCameraBacksAwayAlongItsViewAsTheMonsterGrows) {
    auto* enemy = GameObject::Create("Enemy");
    enemy->transform()->SetPosition({0, 0, 50});
    enemy->transform()->SetEulerAngles({0, 180, 0});
    auto* camObject = GameObject::Create("Fight Camera", enemy->transform());
    // Kept off while it is placed and wired, so the framing component finds the authored pose and
    // its monster when it is switched on.
    camObject->SetActive(false);
    camObject->transform()->SetLocalPosition({-18, 10, 22});
    camObject->transform()->SetLocalEulerAngles({15, 135, 0});
    auto* monster = GameObject::Create("Monster");
    auto* framing = camObject->AddComponent<FightCameraFraming>();
    framing->monster = monster->transform();
    framing->pullBackPerScale = 6.f;

    // The authored position and view are taken before the framing runs, as the reference for every
    // check below.
    const Vector3 authored = camObject->transform()->position();
    const Vector3 view = camObject->transform()->forward();
    camObject->SetActive(true);
    Step(1);
    EXPECT_NEAR(glm::distance(camObject->transform()->position(), authored), 0.f, 1e-4f)
        << "scale 1 keeps the authored spot";

    monster->transform()->SetLocalScale(Vector3(3.f));
    Step(200);  // the pull is eased
    Vector3 moved = camObject->transform()->position() - authored;
    // The distance is (3 - 1) * 6 = 12, where the 1 is the scale at which nothing is pulled back.
    EXPECT_NEAR(glm::length(moved), 12.f, 0.05f) << "two units of scale above 1, six metres each";
    EXPECT_NEAR(glm::dot(glm::normalize(moved), -view), 1.f, 1e-4f) << "straight back along the view";
    EXPECT_NEAR(glm::distance(camObject->transform()->forward(), view), 0.f, 1e-5f) << "the direction is unchanged";

    // Turned off and on again (a retried fight), the camera starts from the authored spot, not the pulled one.
    camObject->SetActive(false);
    // The scale returns to 1 while the camera is off, so no frame can ease it back. After a single
    // step it must already stand on the authored spot, which shows that switching it on drops the
    // old pull.
    monster->transform()->SetLocalScale(Vector3(1.f));
    camObject->SetActive(true);
    Step(1);
    EXPECT_NEAR(glm::distance(camObject->transform()->position(), authored), 0.f, 1e-3f);
}

}  // namespace
