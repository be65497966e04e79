// The cameras: the real camera with its brain and ears, the virtual cameras of the run, the
// fight, the win and the final punch, the unlock screens' stage camera, and the manager that
// applies the stored framing overrides.
#include "content/Layers.h"
#include "content/player/PlayerAssets.h"
#include "content/player/PlayerContent.h"
#include "game/player/CameraManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"

namespace content {

using engine::GameObject;
using engine::VirtualCamera;

// Looks the asset up on every call and logs on every call while it is missing. The fallback is a
// static object, so the returned reference stays valid after the function ends.
const PlayerTuning& Tuning() {
    static PlayerTuning defaults;
    auto* t = engine::AssetRegistry::Get().TryFind<PlayerTuning>("PlayerTuning");
    if (!t) engine::Debug::LogError("The player tuning \"PlayerTuning\" is missing; using defaults");
    return t ? *t : defaults;
}

namespace {
// The object is switched off before the component is added, so a camera that should start inactive
// is never live, even briefly.
VirtualCamera* MakeVirtualCamera(const char* name, float fov, bool active) {
    auto* g = GameObject::Create(name);
    g->SetActive(active);
    auto* cam = g->AddComponent<VirtualCamera>();
    cam->fieldOfView = fov;
    return cam;
}
}  // namespace

// Sets lenses, offsets and damping, and hands the cameras out through the rig. No Follow or LookAt
// target is assigned here.
CameraRig BuildCameras() {
    const PlayerTuning& t = Tuning();
    CameraRig rig;
    auto* main = GameObject::Create("Main Camera");
    main->tag = "MainCamera";
    auto* camera = main->AddComponent<engine::Camera>();
    camera->fieldOfView = t.runCameraFieldOfView;
    camera->farClipPlane = 800.f;
    // A negative result means the layer is unknown, and both uses test for that because shifting
    // by a negative count is undefined. A known layer is removed from the main camera's mask and
    // becomes the stage camera's only one: layer 8, for example, gives the bit 1u << 8 = 256. An
    // unknown layer leaves the main mask untouched and the stage camera's mask at 0, so the latter
    // draws nothing.
    const int assetLayer = engine::LayerMask::NameToLayer("AssetProgression");
    if (assetLayer >= 0) camera->cullingMask &= ~(1u << assetLayer);
    auto* brain = main->AddComponent<engine::CameraBrain>();
    brain->defaultBlend.time = t.blendSeconds;
    main->AddComponent<engine::AudioListener>();
    rig.mainCamera = camera;
    rig.brain = brain;

    // The only virtual camera that starts active, so the brain has a single candidate until
    // another one is switched on.
    VirtualCamera* run = MakeVirtualCamera("Run Camera", t.runCameraFieldOfView, true);
    run->body.followOffset = t.runCameraFollowOffset;
    run->body.damping = t.runCameraDamping;
    run->aim.trackedObjectOffset = t.runCameraAimOffset;
    rig.runCamera = run;

    VirtualCamera* fight = MakeVirtualCamera("Fight Camera", t.fightCameraFieldOfView, false);
    fight->body.enabled = false;  // placed by its transform (in the enemy's frame)
    fight->aim.enabled = false;
    fight->noise.profile.positionAmplitude = {0.06f, 0.06f, 0.03f};
    rig.fightCamera = fight;

    VirtualCamera* win = MakeVirtualCamera("Victory Pose Camera", t.runCameraFieldOfView, false);
    win->body.enabled = false;  // placed by its transform (in the monster's frame)
    // Aiming stays enabled although the body is off: this camera keeps its transform's position
    // but can still turn towards a target.
    win->aim.trackedObjectOffset = t.winCameraAimOffset;
    rig.winCamera = win;
    rig.victoryPoseCam = win->gameObject();

    VirtualCamera* punch = MakeVirtualCamera("Enemy Punched Camera", t.runCameraFieldOfView, false);
    punch->body.bindingMode = engine::BindingMode::WorldSpace;  // the thrown enemy tumbles; the shot does not
    punch->body.followOffset = t.endPunchCameraOffset;
    punch->body.damping = {0.2f, 0.3f, 0.2f};
    rig.endPunchCamera = punch;
    rig.enemyPunchedCamera = punch->gameObject();

    // The unlock screens' stage, far below the city, filmed into a texture.
    auto* stage = GameObject::Create("AssetProgression Stage");
    stage->transform()->SetPosition({0, -300, 0});
    auto* stageCamObject = GameObject::Create("AssetProgression Camera", stage->transform());
    stageCamObject->transform()->SetLocalPosition({0, 2.8f, 2.5f});
    // LookAt takes a world position, so the stage's own position is added. The camera stands at
    // (0, -297.2, 2.5) and looks at (0, -298.4, 0), which is 1.2 down over 2.5 forward, a tilt of
    // about 26 degrees.
    stageCamObject->transform()->LookAt(stage->transform()->position() + engine::Vector3(0, 1.6f, 0));
    auto* stageCamera = stageCamObject->AddComponent<engine::Camera>();
    stageCamera->fieldOfView = 40.f;
    stageCamera->depth = -1.f;
    stageCamera->clearToSky = false;
    // Zero alpha keeps the texture transparent wherever nothing is drawn, so the filmed object can
    // be laid over a screen.
    stageCamera->backgroundColor = {0, 0, 0, 0};
    stageCamera->cullingMask = assetLayer >= 0 ? (1u << assetLayer) : 0u;
    // The rig and the stage camera refer to the same texture, so whoever displays the rig's
    // texture sees what this camera films.
    rig.assetProgressionTexture = std::make_shared<engine::RenderTexture>(512, 512);
    stageCamera->targetTexture = rig.assetProgressionTexture;
    rig.assetProgressionStage = stage->transform();
    rig.assetProgressionCamera = stageCamera;

    auto* managerObject = GameObject::Create("CameraManager");
    // Kept inactive while the three camera fields are filled, so the manager does not wake before
    // it can reach them. Activating it earlier would let its start-up code run with the fields
    // unset.
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<game::CameraManager>();
    manager->vcam = run;
    manager->fightCam = fight;
    manager->winCam = win;
    managerObject->SetActive(true);
    rig.cameraManager = manager;
    return rig;
}

}  // namespace content
