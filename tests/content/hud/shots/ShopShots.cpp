// Renders the shop over the main scene's title to PNG files (portrait, 720 x 1280):
//   ui_shop_shots <output folder>
// It opens the gallery with the title's button and shows each tab, a video item with its
// counter, a buy page, the roulette mid-spin and the title monster dressed in the selection.
#include <cstdio>

#include "ShotScene.h"
#include "content/Content.h"
#include "content/ui/UiContent.h"
#include "game/foundation/ScriptableData.h"
#include "game/meta/MyUnlockableAsset.h"
#include "game/ui/UIGallery.h"
#include "platform/core/Assets.h"
#include "platform/loop/SceneManager.h"

namespace {
game::MyUnlockableAsset* Item(const char* name) {
    return engine::AssetRegistry::Get().TryFind<game::MyUnlockableAsset>(name);
}

void SetBalance(int gems) {
    if (auto* money = engine::AssetRegistry::Get().TryFind<game::IntScriptableData>("Total Money"))
        money->SetValue(gems);
}

void ShowPage(shots::ShotScene& shots, game::UIGallery* gallery, int page) {
    const char* arrow = page > gallery->currentPage->Value() ? "GalleryNextPage" : "GalleryPrevPage";
    for (int i = 0; i < 4 && gallery->currentPage->Value() != page; ++i) {
        shots.Press(arrow);
        shots.Seconds(0.4);
    }
}
}  // namespace

int main(int argc, char** argv) {
    shots::ShotScene shots;
    if (int code = shots.Open(argc, argv, "ui_shop_shots", {})) return code;
    engine::SceneManager::LoadSceneNow(content::kMainScene);
    shots.Seconds(1.5);
    game::UIGallery* gallery = game::UIGallery::Instance();
    if (!gallery) {
        std::fprintf(stderr, "the main scene has no gallery\n");
        return 1;
    }
    SetBalance(700);
    if (auto* megalodon = Item("Megalodon")) megalodon->watchedRv.SetValue(1);
    shots.Press(content::ui_names::kShopButton);
    shots.Seconds(1.0);
    shots.Shot("gallery_land");
    shots.Press("GalleryTab_Water");
    shots.Seconds(0.8);
    shots.Shot("gallery_water_video_counter");
    shots.Press("GalleryTab_Sky");
    shots.Seconds(0.8);
    shots.Shot("gallery_sky");
    shots.Press("GalleryTab_Weapon");
    shots.Seconds(0.8);
    shots.Shot("gallery_weapon_buy_affordable");
    ShowPage(shots, gallery, 1);
    shots.Shot("gallery_weapon_buy_unaffordable");

    // The roulette of the water monsters, mid-spin.
    SetBalance(2500);
    shots.Press("GalleryTab_Water");
    shots.Seconds(0.8);
    ShowPage(shots, gallery, 0);
    shots.Press("RandomUnlockButton");
    shots.Seconds(1.6);
    shots.Shot("gallery_roulette_spinning");
    shots.Seconds(9.0);
    shots.Shot("gallery_roulette_won");

    // The monster on the title follows the open tab's selection.
    shots.Press("GalleryTab_Land");
    shots.Seconds(0.5);
    if (auto* kong = Item("Kong")) kong->Unlock();
    shots.Seconds(1.5);
    shots.Shot("gallery_title_monster_dressed");
    shots.Press(content::ui_names::kGalleryCloseButton);
    shots.Seconds(1.5);
    shots.Shot("title_after_shop");
    return shots.Close();
}
