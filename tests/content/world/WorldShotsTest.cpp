// Pictures of the authored world, for looking at: a land, a water and a sky level from behind
// the monster at the start, and the same street a moment after the monster ploughed through.
// Runs only when MEGASTOMP_WORLD_SHOTS names a folder to write the PNGs into.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "WorldContentFixture.h"
#include "content/world/WorldContent.h"
#include "game/audio/TransformExtensions.h"
#include "game/foundation/ScriptableData.h"
#include "game/world/Level.h"
#include "game/world/EnvironmentManager.h"
#include "platform/core/Assets.h"
#include "platform/core/Layers.h"
#include "platform/core/Templates.h"
#include "platform/destruction/DebrisBudget.h"
#include "platform/host/DesktopHost.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/spline/SplineComputer.h"

using namespace engine;
using world_content_testing::WorldContentFixture;

namespace {

// An unset variable and an empty one both give null, which makes the test skip.
const char* ShotsFolder() {
    const char* dir = std::getenv("MEGASTOMP_WORLD_SHOTS");
    return dir && *dir ? dir : nullptr;
}

// Falls back to level 0 when no level has the environment, so the caller always has an index to
// use.
int FirstLevelOf(int count, game::EnvironmentType env, game::Level* (*at)(int)) {
    for (int i = 0; i < count; ++i)
        if (at(i)->environmentType == env) {
            return i;
        }
    return 0;
}

}  // namespace

TEST_F(WorldContentFixture, ShotsOfALandAWaterAndASkyLevel) {
    const char* folder = ShotsFolder();
    if (!folder) GTEST_SKIP() << "set MEGASTOMP_WORLD_SHOTS to a folder to take the pictures";
    // Opened once and shared by all the shots. It renders offscreen in portrait format without
    // vsync or frame pacing, so the run needs no visible window and does not wait on a display.
    DesktopHost host;
    DesktopHost::Options o;
    o.width = 540;
    o.height = 960;
    o.offscreen = true;
    o.vsync = false;
    o.paceFrames = false;
    ASSERT_TRUE(host.Open(o));
    struct Shot {
        const char* name;
        game::EnvironmentType env;
        // Counted from 0 in play order, so 3 means the fourth level of that environment.
        int nth;  // the nth level of that environment
    };
    const Shot shots[] = {
        {"land", game::EnvironmentType::Land, 0},        {"water", game::EnvironmentType::Water, 0},
        {"sky", game::EnvironmentType::Sky, 0},          {"land-green", game::EnvironmentType::Land, 3},
        {"land-purple", game::EnvironmentType::Land, 6}, {"water-orange", game::EnvironmentType::Water, 4},
        {"land-late", game::EnvironmentType::Land, 9}};
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        // Gives every shot a fresh world, so debris and objects of the previous one do not show up
        // in the picture. The first round tears down what the framework set up, and the framework
        // tears down the last, so the calls stay paired.
        TearDown();
        SetUp();
        int index = -1, seen = 0;
        for (int i = 0; i < LevelCount(); ++i) {
            // The counter advances only on levels of the right environment, because the second
            // operand is skipped otherwise. For nth = 3 the fourth match finds seen at 3 and is
            // taken; later matches find it higher and leave the index alone.
            if (LevelAt(i)->environmentType == shot.env && seen++ == shot.nth) index = i;
        }
        // Reached when the play list has too few levels of that environment. The shot then shows
        // the first of them instead of failing.
        if (index < 0) index = FirstLevelOf(LevelCount(), shot.env, &WorldContentFixture::LevelAt);
        AssetRegistry::Get().Find<game::IntScriptableData>("CurrentLevel")->SetValue(index);
        content::EnvironmentRig rig = content::BuildEnvironment();
        ASSERT_TRUE(rig.environment);
        GameObject* level = Instantiate(Templates::Get(LevelAt(index)->levelTemplate));
        auto* track = game::TransformExtensions::FindImmediateChildWithTag(level->transform(), "LevelSpline")
                          ->gameObject()
                          ->GetComponent<SplineComputer>();
        // A stand-in for the monster, for scale, when the player content provides one.
        GameObject* monsterModel = nullptr;
        // The model is optional: without it the pointer stays null, the placement below skips it,
        // and the pictures simply lack the figure.
        if (GameObject* skin = Templates::TryGet("Monster_Zilla")) monsterModel = Instantiate(skin);
        auto* cameraObject = GameObject::Create("Camera");
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->fieldOfView = 55.f;
        // Puts the camera 14 behind and 9 above the given point of the track and aims it 2 above
        // the point 22 further along, so the view bends with the track. The model, if there is
        // one, stands at the given point itself.
        auto place = [&](double distance) {
            SplineSample s = track->EvaluateAtDistance(distance);
            Vector3 back = s.position - s.forward * 14.f + Vector3(0, 9.f, 0);
            cameraObject->transform()->SetPositionAndRotation(
                back,
                math::LookRotation(track->EvaluateAtDistance(distance + 22).position - back + Vector3(0, 2.f, 0)));
            if (monsterModel)
                monsterModel->transform()->SetPositionAndRotation(s.position, math::LookRotation(s.forward));
        };
        place(4.0);
        Step(40);  // the buildings hide their pieces, the themes apply
        // Runs a frame after the world has settled, so the picture shows the camera and the
        // buildings in their current state.
        host.RunFrame(1.0 / 60.0);
        EXPECT_TRUE(host.CaptureScreenshot(std::string(folder) + "/" + shot.name + ".png"));

        // The same street after a grown monster walked through it.
        auto* plough = GameObject::Create("Plough");
        // Tag and layer mark this bare capsule as the player. It has no model; the visible figure
        // is moved separately by the placement helper.
        plough->tag = "Player";
        plough->layer = LayerMask::NameToLayer("Player");
        auto* capsule = plough->AddComponent<CapsuleCollider>();
        capsule->SetRadius(4.f);
        capsule->SetHeight(12.f);
        capsule->SetTrigger(true);
        // Kinematic, so the loop alone decides its path and collisions cannot push it off the
        // track.
        plough->AddComponent<Rigidbody>()->SetKinematic(true);
        DebrisBudget::Get().SetTrackedPoint(plough->transform());
        double d = 0;
        // Moves at 14 units a second in steps of a sixtieth: about 0.23 a frame, so 150 frames
        // cover roughly 35 units of street.
        for (int f = 0; f < 150; ++f, d += 14.0 / 60.0) {
            SplineSample s = track->EvaluateAtDistance(d);
            plough->transform()->SetPositionAndRotation(s.position, math::LookRotation(s.forward));
            // The camera and the figure trail the capsule by 4, so the buildings burst ahead of
            // them. The clamp holds them at the start of the track for the first 18 frames, until
            // the capsule has gone that far.
            place(std::max(0.0, d - 4.0));
            host.RunFrame(1.0 / 60.0);
            // Taken in mid-run, with the capsule about 16.3 units along (70 * 14 / 60), while the
            // last picture follows the end of the walk.
            if (f == 70) {
                EXPECT_TRUE(host.CaptureScreenshot(std::string(folder) + "/" + shot.name + "-smash.png"));
            }
        }
        EXPECT_TRUE(host.CaptureScreenshot(std::string(folder) + "/" + shot.name + "-after.png"));
        // The level index lives in a shared asset that outlasts this world, so it goes back to the
        // first level after each shot.
        AssetRegistry::Get().Find<game::IntScriptableData>("CurrentLevel")->SetValue(0);
    }
}
