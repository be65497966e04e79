// Renders the shop over the main scene's title to PNG files (portrait, 720 x 1280):
//   ui_shop_shots <output folder>
// It opens the gallery with the title's button and shows each tab, a video item with its
// counter, a buy page, the roulette mid-spin and the title monster dressed in the selection.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "content/Content.h"
#include "content/ui/UiContent.h"
#include "platform/core/GameObject.h"
#include "game/foundation/DataBankAssets.h"
#include "game/level/GameManager.h"
#include "game/meta/CharacterType.h"
#include "game/meta/MetaAssets.h"
#include "game/meta/PlayerMetaSave.h"
#include "game/player/Character_Controller.h"
#include "game/persistence/RemoteConfigParams.h"
#include "game/player/Weapon.h"
#include "game/ui/UIGallery.h"
#include "game/ui/UIManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/Assets.h"
#include "platform/core/World.h"
#include "platform/host/DesktopHost.h"
#include "platform/input/Input.h"
#include "platform/loop/Application.h"
#include "platform/loop/Engine.h"
#include "platform/loop/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/sdk/ChannelSdk.h"
#include "platform/sdk/DesktopChannelBridge.h"
#include "platform/spline/SplineFollower.h"
#include "platform/pool/Pool.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace {
engine::DesktopHost host;
std::string folder;
int failures = 0;

void Frames(int n) {
    for (int i = 0; i < n; ++i) host.RunFrame(1.0 / 60.0);
}
void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

void Shot(const char* name) {
    host.RunFrame(1.0 / 60.0);
    std::string path = folder + "/" + name + ".png";
    if (host.CaptureScreenshot(path))
        std::printf("wrote %s\n", path.c_str());
    else
        ++failures;
    host.Present();
}

void TapAt(engine::Vector2 at) {
    engine::Input::FeedPointerDown(at);
    Frames(2);
    engine::Input::FeedPointerUp(at);
    Frames(2);
}

void Press(const char* name) {
    engine::GameObject* g = engine::World::Get().FindByName(name, false);
    if (!g) {
        std::fprintf(stderr, "no active button %s\n", name);
        ++failures;
        return;
    }
    TapAt(g->GetComponent<engine::RectTransform>()->screenRect().center());
}

game::MyUnlockableAsset* Item(const char* name) {
    return engine::AssetRegistry::Get().TryFind<game::MyUnlockableAsset>(name);
}

void SetBalance(int gems) {
    if (auto* money = engine::AssetRegistry::Get().TryFind<game::IntScriptableData>("Total Money"))
        money->SetValue(gems);
}

void ShowPage(game::UIGallery* gallery, int page) {
    const char* arrow = page > gallery->currentPage->Value() ? "GalleryNextPage" : "GalleryPrevPage";
    for (int i = 0; i < 4 && gallery->currentPage->Value() != page; ++i) {
        Press(arrow);
        Seconds(0.4);
    }
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: ui_shop_shots <output folder>\n");
        return 2;
    }
    folder = argv[1];
    engine::FileSystem::CreateDirectories(folder);
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("ui_shop_shots." + std::to_string(getpid()));
    std::filesystem::remove_all(scratch);
    engine::FileSystem::CreateDirectories((scratch / "data").string());
    engine::Application::SetPersistentDataPath((scratch / "data").string());
    engine::SettingsStore::Open((scratch / "settings.db").string());
    auto bridge =
        std::make_shared<engine::DesktopChannelBridge>(engine::ChannelConfig::Defaults(), (scratch / "data").string());
    bridge->SetVideoEnding(engine::VideoEnding::Instant);
    bridge->SetPlaqueRule({1000, 1});
    engine::ChannelSdk::Install(bridge);
    content::RegisterAll();
    engine::AssetRegistry::Get().LoadDirectory(engine::AssetRegistry::DefaultRoot());
    game::EnableAllDataBankAssets();
    engine::Input::InstallFrameHook();
    engine::Audio::Initialize(engine::AudioBackendKind::Silent);
    engine::DesktopHost::Options o;
    o.width = 720;
    o.height = 1280;
    o.offscreen = true;
    o.vsync = false;
    o.paceFrames = false;
    if (!host.Open(o)) {
        std::fprintf(stderr, "no GL context\n");
        return 1;
    }
    engine::Application::SetEditorForTests(true);
    if (!game::RemoteConfigParams::Instance())
        engine::AssetRegistry::Get().Add("Config/RemoteConfigParams", std::make_unique<game::RemoteConfigParams>());
    if (auto* config = game::RemoteConfigParams::Instance()) {
        config->overrideUseWeapons = true;
        config->useWeapons = true;
    }
    game::GameManager::OnGameLoad();
    engine::SceneManager::LoadSceneNow(content::kMainScene);
    Seconds(1.5);
    game::UIGallery* gallery = game::UIGallery::Instance();
    if (!gallery) {
        std::fprintf(stderr, "the main scene has no gallery\n");
        return 1;
    }
    SetBalance(700);
    if (auto* megalodon = Item("Megalodon")) megalodon->watchedRv.SetValue(1);
    Press(content::ui_names::kShopButton);
    Seconds(1.0);
    Shot("gallery_land");
    Press("GalleryTab_Water");
    Seconds(0.8);
    Shot("gallery_water_video_counter");
    Press("GalleryTab_Sky");
    Seconds(0.8);
    Shot("gallery_sky");
    Press("GalleryTab_Weapon");
    Seconds(0.8);
    Shot("gallery_weapon_buy_affordable");
    ShowPage(gallery, 1);
    Shot("gallery_weapon_buy_unaffordable");

    // The roulette of the water monsters, mid-spin.
    SetBalance(2500);
    Press("GalleryTab_Water");
    Seconds(0.8);
    ShowPage(gallery, 0);
    Press("RandomUnlockButton");
    Seconds(1.6);
    Shot("gallery_roulette_spinning");
    Seconds(9.0);
    Shot("gallery_roulette_won");

    // The monster on the title follows the open tab's selection.
    Press("GalleryTab_Land");
    Seconds(0.5);
    if (auto* kong = Item("Kong")) kong->Unlock();
    Seconds(1.5);
    Shot("gallery_title_monster_dressed");
    Press(content::ui_names::kGalleryCloseButton);
    Seconds(1.5);
    Shot("title_after_shop");
    host.Close();
    engine::SettingsStore::Close();
    std::filesystem::remove_all(scratch);
    return failures == 0 ? 0 : 1;
}
