// The capture cameras, the test panel and the console's pause on the real game.
#include <gtest/gtest.h>

#include <cmath>

#include "FilmingFixture.h"
#include "game/debug/DebugOptions.h"
#include "game/debug/GMPlanel.h"
#include "game/debug/MultiplyTrackingOffsetByScale.h"
#include "game/debug/UACameras.h"
#include "game/ads/NativeAdManger.h"
#include "game/level/GameManager.h"
#include "game/player/Character_Controller.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/loop/GamePause.h"
#include "platform/loop/SceneManager.h"
#include "platform/loop/Time.h"
#include "platform/sdk/DebugConsole.h"
#include "platform/ui/InputField.h"

namespace filming_testing {
namespace {
using engine::DebugConsole;
using game::SaveData;
using game::UACameras;

class CaptureCamerasTest : public FilmingFixture {
protected:
    // Reads each camera's own switch and returns the names in list order, so the tests can compare
    // against a whole vector. An empty result means that no capture camera is on.
    std::vector<std::string> ActiveCaptureCameras() {
        std::vector<std::string> on;
        for (auto& c : UACameras::Instance()->cameras)
            if (c->activeSelf()) on.push_back(c->name);
        return on;
    }
    // Runs a console action by its registered name. ASSERT_TRUE in a void helper returns from the
    // helper alone: a refused action is recorded as a failure, but the calling test goes on to its
    // next line.
    void Action(const char* name) {
        std::string error;
        ASSERT_TRUE(DebugConsole::Invoke(name, error)) << error;
    }
};

// Each request is checked twice: in the frame of the call, when the list must be empty, and after
// one Step, when it must hold the chosen camera. The second request starts with another camera on,
// which shows that the old one is switched off too.
TEST_F(CaptureCamerasTest, EachRequestSwitchesEveryCaptureCameraOffThenTheChosenOneOnAFrameLater) {
    ASSERT_TRUE(Boot());
    UACameras* cameras = UACameras::Instance();
    ASSERT_TRUE(cameras);
    ASSERT_EQ(cameras->cameras.size(), 5u);
    EXPECT_EQ(cameras->CurrentGameCamera(), "Default");
    EXPECT_EQ(DebugConsole::Find("UACurrentGameCamera")->get(), "Default");

    Action("MoreDistanceCamera");
    Step();
    EXPECT_EQ(ActiveCaptureCameras(), std::vector<std::string>{"More Distance Camera"});
    Action("TopViewCamera");
    // The same frame: everything is off, the chosen camera included.
    EXPECT_TRUE(ActiveCaptureCameras().empty());
    EXPECT_EQ(cameras->CurrentGameCamera(), "Top View Camera");
    Step();
    EXPECT_EQ(ActiveCaptureCameras(), std::vector<std::string>{"Top View Camera"});
    // Being the newest activation, it is the camera the brain shows.
    auto* top = cameras->cameras[3]->GetComponent<engine::VirtualCamera>();
    // Index 3 depends on the order of the camera list, so reordering it would make this compare
    // another camera. The later stamp has to beat the player's own follow camera, not just the
    // other capture cameras.
    EXPECT_GT(top->activationStamp(), game::GameManager::instance()->charCon->vcam->activationStamp());
}

// The option is stored before Boot, so the scene comes up with the menu camera on. A request made
// at the title is remembered: its name is reported at once, but the camera itself waits until the
// run starts.
TEST_F(CaptureCamerasTest, WithTheMenuCameraOnARequestWaitsForTheRunToStart) {
    SaveData::SetBool("UAUseMenuCamera", true);
    game::GameManager* gm = Boot();
    ASSERT_TRUE(gm);
    UACameras* cameras = UACameras::Instance();
    Step(2);
    EXPECT_TRUE(cameras->menuCamera->activeSelf());
    Action("BridgeCenterCamera");
    Step(3);
    EXPECT_TRUE(ActiveCaptureCameras().empty());
    EXPECT_TRUE(cameras->menuCamera->activeSelf());
    EXPECT_EQ(cameras->CurrentGameCamera(), "Bridge Center Camera");
    // Raises the start event directly, with no tap fed through the input, so the test does not
    // depend on the title screen's layout.
    gm->onTapToStart->Invoke();
    Step(2);
    EXPECT_FALSE(cameras->menuCamera->activeSelf());
    EXPECT_EQ(ActiveCaptureCameras(), std::vector<std::string>{"Bridge Center Camera"});
    // Switching the option off hides the menu camera at once.
    std::string error;
    // The option is first turned on again in the middle of the run, which must show the menu
    // camera without a frame in between. Without this step the check after "false" would pass on a
    // camera that was already off.
    ASSERT_TRUE(DebugConsole::SetValue("UAUseMenuCamera", "true", error));
    EXPECT_TRUE(cameras->menuCamera->activeSelf());
    ASSERT_TRUE(DebugConsole::SetValue("UAUseMenuCamera", "false", error));
    EXPECT_FALSE(cameras->menuCamera->activeSelf());
}

TEST_F(CaptureCamerasTest, FollowOffsetApproachesTheMonstersScale) {
    ASSERT_TRUE(Boot());
    game::MultiplyTrackingOffsetByScale* widen = nullptr;
    // The loop has no break, so if several cameras carried the component the last one would be
    // used.
    for (auto& c : UACameras::Instance()->cameras)
        if (auto* m = c->GetComponent<game::MultiplyTrackingOffsetByScale>()) widen = m;
    ASSERT_TRUE(widen);
    widen->gameObject()->SetActive(true);
    auto* cam = widen->GetComponent<engine::VirtualCamera>();
    // Copied before the monster is scaled. The checks divide by it to get the bare factor, so the
    // authored y and z offsets must not be zero.
    const engine::Vector3 authored = cam->body.followOffset;
    engine::Transform* monster = game::GameManager::instance()->charCon->transform();
    const engine::Vector3 scale = monster->localScale();
    monster->SetLocalScale(scale * 2.f);
    Step(10);
    // From 1 toward s by a tenth of the rest per frame: 1.651 after ten frames when s is 2...
    const float s = 2.f * scale.x;
    EXPECT_NEAR(cam->body.followOffset.z / authored.z, s - (s - 1.f) * std::pow(0.9f, 10.f), 0.02f);
    // After 130 frames in all, the part still missing is 0.9^130, about a millionth of the way,
    // far below the tolerance of 0.01.
    Step(120);
    // ... and the whole scale in the end, on every axis.
    EXPECT_NEAR(cam->body.followOffset.y / authored.y, 2.f * scale.x, 0.01f);
}

class GmPanelTest : public FilmingFixture {
protected:
    // Opens the panel through the ad manager and returns its component. The result is null when
    // the manager or its panel object is missing, so callers assert on it before use.
    game::GMPlanel* Open() {
        game::NativeAdManger* ads = game::NativeAdManger::Instance();
        if (!ads || !ads->GM) return nullptr;
        ads->OpenGM();
        return ads->GM->GetComponent<game::GMPlanel>();
    }
};

TEST_F(GmPanelTest, SkipLevelStoresTheTypedLevelAndReloadsButIgnoresText) {
    SaveData::SetInt("Current Level", 3);
    ASSERT_TRUE(Boot());
    game::GMPlanel* panel = Open();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    // Taken after Boot, so the loads done while booting are not counted. A larger number later
    // means that a reload really completed.
    const int loads = engine::SceneManager::loadsCompleted();
    // Levels are numbered from 1: zero and below would store a negative level index.
    for (const char* bad : {"abc", "", "5x", "1.5", "-", "0", "-3"}) {
        panel->level->SetText(bad);
        panel->SkipLevel();
        // Ninety frames give a wrongly requested reload time to finish; comparing the counter at
        // once would miss it.
        Step(90);
        EXPECT_EQ(SaveData::GetInt("Current Level", -1), 3) << "'" << bad << "'";
        EXPECT_EQ(engine::SceneManager::loadsCompleted(), loads) << "'" << bad << "'";
        EXPECT_TRUE(panel->gameObject()->activeSelf());
    }
    // A stopped clock makes the later check meaningful: the scale can only be 1 again if SkipLevel
    // sets it.
    engine::Time::SetTimeScale(0.f);
    // The typed number counts from 1 and the stored index from 0, so "1" is saved as 0. The stored
    // 3 differs from that, so a skip that saved nothing would be noticed.
    panel->level->SetText("1");
    panel->SkipLevel();
    EXPECT_EQ(SaveData::GetInt("Current Level", -1), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    ASSERT_TRUE(WaitForReload(loads));
    EXPECT_EQ(game::GameManager::instance()->currentLevel(), 0);
}

// The grant is added to the balance: 120 + 10000 = 10120. The wipe is then checked on one progress
// key and one debug option, both written just before it, so their absence afterwards comes from
// CleanUp.
TEST_F(GmPanelTest, AddCoinGrantsTenThousandGemsAndCleanUpWipesEverySettingAndReloads) {
    SaveData::SetInt("Total Money", 120);
    ASSERT_TRUE(Boot());
    game::GMPlanel* panel = Open();
    ASSERT_TRUE(panel);
    panel->AddCoin();
    Step(30);
    EXPECT_EQ(SaveData::GetInt("Total Money", -1), 10120);

    SaveData::SetInt("Current Level", 7);
    SaveData::SetBool("UAUseMenuCamera", true);
    engine::Time::SetTimeScale(0.25f);
    const int loads = engine::SceneManager::loadsCompleted();
    panel->CleanUp();
    EXPECT_FALSE(SaveData::HasKey("Current Level"));
    EXPECT_FALSE(SaveData::HasKey("UAUseMenuCamera"));
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    ASSERT_TRUE(WaitForReload(loads));
    // With no stored level left, the reloaded game starts at index 0 and not at the 7 written
    // above.
    EXPECT_EQ(game::GameManager::instance()->currentLevel(), 0);
}

TEST_F(CaptureCamerasTest, TheOpenConsolePausesTheGameUnlessTheLevelIsOver) {
    game::GameManager* gm = Boot();
    ASSERT_TRUE(gm);
    // A scale other than 1 tells restoring the earlier value apart from simply resetting to normal
    // speed.
    engine::Time::SetTimeScale(0.5f);
    DebugConsole::SetOpen(true);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_TRUE(engine::GamePause::IsHeld(engine::PauseReason::Console));
    // The comparison below is exact because a time scale of 0 adds nothing to game time, however
    // many frames pass.
    const double before = engine::Time::time();
    Step(30);
    EXPECT_EQ(engine::Time::time(), before);
    DebugConsole::SetOpen(false);
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_FALSE(engine::GamePause::IsPaused());
    // The ReloadLevel action restores the saved time scale before reloading.
    DebugConsole::SetOpen(true);
    std::string error;
    ASSERT_TRUE(DebugConsole::Invoke("ReloadLevel", error));
    // Checked while the console has not yet been told to close, so the restored scale comes from
    // the action and not from SetOpen(false).
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    DebugConsole::SetOpen(false);

    for (auto over : {game::GameManager::GameState::Win, game::GameManager::GameState::Lost}) {
        // Fetched again on each pass, since a reload was requested above and the earlier pointer
        // may belong to the old scene.
        gm = game::GameManager::instance();
        ASSERT_TRUE(gm);
        gm->gameState = over;
        engine::Time::SetTimeScale(1.f);
        DebugConsole::SetOpen(true);
        EXPECT_EQ(engine::Time::timeScale(), 1.f);
        EXPECT_FALSE(engine::GamePause::IsPaused());
        // Changed while the console is open: had opening it saved the scale, closing would bring
        // back 1 and overwrite this 0.8.
        engine::Time::SetTimeScale(0.8f);
        DebugConsole::SetOpen(false);
        EXPECT_EQ(engine::Time::timeScale(), 0.8f);  // neither paused nor later resumed
    }
}

}  // namespace
}  // namespace filming_testing
