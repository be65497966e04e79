// The revive after a paid revive video, and the hooks that keep the shown monster and weapon in
// step with the gallery.
#include "game/level/GameManager.h"

#include "game/debug/DebugOptions.h"
#include "game/meta/MetaAssets.h"
#include "game/meta/PlayerMetaSave.h"
#include "game/player/Character_Controller.h"
#include "game/ui/UIGallery.h"
#include "game/ui/UIManager.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"

namespace game {

using engine::Routine;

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
    if (charCon) charCon->SetDead(false);
    StartCoroutine(RevivePolls(onRevived));
}

Routine GameManager::RevivePolls(engine::Callback<> onRevived) {
    co_await engine::WaitUntil([this] { return !charCon || charCon->IsIdling(); });
    if (charCon) charCon->GoToLastEvolution(false, 5);
    if (UIManager* ui = UIManager::Instance())
        if (ui->upgradeProgressBarContainer) ui->upgradeProgressBarContainer->SetActive(true);
    co_await engine::WaitUntil([this] { return !charCon || !charCon->IsMorphing(); });
    onRevived();
}

void GameManager::ResumeRun() {
    if (playerToxicWasteAmount && playerToxicWasteAmount->Value() < 0) playerToxicWasteAmount->SetValue(0);
    _pillsCollected = 0;
    if (charCon) charCon->SetRunning(true);
    StartCoroutine(ResumeRunWhenRunning());
}

Routine GameManager::ResumeRunWhenRunning() {
    co_await engine::WaitUntil([this] { return !charCon || charCon->IsRunning(); });
    if (charCon) {
        charCon->ToggleSplineFollower(true);
        charCon->SetInvincible(true);
    }
    gameState = GameState::Playing;
}

void GameManager::ResumeFight() {
    if (UIManager* ui = UIManager::Instance()) {
        if (ui->playerHealthBarFill) ui->playerHealthBarFill->fillAmount = 1.f;
        ui->RefreshFightUI();
    }
    ReachedEndOfLevel();
}

void GameManager::OnShopOpened() {
    _isInShop = true;
    Level* level = CurrentLevelSettings();
    if (UIGallery* gallery = UIGallery::Instance())
        gallery->GoToCategory(static_cast<UnlockableType>(level ? static_cast<int>(level->environmentType) : 0));
}

void GameManager::OnShopClosed() {
    _isInShop = false;
    if (!ForceCharacterType() && charCon)
        if (CharacterType* c = EquippedCharacterForEnvironment()) charCon->SetCharacter(c);
    if (!DebugOptions::UAForceCharacterWeapon() && charCon && playerMetaSave)
        charCon->EquipWeapon(playerMetaSave->EquippedWeapon());
}

void GameManager::OnShopCurrentCategoryChanged() {
    if (UIGallery* gallery = UIGallery::Instance()) OnAssetSelectionChanged(gallery->GetSelection());
}

void GameManager::OnAssetSelectionChanged(MyUnlockableAsset* selected) {
    if (!selected || !charCon) return;
    Level* level = CurrentLevelSettings();
    int environment = level ? static_cast<int>(level->environmentType) : 0;
    if (selected->type == UnlockableType::Weapon) {
        if (!DebugOptions::UAForceCharacterWeapon()) charCon->EquipWeapon(dynamic_cast<UnlockableWeapon*>(selected));
        return;
    }
    if (!ForceCharacterType() && (_isInShop || environment == static_cast<int>(selected->type)))
        if (auto* character = dynamic_cast<CharacterType*>(selected)) charCon->SetCharacter(character);
    if (gameState == GameState::Win)
        if (engine::Animator* anim = charCon->Animator()) anim->SetBool("Victory", true);
}

}  // namespace game
