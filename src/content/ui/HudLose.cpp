// The lose screen: the fallen monster, the gems kept, the revive offer and the give-up button.
#include "content/ui/HudBuild.h"
#include "content/ui/UiArt.h"
#include "content/ui/UiWidgets.h"
#include "game/ui/LoseScreen.h"
#include "game/ui/PopOnEnable.h"
#include "game/ui/PulseScale.h"
#include "game/ui/SpinForever.h"
#include "game/ui/UIManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content::hud {

using namespace ui_widgets;
using engine::Vector2;

// Builds the lose screen as one inactive tree around a game::LoseScreen component, filling the
// component's fields as each widget is made. The screen is switched off before the component is
// added and nothing here switches it on: the object goes to c.ui and the component to c.rig for
// that. Button taps and data assets meet in the component, which holds the revive and try-again
// buttons together with the events and values that belong to them.
void BuildLoseScreen(Context& c) {
    constexpr Vector2 kCentre{0.5f, 0.5f};
    engine::RectTransform* screen = Stretch("LoseScreen", c.root);
    screen->gameObject()->SetActive(false);
    auto* lose = screen->gameObject()->AddComponent<game::LoseScreen>();
    Dimmer(screen->transform(), {0.16f, 0.03f, 0.1f, 0.86f});

    engine::RectTransform* title = Rect("Title", screen->transform(), {0.5f, 1.f}, {1000, 260}, {0, -360});
    Label("Text", title->transform(), kCentre, {1000, 200}, {0, 0}, "挑战失败", 170, {1.f, 0.4f, 0.4f, 1}, colors::kInk,
          12.f);
    title->gameObject()->AddComponent<game::PopOnEnable>()->fromScale = 0.3f;

    engine::RectTransform* portrait = Rect("Portrait", screen->transform(), kCentre, {620, 620}, {0, 300});
    // At 900 units the rays reach 140 past each side of the 620 portrait. They are added first so
    // that the monster and the skull are drawn over them.
    engine::Image* glow = Icon("Glow", portrait->transform(), ui_art::Rays(), {900, 900});
    glow->color = {1.f, 0.45f, 0.45f, 0.25f};
    glow->gameObject()->AddComponent<game::SpinForever>()->degreesPerSecond = {0, 0, 10};
    // The image starts without a sprite and is handed to the component, which has to supply the
    // picture. The tint and the tilt set here belong to the image, so they hold for whichever
    // sprite it gets.
    engine::Image* monster = Icon("Monster", portrait->transform(), nullptr, {560, 560});
    monster->color = {0.85f, 0.8f, 0.9f, 1};
    monster->transform()->SetLocalEulerAngles({0, 0, 8});
    lose->characterThirdEvolutionImage = monster;
    Icon("Skull", portrait->transform(), ui_art::Skull(), {150, 150}, {220, -200})
        ->transform()
        ->SetLocalEulerAngles({0, 0, -12});

    engine::Image* kept =
        Panel("Kept", screen->transform(), kCentre, {560, 120}, {0, -40}, {0.1f, 0.05f, 0.24f, 0.85f});
    kept->sprite = ui_art::Pill();
    Label("Caption", kept->transform(), kCentre, {300, 100}, {-100, 2}, "本局收集", 44, {0.85f, 0.8f, 1.f, 1});
    Icon("Gem", kept->transform(), ui_art::Gem(), {90, 90}, {70, 4});
    engine::Text* amount =
        Label("Amount", kept->transform(), kCentre, {160, 100}, {180, 2}, "{0}", 58, {1.f, 0.95f, 0.5f, 1});
    // The asset's value replaces {0}, so 12 gems read as "12". The component's collectedCurrency
    // takes the same asset by name.
    BindInt(amount, "CollectedGems");

    // Counted from the middle, the button covers -310 to -120, between the gem pill that ends at
    // -100 and the try-again button that starts at -315. A taller button needs its neighbours
    // moved.
    ChunkyButton revive = Button(ui_names::kReviveButton, screen->transform(), kCentre, {660, 190}, {0, -215},
                                 "原地复活", ButtonStyle::Green(), ui_art::Video(), 80);
    revive.button->onClick.Add(lose, &game::LoseScreen::OnRvRevivePlayer);
    revive.button->gameObject()->AddComponent<game::PulseScale>()->amplitude = 0.04f;
    lose->rvRevive = revive.button;
    // The bubble rides on the revive button, so it goes whenever the offer goes.
    engine::Image* bubble =
        Panel("ReviveBubble", revive.button->transform(), {1.f, 1.f}, {330, 96}, {-40, 40}, {1.f, 0.95f, 0.5f, 1});
    bubble->sprite = ui_art::Pill();
    bubble->transform()->SetLocalEulerAngles({0, 0, 8});
    Label("Text", bubble->transform(), kCentre, {330, 96}, {0, 2}, "满血复活!", 46, {0.75f, 0.2f, 0.1f, 1},
          colors::kWhite, 3.f);
    lose->reviveBubble = bubble->gameObject();

    // The caption is read from the component, so this must follow its creation. The caption's text
    // object goes back to the component, which can then change the wording later.
    ChunkyButton tryAgain = Button(ui_names::kTryAgainButton, screen->transform(), kCentre, {520, 140}, {0, -385},
                                   lose->tryAgainText, ButtonStyle::Blue(), nullptr, 62);
    lose->tryAgainButton = tryAgain.button;
    lose->tryAgainButtonText = tryAgain.caption;

    lose->collectedCurrency = c.Data<game::IntScriptableData>("CollectedGems");
    lose->onClickedOnTryAgain = c.Data<game::ScriptableEvent<>>("OnClickedOnTryAgain");
    lose->playerRevived = c.Data<game::BoolScriptableData>("PlayerRevived");
    lose->onRvRevivePlayerRewarded = c.Data<game::ScriptableEvent<>>("OnRvRevivePlayerRewarded");
    // Keep this after the last widget: anything added to the screen later would lie over the
    // shield and take taps while it is up.
    AddTapLockout(c, screen->transform());
    c.ui->loseScreen = screen->gameObject();
    c.rig->loseScreen = lose;
}

}  // namespace content::hud
