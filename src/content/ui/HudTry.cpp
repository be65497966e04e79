// The try-a-super-monster screen: the level's environment playing in a framed window behind
// the offered monster, its name, the video offer and the close cross.
#include "content/ui/EnvironmentClips.h"
#include "content/ui/HudBuild.h"
#include "content/ui/UiArt.h"
#include "content/ui/UiWidgets.h"
#include "game/ui/PopOnEnable.h"
#include "game/ui/PulseScale.h"
#include "game/ui/SpinForever.h"
#include "game/ui/SuperMonsterScreen.h"
#include "game/ui/UIManager.h"
#include "game/ui/VideoPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content::hud {

using namespace ui_widgets;
using engine::Vector2;

// Builds the trial offer as one inactive screen and wires it to its SuperMonsterScreen component.
// That component receives the video player, three environment clips, the monster image and the
// name label to fill, and its methods answer the try and close buttons. Later siblings draw over
// earlier ones, so the order of creation is the order of layers: dimmer, card, window, monster,
// name and buttons. The finished component is stored in both the UI manager and the rig.
void BuildTryScreen(Context& c) {
    constexpr Vector2 kCentre{0.5f, 0.5f};
    engine::RectTransform* screen = Stretch("TryScreen", c.root);
    // Switched off before components are added, so that they do not wake before their references
    // are set.
    screen->gameObject()->SetActive(false);
    auto* offer = screen->gameObject()->AddComponent<game::SuperMonsterScreen>();
    Dimmer(screen->transform(), {0.07f, 0.03f, 0.18f, 0.86f});

    engine::Image* card = Panel("Card", screen->transform(), kCentre, {980, 1400}, {0, 40}, {0.26f, 0.16f, 0.52f, 1});
    card->gameObject()->AddComponent<game::PopOnEnable>()->fromScale = 0.6f;
    // Being 40 units smaller than the card both ways, this darker panel leaves a 20 unit border of
    // the card's colour around it.
    Panel("Rim", card->transform(), kCentre, {940, 1360}, {0, 0}, {0.18f, 0.1f, 0.38f, 1});
    // Anchored to the card's top edge, so the ribbon stays there if the card's height changes.
    engine::Image* ribbon =
        Panel("Ribbon", card->transform(), {0.5f, 1.f}, {820, 150}, {0, -20}, {1.f, 0.36f, 0.42f, 1});
    ribbon->sprite = ui_art::Pill();
    Label("Title", ribbon->transform(), kCentre, {800, 150}, {0, 4}, "超级怪兽试玩", 88, {1.f, 0.95f, 0.6f, 1});

    engine::Image* window = Panel("VideoWindow", card->transform(), kCentre, {880, 590}, {0, 240}, colors::kInk);
    engine::RectTransform* viewport = Stretch("Viewport", window->transform());
    // Insets the viewport by 14 units on each side, which leaves 852 by 562 of the 880 by 590
    // window for the video and shows the rest as a dark frame.
    viewport->SetOffsetMin({14, 14});
    viewport->SetOffsetMax({-14, -14});
    // The mask clips the video to the viewport, so a picture larger than the window cannot spill
    // over the frame.
    viewport->gameObject()->AddComponent<engine::Mask>()->showMaskGraphic = false;
    auto* video = Stretch("Video", viewport->transform())->gameObject()->AddComponent<engine::RawImage>();
    video->raycastTarget = false;
    auto* player = video->gameObject()->AddComponent<game::VideoPlayer>();
    // The player draws into the raw image on its own object.
    player->targetImage = video;
    offer->videoPlayer = player;
    offer->landClip = environment_clips::City();
    offer->waterClip = environment_clips::Shore();
    offer->skyClip = environment_clips::Sky();
    // Gives the player a clip from the start. The offer keeps all three, so it can switch to water
    // or sky.
    player->clip = offer->landClip;

    // Created after the window and larger than it in height, so the monster stands in front of the
    // video and reaches past its frame.
    engine::RectTransform* hero = Rect("Hero", card->transform(), kCentre, {600, 600}, {0, -10});
    engine::Image* rays = Icon("Rays", hero->transform(), ui_art::Rays(), {820, 820});
    rays->color = {1.f, 0.85f, 0.3f, 0.5f};
    // At 20 degrees a second the rays take 18 seconds for a full turn.
    rays->gameObject()->AddComponent<game::SpinForever>()->degreesPerSecond = {0, 0, -20};
    // The sprite is left empty because the monster is not known at build time; the offer gets the
    // image to fill.
    offer->characterImage = Icon("Monster", hero->transform(), nullptr, {540, 540});
    // The pulse sits on the parent, so the monster and its rays swell together.
    hero->gameObject()->AddComponent<game::PulseScale>()->amplitude = 0.03f;

    engine::Image* namePlate =
        Panel("NamePlate", card->transform(), kCentre, {560, 110}, {0, -300}, {0.1f, 0.05f, 0.24f, 0.95f});
    namePlate->sprite = ui_art::Pill();
    offer->characterName =
        Label("Name", namePlate->transform(), kCentre, {560, 110}, {0, 2}, "", 66, colors::kWhite, colors::kWhite, 3.f);
    Label("Pitch", card->transform(), kCentre, {860, 80}, {0, -395}, "本关直接变身最强形态!", 48,
          {0.95f, 0.9f, 1.f, 1});

    ChunkyButton tryIt = Button(ui_names::kTryButton, card->transform(), kCentre, {660, 190}, {0, -540}, "免费试玩",
                                ButtonStyle::Green(), ui_art::Video(), 80);
    tryIt.button->gameObject()->AddComponent<game::PulseScale>()->amplitude = 0.04f;
    tryIt.button->onClick.Add(offer, &game::SuperMonsterScreen::OnClickTry);
    // Anchored to the card's top right corner and shifted 20 units in and 20 up, so the cross
    // overlaps the edge.
    ChunkyButton close = RoundButton(ui_names::kCloseButton, card->transform(), {1.f, 1.f}, 120, {-20, 20},
                                     ui_art::CloseCross(), ButtonStyle::Red());
    close.button->onClick.Add(offer, &game::SuperMonsterScreen::OnClose);
    c.ui->tryScreen = offer;
    c.rig->tryScreen = offer;
}

}  // namespace content::hud
