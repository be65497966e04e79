// The gallery's tab, page and item templates, at the 1080 x 1920 reference.
#include "content/ui/GalleryTemplates.h"

#include "content/ui/UiArt.h"
#include "content/ui/UiWidgets.h"
#include "content/ui/WeaponArt.h"
#include "game/foundation/ScriptableData.h"
#include "game/ui/PulseScale.h"
#include "game/ui/UIGalleryButton.h"
#include "game/ui/UIGalleryCategoryTab.h"
#include "game/ui/UIGalleryPage.h"
#include "game/ui/UIGalleryWeaponStats.h"
#include "platform/core/Assets.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace content::gallery {

using namespace ui_widgets;
using engine::Vector2;

namespace {
// Sets the card, the state panels' width and the page's grid cells together. Three cells and two
// gaps of 18 take 906 of the page's 940 units, so a wider card soon overflows the row.
constexpr Vector2 kItemSize{290, 300};

// Makes a template's top object without a parent or a position; those belong to the copies.
engine::GameObject* Root(const char* name, Vector2 size) {
    auto* root = engine::GameObject::Create(name);
    auto* rect = root->AddComponent<engine::RectTransform>();
    rect->sizeDelta = size;
    return root;
}

engine::GameObject* BuildTab() {
    engine::GameObject* root = Root("GalleryTab", {236, 112});
    auto* tab = root->AddComponent<game::UIGalleryCategoryTab>();
    engine::Image* back = Panel("Back", root->transform(), kCentre, {236, 112}, {0, 0}, {0.16f, 0.1f, 0.34f, 1}, true);
    // The tab and the toggle are both given this one image, so whoever replaces it has to change
    // both references. The label is created after both panels and so lies over them.
    engine::Image* on = Panel("IsOn", root->transform(), kCentre, {236, 112}, {0, 0}, colors::kWhite);
    tab->isOnImage = on;
    tab->label =
        Label("Label", root->transform(), kCentre, {236, 112}, {0, 2}, "", 52, colors::kWhite, colors::kInk, 4.f);
    auto* toggle = root->AddComponent<engine::Toggle>();
    toggle->targetGraphic = back;
    toggle->graphic = on;
    tab->toggle = toggle;
    return root;
}

// A state panel along the item's bottom edge: an optional icon and a caption.
engine::GameObject* StatePanel(engine::Transform* parent, const char* name, Color back,
                               const std::shared_ptr<engine::Sprite>& icon, const std::string& caption,
                               engine::Text** captionOut = nullptr) {
    // Every state panel takes the same spot on the card, so only one should be active at a time.
    engine::Image* panel = Panel(name, parent, kBottom, {kItemSize.x - 24, 70}, {0, 50}, back);
    panel->sprite = ui_art::Pill();
    // With an icon the caption moves 26 units right to make room for the 58-wide picture centred
    // at -78; without one it stays centred.
    float shift = icon ? 26.f : 0.f;
    if (icon) Icon("Icon", panel->transform(), icon, {58, 58}, {-78, 2});
    engine::Text* text = Label("Caption", panel->transform(), kCentre, {kItemSize.x - 60, 70}, {shift, 2}, caption, 40);
    // Only the panels whose text varies per item, the video count and the two prices, ask for
    // their caption back.
    if (captionOut) *captionOut = text;
    // All panels start hidden, so a new card shows no state until one of them is switched on.
    panel->gameObject()->SetActive(false);
    return panel->gameObject();
}

engine::GameObject* BuildItem() {
    engine::GameObject* root = Root("GalleryItem", kItemSize);
    auto* item = root->AddComponent<game::UIGalleryButton>();
    auto* base = root->AddComponent<engine::Image>();
    base->sprite = ui_art::RoundedPanel();
    base->type = engine::Image::Type::Sliced;
    base->color = {0.93f, 0.9f, 1.f, 1};
    // The roulette's highlight: the whole card lights up gold.
    engine::Image* glow =
        Panel("Highlight", root->transform(), kCentre, kItemSize + Vector2(16), {0, 0}, {1.f, 0.92f, 0.25f, 1});
    // Added before the plate, the portrait and the panels, so the gold covers the card's own
    // background while those stay visible on top.
    glow->gameObject()->SetActive(false);
    item->highlight = glow->gameObject();
    Icon("Plate", root->transform(), ui_art::SoftGlow(), {240, 240}, {0, 40})->color = {1, 1, 1, 0.6f};
    // The portrait has no sprite in the template; it differs per item.
    item->characterImage = Icon("Portrait", root->transform(), nullptr, {200, 200}, {0, 44});

    // StatePanel fills these three while the list below is being built, so they may be read only
    // after it.
    engine::Text* price = nullptr;
    engine::Text* videos = nullptr;
    engine::Text* store = nullptr;
    // The list's order is the panels' order in pricePanels: inserting or swapping an entry moves
    // the positions of the others.
    item->pricePanels = {
        StatePanel(root->transform(), "RandomPanel", {0.32f, 0.26f, 0.5f, 1}, ui_art::Lock(), "随机"),
        StatePanel(root->transform(), "OwnedPanel", {0.2f, 0.62f, 0.32f, 1}, nullptr, "使用"),
        StatePanel(root->transform(), "SelectedPanel", {0.95f, 0.62f, 0.1f, 1}, ui_art::Star(), "使用中"),
        StatePanel(root->transform(), "VideoPanel", {0.55f, 0.3f, 0.9f, 1}, ui_art::Video(), "0/3", &videos),
        StatePanel(root->transform(), "PricePanel", {0.14f, 0.42f, 0.82f, 1}, ui_art::Gem(), "0", &price),
        StatePanel(root->transform(), "StorePanel", {0.78f, 0.25f, 0.3f, 1}, nullptr, "¥6", &store),
    };
    item->priceText = price;
    item->rvCountText = videos;
    item->iapPrice = store;

    // Anchored to the card's top right corner, with negative offsets that pull it inside. It is
    // hidden below, so a card without weapon stats shows nothing there.
    engine::RectTransform* statsRect = Rect("WeaponStats", root->transform(), {1, 1}, {110, 56}, {-62, -36});
    auto* stats = statsRect->gameObject()->AddComponent<game::UIGalleryWeaponStats>();
    stats->damageIcon = Icon("Icon", statsRect->transform(), ui_art::Fist(), {48, 48}, {-30, 0});
    stats->damageValue = Label("Value", statsRect->transform(), kCentre, {80, 56}, {22, 0}, "", 34);
    statsRect->gameObject()->SetActive(false);
    item->weaponStats = stats;

    auto* button = root->AddComponent<engine::Button>();
    // The button tints the card's own background image, so the disabled colour greys the card and
    // not the portrait.
    button->targetGraphic = base;
    button->pressScale = 0.95f;
    button->colors.disabledColor = {0.62f, 0.6f, 0.7f, 1};
    item->button = button;
    // TryFind may give null, which is stored as it is: the asset has to be registered before this
    // builder runs.
    item->money = engine::AssetRegistry::Get().TryFind<game::IntScriptableData>("Total Money");
    item->currentSelectionBackgroundColor = {1.f, 0.86f, 0.36f, 1};
    item->lockedBackgroundColor = {0.42f, 0.38f, 0.56f, 1};
    item->lockedSpriteColor = {0.1f, 0.06f, 0.22f, 0.85f};
    return root;
}

engine::GameObject* BuildPage() {
    engine::GameObject* root = Root("GalleryPage", {940, 420});
    auto* page = root->AddComponent<game::UIGalleryPage>();
    page->rarityText =
        Label("Rarity", root->transform(), kTop, {900, 70}, {0, -36}, "", 54, colors::kWhite, colors::kInk, 6.f);
    engine::RectTransform* items = Rect("Items", root->transform(), kCentre, {940, 310}, {0, -36});
    auto* grid = items->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = kItemSize;
    grid->spacing = {18, 18};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // A fourth item starts a second row 318 units lower, while the Items rect is tall enough for
    // one row of 300.
    grid->constraintCount = 3;
    grid->childAlignment = engine::TextAnchor::MiddleCenter;
    page->itemsRoot = items->transform();
    // Needs the item template to be known already, which is why RegisterGalleryTemplates registers
    // the item before the page.
    page->itemTemplate = engine::Templates::Get(kItemTemplate);
    page->galleryCurrentPage = engine::AssetRegistry::Get().TryFind<game::IntScriptableData>("GalleryCurrentPage");
    return root;
}
}  // namespace

// Can be called again: the Has checks leave templates that are already registered alone. The
// weapon sprites' registration stands outside those checks and runs on every call.
void RegisterGalleryTemplates() {
    weapon_art::RegisterWeaponSprites();
    if (!engine::Templates::Has(kTabTemplate)) engine::Templates::Register(kTabTemplate, BuildTab);
    if (!engine::Templates::Has(kItemTemplate)) engine::Templates::Register(kItemTemplate, BuildItem);
    if (!engine::Templates::Has(kPageTemplate)) engine::Templates::Register(kPageTemplate, BuildPage);
}

}  // namespace content::gallery
