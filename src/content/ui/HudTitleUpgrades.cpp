// The title's idle-upgrade panel: a row of upgrade cards above the banner strip (one per
// available upgrade, from the card template), and the introduction that points at the free
// damage card on the second level.
#include "content/ui/HudBuild.h"
#include "content/ui/TitleArt.h"
#include "content/ui/UiArt.h"
#include "content/ui/UiWidgets.h"
#include "game/meta/IncrementalDataEvent.h"
#include "game/meta/IncrementalDataInt.h"
#include "game/meta/IncrementalParams.h"
#include "game/ui/PulseScale.h"
#include "game/ui/UIIdleUpgradesIntroduction.h"
#include "game/ui/UIIncrementalButton.h"
#include "game/ui/UIIncrementalPanel.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content::hud {

using namespace ui_widgets;
using engine::Vector2;

namespace {
// Builds the row of upgrade cards and the hand that introduces them. BuildUpgradeCard is
// registered as a template factory; BuildIdleUpgradePanel fetches that template and gives it to
// the panel component together with the upgrade parameters and the row to fill. The introduction
// then receives the panel and the damage upgrade, so it is built after the panel. Shared data is
// looked up by name in the asset registry, so those assets have to be registered before this code
// runs.
constexpr Vector2 kCardSize{320, 330};

// Shortens the registry lookup by name. The type argument has to suit the field that receives the
// result, as with IntScriptableData for the money.
template <class T>
T* Find(const char* name) {
    return engine::AssetRegistry::Get().TryFind<T>(name);
}

// One upgrade card: name, icon, value and next increase, and the three price faces.
engine::GameObject* BuildUpgradeCard() {
    // The card has no parent because it is a template, not a part of the title itself.
    engine::RectTransform* card = Rect("UpgradeCard", nullptr, kCentre, kCardSize);
    engine::Image* back = card->gameObject()->AddComponent<engine::Image>();
    back->sprite = ui_art::RoundedPanel();
    // Slicing stretches the middle of the rounded sprite and keeps its corners in shape at the
    // card's 320 by 330.
    back->type = engine::Image::Type::Sliced;
    back->color = {0.16f, 0.1f, 0.36f, 0.92f};
    // The background catches the taps and is also the button's target graphic, so the whole card
    // works as one button and the price faces below are display.
    back->raycastTarget = true;
    auto* button = card->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = back;
    button->pressScale = 0.95f;
    auto* ui = card->gameObject()->AddComponent<game::UIIncrementalButton>();
    ui->button = button;
    // Name, icon, value and next increase are left empty here. The card component receives the
    // objects, so one template can serve different upgrades.
    ui->incrementalName = Label("Name", card->transform(), kCentre, {300, 60}, {0, 130}, "", 44);
    ui->incrementalIcon = Icon("Icon", card->transform(), nullptr, {110, 110}, {0, 55});
    ui->incrementalValue =
        Label("Value", card->transform(), kCentre, {300, 56}, {0, -22}, "", 46, {1.f, 0.95f, 0.6f, 1});
    ui->incrementalNextIncrease =
        Label("Next", card->transform(), kCentre, {300, 44}, {0, -66}, "", 36, colors::kGreen);

    // The three price faces share one place and size, 280 by 84 at -122, and would cover each
    // other if shown together. Each is handed to the card component as a separate object that it
    // can switch on or off.
    engine::Image* gems =
        Panel("GemsPanel", card->transform(), kCentre, {280, 84}, {0, -122}, {0.33f, 0.86f, 0.36f, 1});
    gems->sprite = ui_art::Pill();
    Icon("Gem", gems->transform(), ui_art::Gem(), {66, 66}, {-90, 2});
    ui->incrementalPrice = Label("Price", gems->transform(), kCentre, {190, 84}, {30, 2}, "0", 46);
    ui->gemsPanel = gems->gameObject();

    engine::Image* video =
        Panel("VideoPanel", card->transform(), kCentre, {280, 84}, {0, -122}, {0.62f, 0.42f, 1.f, 1});
    video->sprite = ui_art::Pill();
    Icon("Video", video->transform(), ui_art::Video(), {66, 66}, {-90, 2});
    Label("Caption", video->transform(), kCentre, {190, 84}, {30, 2}, "免费", 44);
    ui->freeRvPanel = video->gameObject();

    engine::Image* free = Panel("FreePanel", card->transform(), kCentre, {280, 84}, {0, -122}, {1.f, 0.79f, 0.2f, 1});
    free->sprite = ui_art::Pill();
    Label("Caption", free->transform(), kCentre, {280, 84}, {0, 2}, "免费升级!", 44);
    ui->freeUpgradePanel = free->gameObject();

    // The factory is called without arguments, so there is no context to ask and the data comes
    // straight from the registry.
    ui->money = Find<game::IntScriptableData>("Total Money");
    ui->onIncrementalBought = Find<game::IncrementalDataEvent>("OnIncrementalBought");
    ui->onIncrementalUpgradedWithRv = Find<game::IncrementalDataEvent>("OnIncrementalUpgradedWithRv");
    return card->gameObject();
}
}  // namespace

// Lays out the panel and its introduction under the given parent and leaves the panel component in
// the rig for other code to reach. The icons and the card template are registered first, because
// the panel is given its template further down.
void BuildIdleUpgradePanel(Context& c, engine::Transform* title) {
    // Built under the inactive title extras: they wake once the level is ready (BuildTitleMeta).
    title_art::RegisterUpgradeIcons();
    // Registers the factory once, so building the title again reuses the template that is already
    // there.
    if (!engine::Templates::Has(ui_names::kUpgradeCardTemplate))
        engine::Templates::Register(ui_names::kUpgradeCardTemplate, BuildUpgradeCard);

    // Above the banner strip, below the tap hint.
    engine::RectTransform* area = Rect(ui_names::kUpgradePanel, title, kBottom, {1040, kCardSize.y}, {0, 350});
    auto* row = area->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    // With cards 320 wide, three of them take 3 * 320 + 2 * 24 = 1008 of the row's 1040 units, so
    // a fourth would not fit at this size.
    row->spacing = 24;
    auto* panel = area->gameObject()->AddComponent<game::UIIncrementalPanel>();
    panel->incrementalParams = Find<game::IncrementalParams>("IdleUpgrades");
    panel->buttonTemplate = engine::Templates::Get(ui_names::kUpgradeCardTemplate);
    // The root is the object with the layout group, so cards placed under it are lined up in the
    // row.
    panel->root = area->transform();
    c.rig->upgradePanel = panel;

    // The introduction: a hand on the free damage card (whose face says it is free).
    engine::RectTransform* intro = Rect("UpgradeIntroduction", title, kBottom, {200, 200}, {0, 470});
    engine::Image* hand = Icon("Hand", intro->transform(), ui_art::Hand(), {120, 150}, {40, -20});
    // The pulse is on the hand, while the introduction holds the parent as its pointer. Moving the
    // pointer and scaling the hand therefore do not disturb each other.
    hand->gameObject()->AddComponent<game::PulseScale>()->amplitude = 0.12f;
    auto* introduction = intro->gameObject()->AddComponent<game::UIIdleUpgradesIntroduction>();
    introduction->panel = panel;
    // Names the upgrade whose card the hand is meant for. It has to be the same asset that the
    // upgrade parameters use for damage.
    introduction->damageUpgrade = Find<game::IncrementalDataInt>("playerDamage");
    introduction->currentLevel = Find<game::IntScriptableData>("CurrentLevel");
    introduction->introductionShowing = Find<game::BoolScriptableData>("IdleUpgradesIntroductionShowing");
    introduction->pointer = intro->transform();
}

}  // namespace content::hud
