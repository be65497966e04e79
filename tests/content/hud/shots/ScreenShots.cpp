// Renders the HUD and every end-of-level screen over the main scene to PNG files, to look at
// them as a player would (portrait, 720 x 1280):
//   ui_screen_shots <output folder>
// It plays the real scene: the title, the run, the fight, then opens each screen in turn.
#include <cstdio>

#include "ShotScene.h"
#include "content/Content.h"
#include "content/ui/UiContent.h"
#include "game/level/GameManager.h"
#include "game/meta/CharacterType.h"
#include "game/meta/MetaAssets.h"
#include "game/meta/PlayerMetaSave.h"
#include "game/player/Character_Controller.h"
#include "game/player/Weapon.h"
#include "game/ui/AdvancedRewardMultiplier.h"
#include "game/ui/AssetProgressionScreen.h"
#include "game/ui/SuperMonsterScreen.h"
#include "game/ui/UIManager.h"
#include "game/ui/WeaponUnlockScreen.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/loop/SceneManager.h"
#include "platform/spline/SplineFollower.h"

namespace {
void HideScreens(game::UIManager* ui) {
    for (engine::GameObject* g :
         {ui->winScreen.get(), ui->loseScreen.get(), ui->tryScreen ? ui->tryScreen->gameObject() : nullptr,
          ui->assetProgressionScreen ? ui->assetProgressionScreen->gameObject() : nullptr,
          ui->weaponUnlockScreen ? ui->weaponUnlockScreen->gameObject() : nullptr})
        if (g) g->SetActive(false);
}
}  // namespace

int main(int argc, char** argv) {
    shots::ShotScene shots;
    if (int code = shots.Open(argc, argv, "ui_screen_shots", {})) return code;
    engine::SceneManager::LoadSceneNow(content::kMainScene);  // the HUD comes with the scene
    game::UIManager* ui = game::UIManager::Instance();
    if (!ui) {
        std::fprintf(stderr, "the main scene has no HUD\n");
        return 1;
    }
    game::AdvancedRewardMultiplier* bar =
        ui->winScreen ? ui->winScreen->GetComponentInChildren<game::AdvancedRewardMultiplier>(true) : nullptr;
    shots.Seconds(1.5);
    shots.Shot("hud_title");

    shots.TapAt({360, 640});
    shots.Seconds(2.5);
    shots.Shot("hud_run");

    game::GameManager* gm = game::GameManager::instance();
    if (gm && gm->gameState == game::GameManager::GameState::Playing) {
        // A monster that ate its way to the last form, as a player's does by the end of the track.
        gm->charCon->GoToLastEvolution(true, 0.f);
        shots.Seconds(1.0);
        // Skip to just before the end of the track, so the monster walks into the arena itself.
        for (engine::SplineFollower* f :
             {gm->charCon->splineFollower.get(), gm->characterMoveTargetSF.get(), gm->characterCamTargetSF.get()})
            if (f) f->SetPercent(0.96);
        for (int i = 0; i < 600 && gm->gameState == game::GameManager::GameState::Playing; ++i) shots.Frames(1);
        shots.Seconds(0.4);
        // An exchange of blows as the fight shows it (the numbers float for half a second).
        ui->HitPlayer(0.72f, ui->beginningPlayerHealth * 0.0028f);
        shots.Frames(8);
        ui->HitEnemy(0.55f, ui->beginningEnemyHealth * 0.0045f);
        shots.Frames(10);
        shots.Shot("hud_fight");
        // Fast taps until the enemy's bar is nearly empty and the finishing gauge shows.
        for (int i = 0; i < 150 && gm->gameState == game::GameManager::GameState::FightSequence; ++i) {
            shots.TapAt({360, 500});
            shots.Seconds(0.12);
        }
        for (int i = 0; i < 4; ++i) {
            shots.TapAt({360, 500});
            shots.Seconds(0.1);
        }
        shots.Shot("hud_finish");
    }
    if (gm) {
        if (gm->charCon) gm->charCon->SetDead(false);
        gm->gameState = game::GameManager::GameState::Win;
    }
    shots.Seconds(3.0);
    ui->CloseFightUI();
    for (engine::GameObject* g : {ui->finishHimText.get(), ui->finalAttackGauge.get(), ui->brutalityText.get(),
                                  ui->upgradeProgressBarContainer.get()})
        if (g) g->SetActive(false);

    game::PlayerMetaSave* save = game::PlayerMetaSave::Instance();
    game::CharacterType* next = save ? save->NextUnlockableCharacter() : nullptr;
    if (next) next->progression.SetValue(60);
    auto* collected = engine::AssetRegistry::Get().TryFind<game::IntScriptableData>("EndFightScore");
    if (collected) collected->SetValue(24);
    ui->OpenWinScreen();
    shots.Seconds(1.3);
    shots.Shot("win_gauge");
    shots.Seconds(0.5);
    shots.Press(content::ui_names::kContinueButton);
    shots.Seconds(0.6);
    // Mid-sweep: wait for the cursor to pass the first third on its way right.
    if (bar)
        for (int i = 0; i < 240 && !(bar->_arrowPing && bar->CursorFraction() > 0.36f); ++i) shots.Frames(1);
    shots.Shot("win_multiplier");

    HideScreens(ui);
    if (next) {
        next->progression.SetValue(100);
        ui->OpenAssetProgressionScreen(next, engine::Callback<>());
        shots.Seconds(1.6);
        shots.Shot("unlock_monster");
    }
    HideScreens(ui);
    if (save && gm && gm->charCon && gm->charCon->weapon) {
        gm->charCon->weapon->SetWeaponData(save->NextUnlockableWeapon());
        ui->OpenWeaponUnlockScreen();
        shots.Seconds(1.4);
        shots.Shot("unlock_weapon");
    }
    HideScreens(ui);
    ui->OpenLoseScreen();
    shots.Seconds(0.8);
    shots.Shot("lose_revive");

    HideScreens(ui);
    auto* catalogue = game::MetaAssets::Instance();
    if (catalogue) {
        ui->OpenTryScreen(catalogue->GetTryCharacter(game::UnlockableType::Land));
        shots.Seconds(1.2);
        shots.Shot("try_screen");
    }
    return shots.Close();
}
