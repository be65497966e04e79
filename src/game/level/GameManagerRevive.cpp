// The revive after a paid revive video, and the hooks that keep the shown monster and weapon in
// step with the gallery.
#include "game/level/GameManager.h"

#include "game/persistence/DebugSwitches.h"
#include "game/meta/MetaAssets.h"
#include "game/meta/PlayerMetaSave.h"
#include "game/world/PlayerMonster.h"
#include "game/level/ShopGallery.h"
#include "game/level/GameHud.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"

namespace game {

using engine::Routine;

// Picks how to resume from the state the player was in when the run was lost. The revived flag is
// set before the revive begins, so a repeated reward is turned away at the top.
void GameManager::OnRvRevivePlayerRewarded() {
    if (playerRevived && playerRevived->Value()) {
        engine::Debug::LogWarning("Player already revived");
        return;
    }
    engine::Debug::Log("Revive player");
    if (playerRevived) playerRevived->SetValue(true);
    if (stateBeforeLosing == GameState::Playing)
        RevivePlayer(engine::Callback<>(this, &GameManager::ResumeRun));
    else if (stateBeforeLosing == GameState::FightSequence)
        RevivePlayer(engine::Callback<>(this, &GameManager::ResumeFight));
}

void GameManager::RevivePlayer(engine::Callback<> onRevived) {
    if (victoryPoseCam) victoryPoseCam->SetActive(false);
    if (Monster()) Monster()->SetDead(false);
    StartCoroutine(RevivePolls(std::move(onRevived)));
}

// Waits for the monster to stand idle, starts its change of form, and calls back once the morph
// has ended. Both waits also end when there is no monster, so the callback still runs. The
// callback is taken by value because the routine outlives the call that started it.
Routine GameManager::RevivePolls(engine::Callback<> onRevived) {
    co_await engine::WaitUntil([this] { return !Monster() || Monster()->IsIdling(); });
    if (Monster()) Monster()->GoToLastEvolution(false, 5);
    if (GameHud* ui = GameHud::Current())
        if (ui->upgradeProgressBarContainer) ui->upgradeProgressBarContainer->SetActive(true);
    co_await engine::WaitUntil([this] { return !Monster() || !Monster()->IsMorphing(); });
    onRevived();
}

// Clears a negative growth amount, which would otherwise carry over into the resumed run, and
// starts the monster running.
void GameManager::ResumeRun() {
    if (playerToxicWasteAmount && playerToxicWasteAmount->Value() < 0) playerToxicWasteAmount->SetValue(0);
    _pillsCollected = 0;
    if (Monster()) Monster()->SetRunning(true);
    StartCoroutine(ResumeRunWhenRunning());
}

// Movement along the track and the Playing state are held back until the monster is really
// running. The invincibility given here is taken away by ReachedEndOfLevel.
Routine GameManager::ResumeRunWhenRunning() {
    co_await engine::WaitUntil([this] { return !Monster() || Monster()->IsRunning(); });
    if (Monster()) {
        Monster()->ToggleSplineFollower(true);
        Monster()->SetInvincible(true);
    }
    gameState = GameState::Playing;
}

void GameManager::ResumeFight() {
    if (GameHud* ui = GameHud::Current()) {
        // HitPlayer reads the remaining health from this fill, so refilling the bar is what
        // restores the player's health.
        if (ui->playerHealthBarFill) ui->playerHealthBarFill->fillAmount = 1.f;
        ui->RefreshFightUI();
    }
    // The state must still be Lost at this call: that is how ReachedEndOfLevel knows to keep the
    // existing random stream.
    ReachedEndOfLevel();
}

// Opens the gallery at the category whose number equals that of the level's environment, or at 0
// without a level. The two enumerations must therefore stay in step, and OnAssetSelectionChanged
// relies on the same match.
void GameManager::OnShopOpened() {
    _isInShop = true;
    Level* level = CurrentLevelSettings();
    if (ShopGallery* gallery = ShopGallery::Current())
        gallery->GoToCategory(static_cast<UnlockableType>(level ? static_cast<int>(level->environmentType) : 0));
}

// Browsing may have left a previewed character or weapon on the monster, so the equipped ones are
// put back unless a forced choice is active.
void GameManager::OnShopClosed() {
    _isInShop = false;
    if (!ForceCharacterType() && Monster())
        if (CharacterType* c = EquippedCharacterForEnvironment()) Monster()->SetCharacter(c);
    if (!DebugSwitches::UAForceCharacterWeapon() && Monster() && playerMetaSave)
        Monster()->EquipWeapon(playerMetaSave->EquippedWeapon());
}

void GameManager::OnShopCurrentCategoryChanged() {
    if (ShopGallery* gallery = ShopGallery::Current()) OnAssetSelectionChanged(gallery->GetSelection());
}

void GameManager::OnAssetSelectionChanged(MyUnlockableAsset* selected) {
    if (!selected || !Monster()) return;
    Level* level = CurrentLevelSettings();
    int environment = level ? static_cast<int>(level->environmentType) : 0;
    if (selected->type == UnlockableType::Weapon) {
        if (!DebugSwitches::UAForceCharacterWeapon()) Monster()->EquipWeapon(dynamic_cast<UnlockableWeapon*>(selected));
        return;
    }
    // Inside the shop a character of another environment can be previewed; outside it, the
    // selection must match the level's environment.
    if (!ForceCharacterType() && (_isInShop || environment == static_cast<int>(selected->type)))
        if (auto* character = dynamic_cast<CharacterType*>(selected)) Monster()->SetCharacter(character);
    // The animator is fetched after a possible character swap, so the victory pose is set on the
    // one now in use.
    if (gameState == GameState::Win)
        if (engine::Animator* anim = Monster()->Animator()) anim->SetBool("Victory", true);
}

}  // namespace game
