// The two unlock screens, each with its own stage far below the city: the offered model on the
// "AssetProgression" layer, filmed by the stage's camera into the screen's raw image.
#include "content/ui/HudBuild.h"
#include "content/ui/UiArt.h"
#include "content/ui/UiWidgets.h"
#include "game/audio/ActionComponent.h"
#include "game/ui/ActiveWhileEnabled.h"
#include "game/ui/AssetProgressionScreen.h"
#include "game/ui/PlayBurstAction.h"
#include "game/ui/PopOnEnable.h"
#include "game/ui/PulseScale.h"
#include "game/ui/ScaleInAction.h"
#include "game/ui/SpinForever.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIParticleBurst.h"
#include "game/ui/WeaponUnlockScreen.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Layers.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content::hud {

using namespace ui_widgets;
using engine::Vector2;
using engine::Vector3;

namespace {
// Builds the monster and weapon unlock screens, which show a live 3D model inside the UI.
// MakeStage sets up a model holder and a camera that renders into a texture, and StageImage shows
// that texture on the screen. The screen component receives the holder to put its model under, the
// image, the buttons and the unlock presentation. The camera is off by default and is listed in
// the screen's ActiveWhileEnabled, so it follows the screen's state. Both builders share the
// backdrop, header, confetti and offer buttons.
constexpr float kMonsterStageScale = 0.2f;
constexpr float kWeaponStageScale = 1.f;

// What a screen needs from its stage. The object pointers are plain references into the scene,
// while the texture is shared between the camera that draws it and the image that shows it.
struct Stage {
    engine::GameObject* model = nullptr;  // the model goes under it
    engine::Camera* camera = nullptr;
    std::shared_ptr<engine::RenderTexture> texture;
};

// A stage far below the city; its camera films only the model layer, on a clear background.
// The models are shown at `modelScale` of their size in the city, to fit the camera's frame.
// A turntable (spinning when `spin` is not zero) carries the model's parent; `modelTilt` undoes the
// angle at which the models are held in the monster's hand.
Stage MakeStage(const char* name, Vector3 at, Vector3 cameraAt, Vector3 lookAt, float fov, float modelScale,
                float modelLift, float spin = 0.f, Vector3 modelTilt = Vector3(0)) {
    Stage s;
    auto* root = engine::GameObject::Create(name);
    root->transform()->SetPosition(at);
    auto* turntable = engine::GameObject::Create("Turntable", root->transform());
    // The lift raises the turntable and the model with it, without moving the camera or its
    // target.
    turntable->transform()->SetLocalPosition({0, modelLift, 0});
    if (spin != 0) turntable->AddComponent<game::SpinForever>()->degreesPerSecond = {0, spin, 0};
    s.model = engine::GameObject::Create("Model", turntable->transform());
    // The tilt is applied below the turntable, so a tilted weapon still turns around the upright
    // axis.
    s.model->transform()->SetLocalEulerAngles(modelTilt);
    s.model->transform()->SetLocalScale(Vector3(modelScale));
    auto* camObject = engine::GameObject::Create(std::string(name) + " Camera", root->transform());
    camObject->transform()->SetLocalPosition(cameraAt);
    // LookAt is given a world position, so the stage's own position is added to the local target.
    // For the monster stage the camera stands at (0, -597.2, 2.5) and looks at (0, -598.4, 0).
    camObject->transform()->LookAt(at + lookAt);
    s.camera = camObject->AddComponent<engine::Camera>();
    s.camera->fieldOfView = fov;
    s.camera->depth = -2.f;
    s.camera->clearToSky = false;
    // Zero alpha leaves the texture see-through around the model, so the rays and glow behind the
    // image remain visible.
    s.camera->backgroundColor = {0, 0, 0, 0};
    int layer = engine::LayerMask::NameToLayer(game::AssetProgressionScreen::kModelLayer);
    // A layer index becomes one bit, so layer 8 would give 256. When the layer name is unknown the
    // index is negative and cannot be shifted, so the mask is 0 and the camera films nothing.
    s.camera->cullingMask = layer >= 0 ? (1u << layer) : 0u;
    // The texture is square like the 680 by 680 images that show it, so the model is not
    // stretched.
    s.texture = std::make_shared<engine::RenderTexture>(640, 640);
    s.camera->targetTexture = s.texture;
    camObject->SetActive(false);  // films only while its screen shows
    return s;
}

// Shows a stage's texture on the screen. The image gets a material of its own, so a change to its
// brightness does not affect other UI elements, and it ignores taps.
engine::RawImage* StageImage(engine::Transform* parent, const Stage& stage, Vector2 size, Vector2 at) {
    auto* img = Rect("ModelImage", parent, kCentre, size, at)->gameObject()->AddComponent<engine::RawImage>();
    img->texture = stage.texture;
    img->material = std::make_shared<engine::Material>();
    img->material->shader = "UI";
    img->material->SetFloat("_Brightness", 1.f);
    img->raycastTarget = false;
    return img;
}

// The presentation: the model grows in while confetti bursts.
game::ActionComponent* Presentation(engine::GameObject* host, engine::Transform* reveal, engine::GameObject* confetti) {
    // The actions are components on the host, which is the screen itself. What grows is the
    // transform passed as `reveal`; both screens pass the raw image, so the model on the stage
    // keeps its scale.
    auto* grow = host->AddComponent<game::ScaleInAction>();
    grow->parameters.target = reveal;
    grow->parameters.duration = 0.55f;
    auto* burst = host->AddComponent<game::PlayBurstAction>();
    burst->parameters.effects = confetti;
    burst->parameters.wait = 0.7f;
    auto* both = host->AddComponent<game::ParallelAction>();
    // Running them in parallel starts the burst with the growth. The growth takes 0.55 seconds, a
    // little less than the burst's wait of 0.7.
    both->NestedMonoActions = {grow, burst};
    return both;
}

// The small rect is just the point the pieces fly from, 200 units above the centre. Both builders
// create it after the model image, so the confetti draws in front.
engine::GameObject* Confetti(engine::Transform* parent) {
    engine::RectTransform* rect = Rect("Confetti", parent, kCentre, {10, 10}, {0, 200});
    auto* burst = rect->gameObject()->AddComponent<game::UIParticleBurst>();
    burst->sprite = ui_art::Confetti();
    burst->burstCount = 70;
    burst->speedMin = 700;
    burst->speedMax = 1500;
    burst->lifetime = 1.8f;
    // Speed and gravity have to be tuned together: a piece shot straight up at 1500 climbs about
    // 1500 * 1500 / (2 * 1400) = 804 units before falling, and one at 700 about 175.
    burst->gravity = -1400;
    burst->palette = {
        {1, 0.35f, 0.4f, 1}, {0.3f, 0.85f, 1, 1}, {1, 0.85f, 0.2f, 1}, {0.5f, 1, 0.4f, 1}, {0.75f, 0.5f, 1, 1}};
    return rect->gameObject();
}

// Anchored to the top of the screen, with the pop on the common parent so that title and subtitle
// grow as one.
engine::RectTransform* Header(engine::Transform* parent, const std::string& title, const std::string& subtitle) {
    engine::RectTransform* header = Rect("Header", parent, {0.5f, 1.f}, {1080, 300}, {0, -330});
    Label("Title", header->transform(), kCentre, {1000, 200}, {0, 30}, title, 160, {1.f, 0.86f, 0.22f, 1}, colors::kInk,
          12.f);
    Label("Subtitle", header->transform(), kCentre, {900, 80}, {0, -100}, subtitle, 52, {0.9f, 0.85f, 1.f, 1});
    header->gameObject()->AddComponent<game::PopOnEnable>()->fromScale = 0.3f;
    return header;
}

// Has to be called before the rest of the screen is added, since it draws behind whatever comes
// later. The rays and glow are centred at the same height, 180 units up, so they read as one
// light.
void Backdrop(engine::Transform* parent) {
    Dimmer(parent, {0.07f, 0.03f, 0.18f, 0.88f});
    engine::Image* rays = Icon("Rays", parent, ui_art::Rays(), {1500, 1500}, {0, 180});
    rays->color = {0.65f, 0.5f, 1.f, 0.45f};
    rays->gameObject()->AddComponent<game::SpinForever>()->degreesPerSecond = {0, 0, -14};
    Icon("Glow", parent, ui_art::SoftGlow(), {900, 900}, {0, 180})->color = {1.f, 0.85f, 0.45f, 0.45f};
}

// The rewarded "take it" button and the plain refusal under it, wired to the screen. They sit
// above the native ad that the win screen opened under this screen.
ChunkyButton OfferButtons(game::UnlockScreen* unlock, engine::Transform* getItParent, engine::Transform* loseItParent,
                          Vector2 getItAt, const std::string& loseCaption) {
    // The two buttons take separate parents, which lets the weapon screen fade or pulse the offer
    // as a group and leave the refusal out of it. The monster screen passes one parent for both.
    ChunkyButton getIt = Button(ui_names::kGetItButton, getItParent, kCentre, {640, 170}, getItAt, "免费领取",
                                ButtonStyle::Green(), ui_art::Video(), 80);
    getIt.button->onClick.Add(unlock, &game::UnlockScreen::OnGetItRewarded);
    unlock->rvGetItButton = getIt.button;
    engine::Text* loseLabel = Label(ui_names::kLoseItButton, loseItParent, kCentre, {420, 80}, {0, -395}, loseCaption,
                                    48, {0.85f, 0.85f, 0.95f, 1}, colors::kInk, 3.f);
    // The refusal is bare text with no background, so the text itself must accept taps for the
    // button added to it to work.
    loseLabel->raycastTarget = true;
    auto* loseIt = loseLabel->gameObject()->AddComponent<engine::Button>();
    loseIt->onClick.Add(unlock, &game::UnlockScreen::OnLoseIt);
    unlock->loseItButton = loseIt;
    // Returned so that the caller can add its own motion. The monster screen pulses this button,
    // while the weapon screen pulses the group around it.
    return getIt;
}
}  // namespace

// Assembles the monster screen around a stage without spin or tilt. The stage comes first because
// the screen's image, model root and camera references are taken from it.
void BuildAssetProgressionScreen(Context& c) {
    Stage stage =
        MakeStage("Monster Stage", {0, -600, 0}, {0, 2.8f, 2.5f}, {0, 1.6f, 0}, 40.f, kMonsterStageScale, 0.95f);
    c.rig->monsterStageCamera = stage.camera;
    engine::RectTransform* screen = Stretch("AssetProgressionScreen", c.root);
    screen->gameObject()->SetActive(false);
    // The roar's source wakes before the screen, which may play it as it shows.
    screen->gameObject()->AddComponent<engine::AudioSource>();
    auto* unlock = screen->gameObject()->AddComponent<game::AssetProgressionScreen>();
    // Ties the stage camera to the screen, so the model is not rendered while the screen is
    // hidden.
    screen->gameObject()->AddComponent<game::ActiveWhileEnabled>()->objects = {stage.camera->gameObject()};
    Backdrop(screen->transform());
    Header(screen->transform(), "新怪兽!", "进度已满，立即领取");

    engine::RectTransform* block = Rect("ModelBlock", screen->transform(), kCentre, {900, 1000}, {0, 100});
    unlock->assetImage = StageImage(block->transform(), stage, {680, 680}, {0, 60});
    engine::Image* namePlate =
        Panel("NamePlate", block->transform(), kCentre, {560, 110}, {0, -215}, {0.1f, 0.05f, 0.24f, 0.9f});
    namePlate->sprite = ui_art::Pill();
    unlock->assetModelName =
        Label("Name", namePlate->transform(), kCentre, {560, 110}, {0, 2}, "", 70, colors::kWhite, colors::kWhite, 3.f);
    // The block holds both the image and the name plate, so the screen can show or hide them
    // together.
    unlock->assetModelBlock = block->gameObject();
    unlock->assetModelRoot = stage.model;
    unlock->assetModelCamera = stage.camera->transform();

    engine::RectTransform* buttons = Stretch("Buttons", screen->transform());
    unlock->buttonsGroup = buttons->gameObject();
    ChunkyButton getIt = OfferButtons(unlock, buttons->transform(), buttons->transform(), {0, -290}, "放弃它");
    getIt.button->gameObject()->AddComponent<game::PulseScale>()->amplitude = 0.04f;

    engine::GameObject* confetti = Confetti(screen->transform());
    // Needs the model image and the confetti to exist already, as it stores references to both.
    unlock->onUnlockedActions = Presentation(screen->gameObject(), unlock->assetImage->transform(), confetti);
    AddTapLockout(c, screen->transform());
    c.ui->assetProgressionScreen = unlock;
    c.rig->assetProgressionScreen = unlock;
}

// Assembles the weapon screen. Its stage stands 60 units to the side of the monster stage: both
// cameras film the same layer, so distance is what keeps one model out of the other's picture. The
// turntable spins at 70 degrees a second, a full turn in about 5 seconds.
void BuildWeaponUnlockScreen(Context& c) {
    Stage stage = MakeStage("Weapon Stage", {60, -600, 0}, {0, 1.3f, 4.3f}, {0, 1.25f, 0}, 38.f, kWeaponStageScale, 0.f,
                            70.f, {-60, 0, 0});
    c.rig->weaponStageCamera = stage.camera;
    engine::RectTransform* screen = Stretch("WeaponUnlockScreen", c.root);
    screen->gameObject()->SetActive(false);
    auto* unlock = screen->gameObject()->AddComponent<game::WeaponUnlockScreen>();
    screen->gameObject()->AddComponent<game::ActiveWhileEnabled>()->objects = {stage.camera->gameObject()};
    Backdrop(screen->transform());
    Header(screen->transform(), "新武器!", "用它赢下了这一关");

    unlock->weaponImage = StageImage(screen->transform(), stage, {680, 680}, {0, 150});
    unlock->modelRoot = stage.model;

    // The group carries the offset of -290 and its button sits at zero inside it, so the offer
    // lands at the same height as on the monster screen.
    engine::RectTransform* group = Rect("GetItGroup", screen->transform(), kCentre, {700, 180}, {0, -290});
    // The canvas group covers the offer button but not the refusal, whose parent is the screen, so
    // the screen can treat the offer's visibility separately.
    unlock->rvGetInGroup = group->gameObject()->AddComponent<engine::CanvasGroup>();
    group->gameObject()->AddComponent<game::PulseScale>()->amplitude = 0.04f;
    OfferButtons(unlock, group->transform(), screen->transform(), {0, 0}, "不要了");

    engine::GameObject* confetti = Confetti(screen->transform());
    unlock->onUnlockedActions = Presentation(screen->gameObject(), unlock->weaponImage->transform(), confetti);
    AddTapLockout(c, screen->transform());
    c.ui->weaponUnlockScreen = unlock;
    c.rig->weaponUnlockScreen = unlock;
}

}  // namespace content::hud
