// The gallery screen: the upper part of the portrait screen, so the monster on the title stays
// in view below it and the bottom bar keeps clear of the banner strip. Tabs, a snapping pager of rarity pages with
// arrows and page dots, and the bottom bar with the random unlock and the get-more-gems video. While the roulette runs
// a transparent cover takes every tap.
#include "content/ui/GalleryTemplates.h"
#include "content/ui/HudBuild.h"
#include "content/ui/UiArt.h"
#include "content/ui/UiWidgets.h"
#include "game/foundation/DataListeners.h"
#include "game/meta/MetaAssets.h"
#include "game/meta/UISendToWallet.h"
#include "game/ui/IntDataText.h"
#include "game/ui/PulseScale.h"
#include "game/ui/UIGallery.h"
#include "game/ui/UIGalleryGetMoreGemsButton.h"
#include "game/ui/UIGalleryPageDot.h"
#include "game/ui/UIGalleryRandomUnlockButton.h"
#include "game/ui/UIManager.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/HorizontalPager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/ToggleGroup.h"

namespace content::hud {

using namespace ui_widgets;
using engine::Vector2;

namespace {

// Builds the gallery's object tree and hands its pieces to one game::UIGallery component.
// BuildGallery makes an inactive host for that component and a separate view for what the player
// sees, then BuildPager and BuildBottomBar fill their own parts of the panel and their own fields
// of the gallery. Shared state travels through data assets fetched by name with c.Data: the page
// dot and the gallery both take GalleryCurrentPage, the tap cover and the gallery both take
// PlayingRoulette, so a name changed in one place splits the two. The host is switched on last.
engine::Transform* Row(const char* name, engine::Transform* parent, Vector2 anchor, Vector2 size, Vector2 at,
                       float spacing) {
    engine::RectTransform* row = Rect(name, parent, anchor, size, at);
    auto* layout = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = spacing;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    return row->transform();
}

// The viewport carries the mask and the pager, while the Pages rect inside it is the content that
// the pager moves. The gallery gets both, the pager to steer and the rect to hold its pages.
void BuildPager(Context& c, game::UIGallery* gallery, engine::Transform* panel) {
    engine::RectTransform* viewport = Rect("Pager", panel, kTop, {940, 420}, {0, -370});
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    auto* dragArea = viewport->gameObject()->AddComponent<engine::Image>();
    // Zero alpha keeps this image invisible; it gives the viewport a surface of its own, so a drag
    // need not begin on an item.
    dragArea->color = {0, 0, 0, 0};
    auto* pager = viewport->gameObject()->AddComponent<engine::HorizontalPager>();
    engine::RectTransform* pages = Rect("Pages", viewport->transform(), {0, 0.5f}, {940, 420});
    pager->content = pages;
    // With pages as wide as the 940 viewport, the gap of 60 makes one page step 1000 units.
    pager->spacing = 60;
    gallery->horizontalScrollSnap = pager;
    gallery->pagesRoot = pages->transform();

    // One stretched parent holds both arrows, so the gallery can treat the pair as a single
    // object. It fills the panel, so the arrows' corner anchors are the panel's own top corners.
    engine::RectTransform* arrows = Stretch("Navigation", panel);
    ChunkyButton prev = RoundButton("GalleryPrevPage", arrows->transform(), {0.f, 1.f}, 96, {40, -400},
                                    ui_art::Cursor(), ButtonStyle::Blue());
    // Both arrows use the same cursor sprite, given opposite quarter turns here and below. A new
    // sprite must face the same way as this one, or both arrows will point wrong.
    prev.icon->transform()->SetLocalEulerAngles({0, 0, -90});
    prev.button->onClick.Add(pager, &engine::HorizontalPager::PreviousPage);
    ChunkyButton next = RoundButton("GalleryNextPage", arrows->transform(), {1.f, 1.f}, 96, {-40, -400},
                                    ui_art::Cursor(), ButtonStyle::Blue());
    next.icon->transform()->SetLocalEulerAngles({0, 0, 90});
    next.button->onClick.Add(pager, &engine::HorizontalPager::NextPage);
    gallery->navigationButtons = arrows->gameObject();

    // A dot of 28 and a gap of 22 make a pitch of 50: eight dots need 8 * 28 + 7 * 22 = 378 of the
    // 400 units, and a ninth would run over at 428.
    engine::Transform* dots = Row("PageDots", panel, kTop, {400, 40}, {0, -606}, 22);
    engine::Image* dot = Icon("Dot", dots, ui_art::Circle(), {28, 28});
    dot->gameObject()->AddComponent<game::UIGalleryPageDot>()->currentPage =
        c.Data<game::IntScriptableData>("GalleryCurrentPage");
    gallery->paginationRoot = dots;
}

// Each slot is switched off before its component is added and comes back on after the component's
// fields are set. Keep new field assignments ahead of the matching SetActive(true).
void BuildBottomBar(Context& c, game::UIGallery* gallery, engine::Transform* panel) {
    engine::RectTransform* bar = Rect("BottomButtons", panel, kBottom, {1000, 180}, {0, 118});
    gallery->bottomButtons = bar->gameObject();

    // This slot spans -480 to 40 around the bar's middle and the gems slot 60 to 480, which leaves
    // 20 between them. Widening either one means moving both.
    engine::RectTransform* randomSlot = Rect("RandomUnlock", bar->transform(), kCentre, {520, 170}, {-220, 0});
    randomSlot->gameObject()->SetActive(false);
    auto* random = randomSlot->gameObject()->AddComponent<game::UIGalleryRandomUnlockButton>();
    // The caption is empty and the icon null because the title, gem and cost are laid out by hand
    // on the button's face.
    ChunkyButton spin = Button("RandomUnlockButton", randomSlot->transform(), kCentre, {520, 170}, {0, 0}, "",
                               ButtonStyle::Yellow(), nullptr, 56);
    Label("Title", spin.face->transform(), kCentre, {480, 70}, {0, 32}, "随机解锁", 54);
    Icon("Gem", spin.face->transform(), ui_art::Gem(), {64, 64}, {-70, -34});
    engine::Text* cost = Label("Cost", spin.face->transform(), kCentre, {240, 64}, {40, -34}, "{0}", 50);
    // The label is off while the number component joins it. Turning it on again two lines down
    // does not wake it yet, since its slot is still inactive until the end of the function.
    cost->gameObject()->SetActive(false);
    auto* costText = cost->gameObject()->AddComponent<game::IntDataText>();
    cost->gameObject()->SetActive(true);
    random->costText = costText;
    random->countText = cost;
    random->button = spin.button;
    random->money = c.Data<game::IntScriptableData>("Total Money");
    random->metaAssets = c.Data<game::MetaAssets>("MetaAssets");
    gallery->unlockRandomButton = random;

    engine::RectTransform* gemsSlot = Rect("GetMoreGems", bar->transform(), kCentre, {420, 170}, {270, 0});
    gemsSlot->gameObject()->SetActive(false);
    auto* gems = gemsSlot->gameObject()->AddComponent<game::UIGalleryGetMoreGemsButton>();
    ChunkyButton video = Button("GetMoreGemsButton", gemsSlot->transform(), kCentre, {420, 170}, {0, 0}, "",
                                ButtonStyle::Green(), nullptr, 56);
    Icon("Video", video.face->transform(), ui_art::Video(), {72, 72}, {-130, 0});
    engine::Text* amount = Label("Amount", video.face->transform(), kCentre, {260, 80}, {40, 0}, "+{0}", 60);
    BindInt(amount, "GetMoreGemsValue");
    video.button->gameObject()->AddComponent<game::PulseScale>()->amplitude = 0.04f;
    gems->button = video.button;
    gems->getMoreGemsValue = c.Data<game::IntScriptableData>("GetMoreGemsValue");
    gems->metaAssets = c.Data<game::MetaAssets>("MetaAssets");
    // The sender sits on the slot and takes the slot's transform as its start, so moving the slot
    // also moves the point the gems leave from.
    gems->sendToWallet = gemsSlot->gameObject()->AddComponent<game::UISendToWallet>();
    gems->sendToWallet->startPosition = gemsSlot->transform();
    gemsSlot->gameObject()->SetActive(true);
    gallery->getMoreGemsButton = gems;
    randomSlot->gameObject()->SetActive(true);
}
}  // namespace

void BuildGallery(Context& c) {
    // Must come before the two Templates::Get calls below, which look up the tab and page
    // templates by name.
    gallery::RegisterGalleryTemplates();
    auto* host = engine::GameObject::Create("UIGallery");
    // The component lives on this host and not on the view, so the gallery can stay active while
    // everything visible is switched off.
    host->SetActive(false);
    auto* gallery = host->AddComponent<game::UIGallery>();
    c.rig->gallery = gallery;

    engine::RectTransform* view = Stretch("Gallery", c.root);
    gallery->view = view->gameObject();
    // A light veil over the city; it takes every tap so the run cannot start under the shop.
    engine::Image* back = Dimmer(view->transform(), {0.05f, 0.02f, 0.14f, 0.18f});
    back->gameObject()->name = "GalleryBackdrop";

    // Measured from the top of the view, the panel runs from 235 to 1115 (675 minus and plus half
    // of 880). The close button and the title, both centred at 110, sit above it.
    engine::Image* panel =
        Panel("GalleryPanel", view->transform(), kTop, {1060, 880}, {0, -675}, {0.1f, 0.05f, 0.26f, 0.94f}, true);
    Panel("Header", panel->transform(), kTop, {1060, 150}, {0, -75}, {0.2f, 0.1f, 0.42f, 1});
    // The row is at once the parent for the tabs and the holder of their toggle group, so the
    // gallery receives it twice, as transform and as group, along with the template to fill it.
    engine::Transform* tabs = Row("Tabs", panel->transform(), kTop, {1020, 120}, {0, -78}, 14);
    auto* group = tabs->gameObject()->AddComponent<engine::ToggleGroup>();
    gallery->categoriesRoot = tabs;
    gallery->categoriesGroup = group;
    gallery->categoryTabTemplate = engine::Templates::Get(gallery::kTabTemplate);
    gallery->pageTemplate = engine::Templates::Get(gallery::kPageTemplate);
    BuildPager(c, gallery, panel->transform());
    BuildBottomBar(c, gallery, panel->transform());

    ChunkyButton close = RoundButton(ui_names::kGalleryCloseButton, view->transform(), kTopLeft, 120, {100, -110},
                                     ui_art::CloseCross(), ButtonStyle::Red());
    close.button->onClick.Add(gallery, &game::UIGallery::Close);
    Label("Title", view->transform(), kTop, {500, 100}, {0, -110}, "怪兽商店", 72, {1.f, 0.86f, 0.22f, 1}, colors::kInk,
          7.f);

    engine::Text* more = Label("OppoMoreGame", view->transform(), {1.f, 1.f}, {240, 64}, {-175, -185}, "更多游戏", 38);
    // The text is the whole button, with no image behind it, so the text itself has to accept the
    // touches.
    more->raycastTarget = true;
    more->gameObject()->AddComponent<engine::Button>()->onClick.Add(c.ui, &game::UIManager::OpenMoreGame);
    gallery->oppoMoreGame = more->gameObject();

    // The roulette's cover, shown while it spins.
    engine::Image* cover = Dimmer(view->transform(), {0, 0, 0, 0});
    cover->gameObject()->name = "RouletteCover";
    // Added after the other children of the view, the cover lies above them all. A widget added to
    // the view below this point would stay tappable during a spin.
    cover->gameObject()->SetActive(false);
    // The listener sits on the view and not on the cover, because its own callback switches the
    // cover off.
    auto* spinning = view->gameObject()->AddComponent<game::BoolScriptableDataListener>();
    spinning->m_data = c.Data<game::BoolScriptableData>("PlayingRoulette");
    // The callback keeps a reference that it tests before use, so a change that arrives after the
    // cover is gone does nothing.
    engine::Ref<engine::GameObject> coverRef = cover->gameObject();
    spinning->OnChanged.Add(engine::Callback<bool>::Lambda(spinning, 0, [coverRef](bool on) {
        if (coverRef) coverRef->SetActive(on);
    }));

    gallery->onOpened = c.Data<game::ScriptableEvent<>>("OnShopOpened");
    gallery->onClosed = c.Data<game::ScriptableEvent<>>("OnShopClosed");
    gallery->onCurrentTabChanged = c.Data<game::ScriptableEvent<>>("OnShopCurrentTabChanged");
    gallery->onSelectionChanged = c.Data<game::UnlockableEvent>("OnShopSelectionChanged");
    gallery->onItemBought = c.Data<game::UnlockableEvent>("OnItemBought");
    gallery->onItemUnlocked = c.Data<game::UnlockableEvent>("OnItemUnlocked");
    gallery->playingRoulette = c.Data<game::BoolScriptableData>("PlayingRoulette");
    gallery->currentPage = c.Data<game::IntScriptableData>("GalleryCurrentPage");
    gallery->money = c.Data<game::IntScriptableData>("Total Money");
    gallery->epicRarity = c.Data<game::ItemRarity>("Epic");
    // The view goes off before the host comes on, so the gallery starts active but closed.
    view->gameObject()->SetActive(false);
    host->SetActive(true);
}

}  // namespace content::hud
