// The capture cameras for promotional footage: five virtual cameras on the monster's camera
// target (each switched on by its capture event), the menu camera of the title screen and the
// switcher that the debug sheet's camera actions drive. Placements are authored in
// assets/player/capture_cameras.json.
#include "content/player/PlayerContent.h"

#include "game/debug/MultiplyTrackingOffsetByScale.h"
#include "game/debug/UACameras.h"
#include "game/foundation/DataListeners.h"
#include "game/level/GameManager.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/AssetLoadContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/spline/SplineFollower.h"

namespace content {
namespace {
using engine::AssetLoadContext;
using engine::Vector3;

// One camera placement as read from the asset. The initial values double as defaults for keys the
// asset leaves out, and event stays unset for the menu camera.
struct CaptureShot {
    std::string name, event;
    Vector3 followOffset{0, 7, -13}, aimOffset{0, 3, 6}, damping{0.5f, 0.5f, 0.5f};
    float fieldOfView = 55.f;
    bool scaleWithMonster = false;  // the offset widens as the monster grows
};

// The parsed asset: the event-driven shots in file order, plus the menu shot kept apart because it
// has no event.
class CaptureCameraTuning : public engine::Asset {
public:
    const char* TypeName() const override { return "CaptureCameraTuning"; }
    std::vector<CaptureShot> cameras;
    CaptureShot menuCamera;
};

CaptureShot ReadShot(const nlohmann::json& j, const AssetLoadContext& parent, bool needsEvent) {
    // A nested context makes the lookups below read this one entry, while the parent's file and
    // asset name are passed along for error messages.
    AssetLoadContext c(engine::AssetRegistry::Get(), j, parent.file(), parent.name());
    CaptureShot s;
    s.name = c.Get<std::string>("name");
    if (needsEvent) {
        s.event = c.Get<std::string>("event");
        // The check runs while the asset is loading, so the event has to be known to the registry
        // by then.
        if (!engine::AssetRegistry::Get().Contains(s.event))
            c.Fail("event", "an existing event, but '" + s.event + "' does not exist");
    }
    // The current value is passed as the default, so an omitted key keeps what the struct started
    // with: without "fieldOfView", for example, the shot stays at 55 degrees.
    s.followOffset = c.Get<Vector3>("followOffset", s.followOffset);
    s.aimOffset = c.Get<Vector3>("aimOffset", s.aimOffset);
    s.damping = c.Get<Vector3>("damping", s.damping);
    s.fieldOfView = c.Get<float>("fieldOfView", s.fieldOfView);
    s.scaleWithMonster = c.Get<bool>("scaleWithMonster", false);
    return s;
}

// Stands relative to the track's camera target (steady along the curve) and aims at the monster.
engine::VirtualCamera* MakeShot(const CaptureShot& shot, engine::Transform* target, engine::Transform* monster) {
    auto* g = engine::GameObject::Create(shot.name);
    // Shots are built switched off and stay so until something enables them; here that is the
    // listener's call to EnableCamera.
    g->SetActive(false);
    auto* cam = g->AddComponent<engine::VirtualCamera>();
    cam->fieldOfView = shot.fieldOfView;
    cam->body.followOffset = shot.followOffset;
    cam->body.damping = shot.damping;
    cam->aim.trackedObjectOffset = shot.aimOffset;
    cam->Follow = target;
    cam->LookAt = monster;
    if (shot.scaleWithMonster) g->AddComponent<game::MultiplyTrackingOffsetByScale>()->cam = cam;
    return cam;
}
}  // namespace

void RegisterCaptureCameraTuning() {
    engine::AssetRegistry::Get().RegisterType("CaptureCameraTuning", [](const AssetLoadContext& c) {
        auto t = std::make_unique<CaptureCameraTuning>();
        const auto& list = c.Field("cameras");
        // An empty list is refused like a wrong type, so a tuning asset has to define at least one
        // capture shot.
        if (!list.is_array() || list.empty()) c.Fail("cameras", "a list of capture cameras");
        for (const auto& j : list) t->cameras.push_back(ReadShot(j, c, true));
        // The menu camera is read with the event check off, since no listener is made for it.
        t->menuCamera = ReadShot(c.Field("menuCamera"), c, false);
        return t;
    });
}

// Needs both the tuning asset and the player's camera target. If either is absent it logs and
// returns before creating any object, so there is no half-built switcher.
void BuildCaptureCameras(const PlayerRig& player) {
    auto* tuning = engine::AssetRegistry::Get().TryFind<CaptureCameraTuning>("CaptureCameras");
    if (!tuning || !player.characterCamTargetSF) {
        engine::Debug::LogError("The capture cameras \"CaptureCameras\" are missing; filming has no capture cameras");
        return;
    }
    engine::Transform* target = player.characterCamTargetSF->transform();
    // Without a player root the shots aim at the camera target itself, so LookAt still gets a
    // transform.
    engine::Transform* monster = player.root ? player.root->transform() : target;
    auto* holder = engine::GameObject::Create("UACameras");
    // Inactive until the end, so the switcher and the listeners wake with their lists, events and
    // callbacks in place.
    holder->SetActive(false);
    auto* switcher = holder->AddComponent<game::UACameras>();
    switcher->menuCamera = MakeShot(tuning->menuCamera, target, monster)->gameObject();
    for (const CaptureShot& shot : tuning->cameras) {
        engine::GameObject* camera = MakeShot(shot, target, monster)->gameObject();
        switcher->cameras.push_back(camera);
        auto* event = engine::AssetRegistry::Get().TryFind<game::ScriptableEvent<>>(shot.event);
        // Pushed in step with cameras, even when the lookup gave null, so the same index in both
        // lists belongs to the same shot.
        switcher->cameraEvents.push_back(event);
        auto* listener = holder->AddComponent<game::ScriptableEventListener>();
        listener->m_event = event;
        // The callback outlives this function, so it captures Refs by value and tests them before
        // use; either object may be gone when the event fires.
        engine::Ref<game::UACameras> cameras = switcher;
        engine::Ref<engine::GameObject> chosen = camera;
        listener->OnInvoked.AddListener([cameras, chosen] {
            if (cameras && chosen) cameras->EnableCamera(chosen.get());
        });
    }
    holder->SetActive(true);
}

// Call this after BuildCaptureCameras, which creates the switcher that Instance returns. If either
// the game manager or the switcher is absent, nothing is connected.
void WireCaptureCamerasToRun(game::GameManager* gm) {
    game::UACameras* cameras = game::UACameras::Instance();
    if (gm && cameras) gm->onStartGame.Add(cameras, &game::UACameras::OnGameStart);
}

}  // namespace content
