// Renders the title's meta layer over the main scene to PNG files (portrait, 720 x 1280):
//   title_screen_shots <output folder>
// The offline gems popup after six hours away, the upgrade panel with an affordable and a video
// card beside the start-bigger offer, the settings sheet, the free-damage introduction of the
// second level and the rating panel of the sixth.
#include <cstdio>

#include "ShotScene.h"
#include "content/Content.h"
#include "game/foundation/ScriptableData.h"
#include "game/meta/IncrementalDataInt.h"
#include "game/meta/OfflineManager.h"
#include "game/meta/WallClock.h"
#include "game/persistence/SaveData.h"
#include "platform/core/Assets.h"
#include "platform/loop/SceneManager.h"

namespace {
// The title of the 1-based level `n`, as a new scene load shows it.
void LoadTitle(shots::ShotScene& shots, int n) {
    game::SaveData::SetInt("Current Level", n - 1);
    engine::SceneManager::LoadSceneNow(content::kMainScene);
    shots.Frames(90);
}

template <class T>
T* Find(const char* name) {
    return engine::AssetRegistry::Get().TryFind<T>(name);
}
}  // namespace

int main(int argc, char** argv) {
    shots::ShotScene shots;
    shots::ShotSetup setup;
    setup.allAdsReady = true;
    setup.weaponsOn = false;
    if (int code = shots.Open(argc, argv, "title_screen_shots", setup)) return code;

    // Six hours away, on the third level: the offline popup over the title.
    game::SaveData::SetLong(game::OfflineManager::kAppClosedTicksKey,
                            game::WallClock::NowTicks() - game::WallClock::SecondsToTicks(6 * 3600.0));
    game::SaveData::SetInt("Total Money", 25);
    LoadTitle(shots, 3);
    shots.Shot("title_offline_popup");
    shots.Press("OfflineClaimButton");
    // Three hit-point steps bought earlier: that card now costs more than the balance (a video).
    if (auto* hp = Find<game::IncrementalDataInt>("playerHp")) hp->SetCurrentStep(3);
    if (auto* money = Find<game::IntScriptableData>("Total Money")) money->SetValue(24);
    shots.Frames(30);
    shots.Shot("title_upgrades");
    shots.Press("SettingsButton");
    shots.Frames(30);
    shots.Shot("title_settings");
    shots.Press("SettingsCloseButton");

    LoadTitle(shots, 2);
    shots.Shot("title_introduction");
    LoadTitle(shots, 6);
    shots.Shot("title_rating");

    return shots.Close();
}
