#pragma once
// The one component of the main scene that owns a single attempt at a single level: it restores
// the level number, dresses the monster, builds the level, waits for the first tap, runs the
// level, hands over to the end fight, and ends the attempt with a win or a loss. Every retry and
// every next level reloads the whole main scene, so it lives exactly one attempt.
#include <vector>

#include "game/foundation/ScriptableData.h"
#include "game/foundation/ScriptableEvent.h"
#include "game/level/FightTapRate.h"
#include "game/world/Level.h"
#include "platform/core/Callback.h"
#include "platform/core/Random.h"
#include "platform/loop/MonoBehaviour.h"

namespace engine {
class SplineFollower;
class VirtualCamera;
class Animator;
class SplineComputer;
}  // namespace engine

namespace game {

class Character_Controller;
class PlayerMonster;
class Boss_Controller;
class MetaAssets;
class PlayerMetaSave;
class IncrementalDataInt;
class CharacterType;
class MyUnlockableAsset;

class GameManager : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(GameManager)
    ENGINE_REFERENCES(engine::MonoBehaviour, charCon, onStartGame, reachedEndOfLevel, characterCamTargetSF,
                      characterMoveTargetSF, boss, victoryPoseCam, confetti, charAnim, levelModule, bg, bgPosWaterLevel,
                      waterLandLevel, waterWaterLevel, oceanFloor, windlines, attackParticles, finishParticle,
                      endFightCamera, enemyPunchedCamera)
    // Far beyond any authored campaign (levels repeat), and far from overflowing "+ 1".
    static constexpr int kMaxLevelIndex = 1000000;

    enum class GameState : int {
        Loading = 0,
        WaitingToStart = 1,
        FightSequence = 2,
        FinishingPunch = 3,
        BlastingThroughBuildings = 4,
        Playing = 5,
        Lost = 6,
        Win = 7
    };

    // The live game manager (null between scenes).
    static GameManager* instance() { return _instance.get(); }

    bool _isInShop = false;
    GameState gameState = GameState::Loading;
    engine::Ref<Character_Controller> charCon;
    GameState stateBeforeLosing = GameState::Loading;
    IntScriptableData* playerIncrementalDamageValue = nullptr;
    engine::CallbackList<> onStartGame;
    engine::CallbackList<> onFightTap;  // each tap of the fight and of the finishing punch
    engine::CallbackList<> reachedEndOfLevel;
    engine::Ref<engine::SplineFollower> characterCamTargetSF;
    engine::Ref<engine::SplineFollower> characterMoveTargetSF;
    engine::Ref<Boss_Controller> boss;
    bool punching = false;
    int scoreMultiplierAmount = 1;
    engine::Ref<engine::GameObject> victoryPoseCam;
    engine::Ref<engine::GameObject> confetti;
    float attackStrength = 0;
    float attackStrengthMultiplier = 1;
    // Faster taps punch faster, up to the cap (authored in assets/level/flow.json): the player's
    // punch plays at `fightPunchRate` punches per second at speed 1 and speeds up with the tap
    // rate measured over `fightTapRateWindow` seconds, until `fightTapRateCap` taps per second.
    float fightPunchRate = 2.f;
    float fightTapRateCap = 8.f;
    FightTapRate fightTapRate;
    // The spread of the player's punches, drawn from a stream of the fight's own (seeded from the
    // shared source when the fight starts), so the n-th punch of a fight hits as hard however
    // fast the player taps.
    engine::RandomStream fightDice;
    engine::Ref<engine::Animator> charAnim;
    engine::Ref<engine::GameObject> levelModule;
    engine::Ref<engine::Transform> bg;
    engine::Ref<engine::Transform> bgPosWaterLevel;
    engine::Ref<engine::GameObject> waterLandLevel;
    engine::Ref<engine::GameObject> waterWaterLevel;
    engine::Ref<engine::GameObject> oceanFloor;
    engine::Ref<engine::GameObject> windlines;
    std::vector<engine::Ref<engine::GameObject>> attackParticles;  // templates
    engine::Ref<engine::GameObject> finishParticle;                // template
    engine::Ref<engine::VirtualCamera> endFightCamera;
    engine::Ref<engine::GameObject> enemyPunchedCamera;
    bool testing = false;
    IntScriptableData* currentLevelData = nullptr;
    FloatScriptableData* levelDuration = nullptr;
    ScriptableEvent<>* levelReady = nullptr;
    ScriptableEvent<>* levelStarted = nullptr;
    BoolScriptableEvent* levelOver = nullptr;
    ScriptableEvent<>* onTapToStart = nullptr;
    ScriptableEvent<>* onClickedOnNextLevel = nullptr;
    ScriptableEvent<>* onClickedOnTryAgain = nullptr;
    IntScriptableData* collectedGems = nullptr;
    FloatScriptableData* playerToxicWasteAmount = nullptr;
    ScriptableEvent<>* onPlayerCollectedPill = nullptr;
    BoolScriptableData* playerRevived = nullptr;
    ScriptableEvent<>* onRvRevivePlayerRewarded = nullptr;
    IntScriptableData* playerHp = nullptr;
    float _collectedPillsTime = 0;
    int _pillsCollected = 0;
    MetaAssets* metaAssets = nullptr;
    PlayerMetaSave* playerMetaSave = nullptr;
    IncrementalDataInt* enemyHp = nullptr;
    IncrementalDataInt* enemyDamage = nullptr;
    IntScriptableData* enemyHpStep = nullptr;
    IntScriptableData* enemyDamageStep = nullptr;
    IncrementalDataInt* baseCurrency = nullptr;
    IntScriptableData* scoreMultiplier = nullptr;
    engine::RoutineHandle finishingPunchTimer;
    engine::RoutineHandle camShakeCR;

    // Properties.
    int EndOfLevelMaxMultiplier() const { return _endOfLevelMaxMultiplier; }
    void SetEndOfLevelMaxMultiplier(int v) { _endOfLevelMaxMultiplier = v; }
    IntScriptableData* PlayerIncrementalDamageValue() const { return playerIncrementalDamageValue; }
    int currentLevel() const;
    void SetCurrentLevel(int level);
    Level* CurrentLevelSettings() const;
    static int CurrentCharacterType();
    static bool ForceCharacterType();
    int CurrentEnemyType() const;
    static bool ForceEnemyType();
    int MaxBaseCurrencyForCurrentLevel() const;
    static bool InitializedMeta() { return _initializedMeta; }
    static void SetInitializedMeta(bool v) { _initializedMeta = v; }

    // Once when the application starts, before the main scene loads.
    static void OnGameLoad() { _initializedMeta = false; }

    // Lifecycle.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void InitializeEnemyStats();
    void InitializePlayer();
    void InitializeLevel();
    engine::Routine WaitAndSetSplines(engine::Ref<engine::SplineComputer> levelSpline);
    void SyncEnemyStatsWithLevel();
    void SyncGameValuesWithLevel();
    engine::Routine StartUpSequence();
    void OnTapToStart();
    void StartGame();
    void LoseGame();
    void BeatLevel();
    void AfterBeatLevel();
    engine::Routine WinSequence();
    void OnClickOnTryAgain();
    void OnClickOnNextLevel();
    void AfterClickNextLevel();
    void ReloadLevel();
    engine::Routine FadeAndReload();
    void OnPlayerToxicWasteAmountChanged(float amount);
    void OnPlayerCollectedPill();

    // The end fight.
    void ReachedEndOfLevel();
    void HandleFightTap();
    void HitEnemy();
    void HitPlayer();
    void StartFinishingSequence();
    engine::Routine FinishingPunchTimer();
    void PerformedFinishingPunch();
    void ShakeCamera();
    engine::Routine CamShakeCR();

    // Revive and gallery hooks.
    void OnRvRevivePlayerRewarded();
    void RevivePlayer(engine::Callback<> onRevived);
    engine::Routine RevivePolls(engine::Callback<> onRevived);
    void ResumeRun();
    engine::Routine ResumeRunWhenRunning();
    void ResumeFight();
    void OnShopOpened();
    void OnShopClosed();
    void OnShopCurrentCategoryChanged();
    void OnAssetSelectionChanged(MyUnlockableAsset* selected);

private:
    // The monster behind `charCon`, reached through its interface (the player folder lies above).
    PlayerMonster* Monster() const;
    CharacterType* EquippedCharacterForEnvironment() const;
    int DisplayedLevel() const { return currentLevel() + 1; }

    static engine::Ref<GameManager> _instance;
    static bool _initializedMeta;
    int _endOfLevelMaxMultiplier = 1;
    bool _finishingTimerStarted = false;
};

}  // namespace game
