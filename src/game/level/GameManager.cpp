/*
 * Carries one attempt from setup to scene reload, with gameState deciding which callbacks count.
 * Awake sets the level index first, then dresses the monster and builds the level from it. Start
 * runs StartUpSequence, which opens the wait for a tap; OnTapToStart then leads to StartGame or to
 * a try screen. LoseGame and BeatLevel report the result and open the end screens, and both the
 * retry and the next-level button end in FadeAndReload. Most collaborators are optional: a null
 * one is skipped or replaced by a default value.
 */
#include "game/level/GameManager.h"

#include <fmt/format.h>

#include "game/ads/NativeAdManger.h"
#include "game/ads/RVAwareInterstitialPlayer.h"
#include "game/audio/SFXManager.h"
#include "platform/audio/AudioSource.h"
#include "game/audio/TransformExtensions.h"
#include "game/foundation/LevelTransition.h"
#include "game/level/Boss_Controller.h"
#include "game/level/EndSection.h"
#include "game/meta/IncrementalDataInt.h"
#include "game/meta/IncrementalParams.h"
#include "game/meta/MetaAssets.h"
#include "game/meta/PendingLevelReward.h"
#include "game/meta/PlayerMetaSave.h"
#include "game/persistence/GameParams.h"
#include "game/persistence/RemoteConfigParams.h"
#include "game/persistence/SaveData.h"
#include "game/world/PlayerMonster.h"
#include "game/level/GameHud.h"
#include "game/level/WinReward.h"
#include "platform/anim/Animator.h"
#include "platform/core/Templates.h"
#include "platform/input/Input.h"
#include "platform/loop/SceneManager.h"
#include "platform/loop/Time.h"
#include "platform/sdk/Haptics.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

namespace game {

using engine::Debug;
using engine::Routine;
using engine::WaitForSeconds;

engine::Ref<GameManager> GameManager::_instance;
// Static, so it outlives the component: the Initialize calls in Awake are not repeated on each
// scene reload, only after OnGameLoad or SetInitializedMeta clears the flag.
bool GameManager::_initializedMeta = false;

namespace {
// Never null: without a live instance the default-constructed settings answer. The instance is
// looked up on each call, so one that appears later is picked up.
RemoteConfigParams& Config() {
    static RemoteConfigParams defaults;
    RemoteConfigParams* p = RemoteConfigParams::Instance();
    return p ? *p : defaults;
}
void SetActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

// ---- properties ----

int GameManager::currentLevel() const { return currentLevelData ? currentLevelData->Value() : 0; }

// Without currentLevelData the write is dropped and currentLevel() reads 0, the first level.
void GameManager::SetCurrentLevel(int level) {
    if (currentLevelData) currentLevelData->SetValue(level);
}

Level* GameManager::CurrentLevelSettings() const {
    GameParams* params = GameParams::Instance();
    return params ? params->GetLevel(currentLevel()) : nullptr;
}

int GameManager::CurrentCharacterType() { return SaveData::GetInt("CurrentCharacterType", 0); }
bool GameManager::ForceCharacterType() { return SaveData::GetInt("ForceCharacterType", 0) == 1; }
bool GameManager::ForceEnemyType() { return SaveData::GetInt("ForceEnemyType", 0) == 1; }

// A forced type from the save wins over the level's own; with neither, the type is 0.
int GameManager::CurrentEnemyType() const {
    if (ForceEnemyType()) return SaveData::GetInt("CurrentEnemyType", 0);
    Level* level = CurrentLevelSettings();
    return level ? level->enemyType : 0;
}

int GameManager::MaxBaseCurrencyForCurrentLevel() const { return baseCurrency ? baseCurrency->Value() : 0; }

// ---- creation ----

void GameManager::Awake() {
    _instance = this;
    if (!_initializedMeta) {
        if (metaAssets) metaAssets->Initialize();
        if (playerMetaSave) playerMetaSave->Initialize();
        InitializeEnemyStats();
        if (baseCurrency) baseCurrency->Initialize();
        _initializedMeta = true;
    }
    // Has to come before the Initialize and Sync calls below, which build on currentLevel(). With
    // `testing` set, the value already in currentLevelData stays.
    if (!testing) SetCurrentLevel(SaveData::GetIntInRange(PendingLevelReward::kCurrentLevelKey, 0, 0, kMaxLevelIndex));
    // Duration, gems, the revive flag and the score multiplier live in data objects outside this
    // component, so Awake resets them; a value from the last attempt could otherwise carry over.
    if (levelDuration) levelDuration->SetValue(0);
    InitializePlayer();
    InitializeLevel();
    SyncEnemyStatsWithLevel();
    SyncGameValuesWithLevel();
    if (onTapToStart) onTapToStart->AddOnInvoked(this, &GameManager::OnTapToStart);
    if (onClickedOnNextLevel) onClickedOnNextLevel->AddOnInvoked(this, &GameManager::OnClickOnNextLevel);
    if (onClickedOnTryAgain) onClickedOnTryAgain->AddOnInvoked(this, &GameManager::OnClickOnTryAgain);
    if (collectedGems) collectedGems->SetValue(0);
    if (playerToxicWasteAmount)
        playerToxicWasteAmount->AddOnValueChange(this, &GameManager::OnPlayerToxicWasteAmountChanged);
    if (onPlayerCollectedPill) onPlayerCollectedPill->AddOnInvoked(this, &GameManager::OnPlayerCollectedPill);
    if (playerRevived) playerRevived->SetValue(false);
    if (onRvRevivePlayerRewarded) onRvRevivePlayerRewarded->AddOnInvoked(this, &GameManager::OnRvRevivePlayerRewarded);
    if (scoreMultiplier) scoreMultiplier->SetValue(1);
}

void GameManager::InitializeEnemyStats() {
    if (enemyDamage) enemyDamage->Initialize();
    if (enemyHp) enemyHp->Initialize();
}

// The level's environment picks the equipped slot. A missing level counts as Land, and so does any
// environment other than Sky or Water.
CharacterType* GameManager::EquippedCharacterForEnvironment() const {
    if (!playerMetaSave) return nullptr;
    Level* level = CurrentLevelSettings();
    EnvironmentType env = level ? level->environmentType : EnvironmentType::Land;
    switch (env) {
        case EnvironmentType::Sky: return playerMetaSave->EquippedSkyCharacter();
        case EnvironmentType::Water: return playerMetaSave->EquippedWaterCharacter();
        default: return playerMetaSave->EquippedLandCharacter();
    }
}

// Goes through the object registry by id and casts there, which gives null when the object is not
// a PlayerMonster; callers therefore test the result each time.
PlayerMonster* GameManager::Monster() const {
    return dynamic_cast<PlayerMonster*>(engine::ObjectRegistry::Lookup(charCon.id()));
}

void GameManager::InitializePlayer() {
    CharacterType* character = nullptr;
    if (ForceCharacterType() && metaAssets && !metaAssets->unlockableCharacters.empty()) {
        int index = CurrentCharacterType();
        int n = static_cast<int>(metaAssets->unlockableCharacters.size());
        // The double modulo wraps any saved index into range, negative ones included: with 5
        // characters, 7 becomes 2 and -1 becomes -1 + 5 = 4.
        character = metaAssets->unlockableCharacters[static_cast<size_t>(((index % n) + n) % n)];
    } else {
        character = EquippedCharacterForEnvironment();
        // Saves the index of the equipped character, so CurrentCharacterType() agrees with what is
        // worn. The forced branch above leaves the saved index alone.
        if (metaAssets && character) SaveData::SetInt("CurrentCharacterType", metaAssets->GetCharacterIndex(character));
    }
    if (Monster() && character) Monster()->SetCharacter(character);
    if (Monster() && playerMetaSave && Config().UseWeapons()) Monster()->EquipWeapon(playerMetaSave->EquippedWeapon());
    // With idle upgrades switched off, their steps are dictated here: all follow the level index
    // (index 4 gives step 4) or all stay at 0. With them on, the steps are left untouched.
    if (metaAssets && metaAssets->idleUpgrades && !Config().EnableIdleUpgrades()) {
        int step = Config().AutoIdleUpgrades() ? currentLevel() : 0;
        for (IncrementalDataBase* upgrade : metaAssets->idleUpgrades->incrementalValues)
            if (upgrade) upgrade->SetCurrentStep(step);
    }
}

void GameManager::InitializeLevel() {
    Level* level = CurrentLevelSettings();
    if (!level) {
        Debug::LogError("GameManager: no level to build (GameParams missing)");
        return;
    }
    engine::GameObject* spawned = engine::Instantiate(level->Template());
    // The template is copied once per attempt: built again next time rather than kept resident.
    engine::Templates::Release(level->levelTemplate);
    levelModule = spawned;
    // Zones of 1, 2 and 5 give a maximum of 5; a level with no end section keeps the initial 1.
    if (auto* end = spawned->GetComponentInChildren<EndSection>(true)) SetEndOfLevelMaxMultiplier(end->MaxMultiplier());
    if (engine::Transform* splineChild =
            TransformExtensions::FindImmediateChildWithTag(spawned->transform(), "LevelSpline"))
        if (auto* spline = splineChild->gameObject()->GetComponent<engine::SplineComputer>())
            StartCoroutine(WaitAndSetSplines(engine::Ref<engine::SplineComputer>(spline)));
    // Searched only after the level has been instantiated, so a boss that is part of it can be
    // found. One assigned beforehand is kept.
    if (!boss) boss = engine::World::Get().FindObjectOfType<Boss_Controller>();
    // Sky levels share the second branch with Land. Both branches set all three objects, so the
    // result does not depend on how the scene left them; the background moves for Water only.
    if (level->environmentType == EnvironmentType::Water) {
        if (bg && bgPosWaterLevel) bg->SetPosition(bgPosWaterLevel->position());
        SetActive(waterWaterLevel, true);
        SetActive(waterLandLevel, false);
        SetActive(oceanFloor, true);
    } else {
        SetActive(waterWaterLevel, false);
        SetActive(waterLandLevel, true);
        SetActive(oceanFloor, false);
    }
}

// Waits until the end of the frame, then puts the camera target, the monster and the move target
// on the same spline, so that they travel one path.
Routine GameManager::WaitAndSetSplines(engine::Ref<engine::SplineComputer> levelSpline) {
    co_await engine::WaitForEndOfFrame();
    if (characterCamTargetSF) characterCamTargetSF->SetSpline(levelSpline.get());
    if (Monster() && Monster()->TrackFollower()) Monster()->TrackFollower()->SetSpline(levelSpline.get());
    if (characterMoveTargetSF) characterMoveTargetSF->SetSpline(levelSpline.get());
}

// Only the step values are written here: the level index with auto difficulty, so index 9 gives
// step 9, otherwise 0.
void GameManager::SyncEnemyStatsWithLevel() {
    int step = Config().EnableAutoDifficulty() ? currentLevel() : 0;
    if (enemyDamageStep) enemyDamageStep->SetValue(step);
    if (enemyHpStep) enemyHpStep->SetValue(step);
}

void GameManager::SyncGameValuesWithLevel() {
    if (baseCurrency) baseCurrency->SetCurrentStep(Config().AutoBaseCurrency() ? currentLevel() : 0);
}

void GameManager::Start() { StartCoroutine(StartUpSequence()); }

Routine GameManager::StartUpSequence() {
    co_await WaitForSeconds(0.01);
    auto follow = [this](bool on) {
        if (characterCamTargetSF) characterCamTargetSF->SetFollow(on);
        if (Monster() && Monster()->TrackFollower()) Monster()->TrackFollower()->SetFollow(on);
        if (characterMoveTargetSF) characterMoveTargetSF->SetFollow(on);
    };
    // The followers run for one short wait and are stopped again before levelReady, so they stand
    // still while the level waits for the tap.
    follow(true);
    co_await WaitForSeconds(0.01);
    follow(false);
    if (levelReady) levelReady->Invoke();
    // Set after levelReady, so a tap raised from one of its handlers is still refused by
    // OnTapToStart, and before the fade, so a tap during the fade-in already counts.
    gameState = GameState::WaitingToStart;
    if (LevelTransition* fade = LevelTransition::Instance()) co_await fade->FadeIn(0);
}

// ---- each frame ----

void GameManager::Update() {
    if (gameState == GameState::FightSequence || gameState == GameState::FinishingPunch ||
        gameState == GameState::Playing) {
        // Unscaled time, so a changed time scale does not distort the measured duration. Waiting,
        // the blast and the end screens are not counted.
        if (levelDuration) levelDuration->SetValue(levelDuration->Value() + engine::Time::unscaledDeltaTime());
    }
    // The window is measured from the first pill of a group, not from the latest, and
    // OnPlayerCollectedPill stamps a new start once the count is back at 0.
    if (gameState == GameState::Playing && Config().LoseIfEatingTooMuchPills() &&
        engine::Time::time() - _collectedPillsTime >= 2.0)
        _pillsCollected = 0;
    if (engine::Input::GetMouseButtonDown(0) && !engine::EventSystem::pointerConsumedThisFrame()) HandleFightTap();
}

// ---- tap to start and the run ----

void GameManager::OnTapToStart() {
    if (gameState != GameState::WaitingToStart) return;
    if (onTapToStart) onTapToStart->RemoveOnInvoked(this, &GameManager::OnTapToStart);
    NativeAdManger* ads = NativeAdManger::Instance();
    bool ready = ads && ads->IsAdReady("level_up_mfzs");
    if (GameHud* ui = GameHud::Current())
        if (ui->rvStartBiggerButton) ui->rvStartBiggerButton->gameObject()->SetActive(false);
    int n = DisplayedLevel();
    // Offered on displayed levels 3, 6, 9 and so on: index 5 is shown as 6 and qualifies, index 6
    // is shown as 7 and does not.
    if (ready && n >= 3 && n % 3 == 0 && metaAssets) {
        Level* level = CurrentLevelSettings();
        // Converted by number, so EnvironmentType and UnlockableType have to keep matching values.
        auto type = static_cast<UnlockableType>(level ? static_cast<int>(level->environmentType) : 0);
        if (CharacterType* tryCharacter = metaAssets->GetTryCharacter(type)) {
            if (GameHud* ui = GameHud::Current()) {
                ui->OpenTryScreen(tryCharacter);
                // Leaves gameState at WaitingToStart with the tap handler already removed, so the
                // run begins only when StartGame is called later.
                return;
            }
        }
    }
    StartGame();
}

void GameManager::StartGame() {
    engine::Haptics::LightTap();
    // Both start notifications go out before gameState becomes Playing, so their handlers still
    // see the earlier state.
    onStartGame.Invoke();
    if (levelStarted) levelStarted->Invoke();
    gameState = GameState::Playing;
    if (NativeAdManger* ads = NativeAdManger::Instance()) {
        ads->StartGameInfoTj(DisplayedLevel());
        ads->LevelEnterStat(DisplayedLevel());
    }
}

void GameManager::OnPlayerCollectedPill() {
    if (!Config().LoseIfEatingTooMuchPills() || gameState != GameState::Playing) return;
    // The first pill stamps the time and the fifth within the window loses. Pills at 0, 0.5, 1,
    // 1.5 and 1.9 seconds lose the level; if the fifth comes at 2.5, Update has cleared the count
    // and it is the first of a new group.
    if (_pillsCollected++ == 0) _collectedPillsTime = static_cast<float>(engine::Time::time());
    if (_pillsCollected > 4) LoseGame();
}

void GameManager::OnPlayerToxicWasteAmountChanged(float amount) {
    // Exactly 0 is survived; only a negative amount loses. LoseGame leaves Playing, so further
    // drops do not lose the level again.
    if (Config().LoseIfAllProgressLost() && amount < 0 && gameState == GameState::Playing) LoseGame();
}

// ---- loss and win ----

void GameManager::LoseGame() {
    // Taken before gameState is overwritten with Lost below; afterwards nothing else here would
    // tell whether the run or the fight was lost.
    stateBeforeLosing = gameState;
    int n = DisplayedLevel();
    int again = playerRevived && playerRevived->Value() ? 1 : 0;
    int power = Monster() ? Monster()->CurrentEvolution() + 1 : 1;
    if (NativeAdManger* ads = NativeAdManger::Instance()) {
        ads->GameInfoTj(n, 0, again, power);
        ads->LevelFailStat(n);
    }
    if (GameHud* ui = GameHud::Current()) {
        ui->CloseFightUI();
        ui->OpenLoseScreen();
    }
    gameState = GameState::Lost;
    if (Monster()) Monster()->SetDead(true);
    Debug::Log("Lost Level");
    engine::Haptics::LongVibration();
    SetActive(victoryPoseCam, true);
    // A first loss is not reported yet, since the player may still revive; OnClickOnTryAgain
    // reports it once the retry is chosen. After a revive the loss is reported here and skipped
    // there, so levelOver does not fire twice for it.
    if (playerRevived && playerRevived->Value() && levelOver) levelOver->Invoke(false);
}

void GameManager::BeatLevel() {
    if (levelOver) levelOver->Invoke(true);
    int n = DisplayedLevel();
    int again = playerRevived && playerRevived->Value() ? 1 : 0;
    int power = Monster() ? Monster()->CurrentEvolution() + 1 : 1;
    if (NativeAdManger* ads = NativeAdManger::Instance()) {
        ads->GameInfoTj(n, 1, again, power);
        ads->LevelSueccessStat(n);
    }
    // The raised level and the reward it earned are stored together: a kill during the win
    // screens must not leave a raised level whose gems were never paid.
    GameHud* ui = GameHud::Current();
    // With no HUD or score object the reward is worked out from a score of 0, and with no
    // multiplier object from a factor of 1.
    int score = ui && ui->endFightScore ? ui->endFightScore->Value() : 0;
    PendingLevelReward::RecordWin(currentLevel(),
                                  WinRewardBaseGems(score, scoreMultiplier ? scoreMultiplier->Value() : 1));
    engine::Haptics::LongVibration();
    Debug::Log("Beat Level");
    // The same setting is tested in OnClickOnNextLevel, so the "EndLevel" interstitial comes
    // either here or after the next-level click, not at both. When it is shown here, the victory
    // pose waits for its callback.
    if (Config().InterstitialBeforeEndScreen() && RVAwareInterstitialPlayer::HasInstance())
        RVAwareInterstitialPlayer::Instance()->ShowInterstitial("EndLevel",
                                                                engine::Callback<>(this, &GameManager::AfterBeatLevel));
    else
        AfterBeatLevel();
}

void GameManager::AfterBeatLevel() {
    SetActive(victoryPoseCam, true);
    if (charAnim) charAnim->SetBool("Victory", true);
    StartCoroutine(WinSequence());
}

// Counted from the start of the routine, the roar comes at 0.5 seconds, the confetti at 1 and the
// unlock screen at 2.
Routine GameManager::WinSequence() {
    gameState = GameState::Win;
    co_await WaitForSeconds(0.5);
    // Looked up after the wait and used without another one in between, so the pointer is not held
    // while other code runs.
    if (PlayerMonster* monster = Monster())
        if (auto roar = monster->EndWinRoar())
            if (SFXManager* sfx = SFXManager::Instance()) sfx->PlaySFX(roar);
    co_await WaitForSeconds(0.5);
    SetActive(confetti, true);
    co_await WaitForSeconds(1.0);
    if (NativeAdManger* ads = NativeAdManger::Instance()) ads->IsAdReady("fast_mfzs");
    if (GameHud* ui = GameHud::Current()) ui->OpenWeaponUnlockScreen();
}

// ---- retry, next level and reload ----

void GameManager::OnClickOnTryAgain() {
    Level* level = CurrentLevelSettings();
    bool revived = playerRevived && playerRevived->Value();
    // Bonus levels are left out: giving up on one without a revive does not report a loss.
    if (level && level->levelType != LevelType::Bonus && !revived && levelOver) levelOver->Invoke(false);
    if (RVAwareInterstitialPlayer::HasInstance())
        RVAwareInterstitialPlayer::Instance()->ShowInterstitial(fmt::format("{0}:Revive", DisplayedLevel()),
                                                                engine::Callback<>(this, &GameManager::ReloadLevel));
    else
        StartCoroutine(FadeAndReload());
}

void GameManager::OnClickOnNextLevel() {
    if (Config().InterstitialBeforeEndScreen() || !RVAwareInterstitialPlayer::HasInstance())
        AfterClickNextLevel();
    else
        RVAwareInterstitialPlayer::Instance()->ShowInterstitial(
            "EndLevel", engine::Callback<>(this, &GameManager::AfterClickNextLevel));
}

void GameManager::AfterClickNextLevel() {
    engine::Haptics::LightTap();
    StartCoroutine(FadeAndReload());
}

// A plain method that an engine::Callback can hold, needed because the routine has to be started
// through StartCoroutine.
void GameManager::ReloadLevel() { StartCoroutine(FadeAndReload()); }

Routine GameManager::FadeAndReload() {
    // The fade has to finish first, so the release and the scene load happen behind it.
    if (LevelTransition* fade = LevelTransition::Instance()) co_await fade->FadeOut(0);
    // Held in the routine's frame across the wait: the predicate below polls a raw pointer into
    // this operation, which would dangle if the last owner let go.
    std::shared_ptr<engine::AsyncOperation> release = engine::SceneManager::UnloadUnusedAssets();
    engine::AsyncOperation* op = release.get();
    co_await engine::WaitUntil([op] { return op->isDone; });
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    // Loads the active scene again, or build index 1 if there is none. The new manager's Awake
    // reads the saved level, so a recorded win moves on while a loss repeats the level.
    engine::SceneManager::LoadScene(active ? active->buildIndex() : 1);
}

// ---- teardown ----

void GameManager::OnDestroy() {
    // The events are referred to by plain pointers and not owned, so handlers left behind would
    // point at a destroyed component. OnTapToStart may have removed this one already, so removing
    // an absent handler has to be harmless.
    if (onTapToStart) onTapToStart->RemoveOnInvoked(this, &GameManager::OnTapToStart);
    if (onClickedOnNextLevel) onClickedOnNextLevel->RemoveOnInvoked(this, &GameManager::OnClickOnNextLevel);
    if (onClickedOnTryAgain) onClickedOnTryAgain->RemoveOnInvoked(this, &GameManager::OnClickOnTryAgain);
    if (playerToxicWasteAmount)
        playerToxicWasteAmount->RemoveOnValueChange(this, &GameManager::OnPlayerToxicWasteAmountChanged);
    if (onPlayerCollectedPill) onPlayerCollectedPill->RemoveOnInvoked(this, &GameManager::OnPlayerCollectedPill);
    if (onRvRevivePlayerRewarded)
        onRvRevivePlayerRewarded->RemoveOnInvoked(this, &GameManager::OnRvRevivePlayerRewarded);
    // Cleared only if it still points here: a newer manager whose Awake ran before this teardown
    // must keep its place.
    if (_instance.get() == this) _instance = nullptr;
}

}  // namespace game
