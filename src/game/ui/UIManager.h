#pragma once
// The heads-up display and the door to the end-of-level screens: title overlay, evolution bar,
// fight overlay (names, health bars, damage numbers, emotes, finish-him and brutality banners,
// final-attack gauge), the win, lose, unlock and try screens, the sound and haptics toggles and
// the channel-specific buttons.
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/ScriptableData.h"
#include "game/foundation/Singletons.h"
#include "game/level/GameHud.h"
#include "platform/core/Callback.h"
#include "platform/core/Math.h"

namespace engine {
class Animator;
class Image;
class Text;
class Slider;
class Button;
class Sprite;
}  // namespace engine

namespace game {

class AssetProgressionScreen;
class WeaponUnlockScreen;
class SuperMonsterScreen;
class CharacterType;

// The HUD's two stored switches: 1 = on (the default when absent), 0 = off.
inline constexpr const char* kSoundOnKey = "Sound On";
inline constexpr const char* kHapticsOnKey = "Haptics On";

// The fight overlay's bars and gauge, the vignette, the start-bigger button, the end-fight score
// and the evolution bar's container are GameHud's fields: the level and the monster reach them.
class UIManager : public MonoSingleton<UIManager>, public GameHud {
public:
    ENGINE_TYPE_NAME(UIManager)
    ENGINE_REFERENCES(MonoSingleton<UIManager>, _ui, tutorial, assetProgressionScreen, weaponUnlockScreen, winScreen,
                      loseScreen, tryScreen, hitVignette, rvStartBiggerButton, endFightUI, tapFast, playerHealthBarFill,
                      enemyHealthBarFill, playerName, enemyName, healthLeftPlayer, healthLeftEnemy,
                      damageDealtToPlayerPos, damageDealtToEnemyPos, damageDealtTextTemplate, hitEnemyEmoteText,
                      finishHimText, brutalityText, launchText, launchDistanceText, finalAttackGauge,
                      finalAttackGaugeArrow, levelNumText, upgradeProgressBarContainer, upgradeProgressBarBase,
                      upgradeProgressFill, currentEvolutionPhaseNo, nextEvolutionPhaseNo, maxLevelGO, soundToggleButton,
                      hapticsToggleButton, btn_userFeedbook, txt_qq)

    engine::Ref<engine::GameObject> _ui;
    engine::Ref<engine::GameObject> tutorial;
    engine::Ref<AssetProgressionScreen> assetProgressionScreen;
    engine::Ref<WeaponUnlockScreen> weaponUnlockScreen;
    engine::Ref<engine::GameObject> winScreen;
    engine::Ref<engine::GameObject> loseScreen;
    engine::Ref<SuperMonsterScreen> tryScreen;
    engine::Ref<engine::GameObject> tapFast;
    engine::Ref<engine::Text> playerName, enemyName, healthLeftPlayer, healthLeftEnemy;
    float enemyHealth = 0, playerHealth = 0;
    engine::Ref<engine::Transform> damageDealtToPlayerPos, damageDealtToEnemyPos;
    engine::Ref<engine::GameObject> damageDealtTextTemplate;
    engine::Ref<engine::Text> hitEnemyEmoteText;
    std::vector<std::string> hitEnemyEmoteTexts;
    engine::Ref<engine::GameObject> finishHimText, brutalityText;
    // The launch: "K.O.!" and how far the thrown enemy has flown, from the final punch on.
    engine::Ref<engine::GameObject> launchText;
    engine::Ref<engine::Text> launchDistanceText;
    engine::Ref<engine::Text> levelNumText;
    IntScriptableData* collectedCurrency = nullptr;
    IntScriptableData* scoreMultiplier = nullptr;
    engine::Ref<engine::GameObject> upgradeProgressBarBase;
    engine::Ref<engine::Image> upgradeProgressFill;
    engine::Ref<engine::Text> currentEvolutionPhaseNo, nextEvolutionPhaseNo;
    engine::Ref<engine::GameObject> maxLevelGO;
    std::vector<engine::Color> evolutionProgressBarColors;
    engine::Ref<engine::Image> soundToggleButton;
    std::shared_ptr<engine::Sprite> soundOnIcon, soundOffIcon;
    engine::Ref<engine::Image> hapticsToggleButton;
    std::shared_ptr<engine::Sprite> hapticsOnIcon, hapticsOffIcon;
    engine::Ref<engine::GameObject> btn_userFeedbook, txt_qq;

    static const char* const suffixes[6];

    void Start() override;
    void OnSingletonDestroy() override;

    void StartGame();
    void OpenFightUI(int enemyHp, int playerHp) override;
    void HitEnemy(float fillAmount, float attackAmount) override;
    void HitPlayer(float fillAmount, float attackAmount) override;
    void RefreshFightUI() override;
    void StartFinisherSequence();
    void CloseFightUI() override;
    void ShowBrutalityText() override;
    engine::Routine ShowBrutalitySequence();
    // The finishing caption gives way to the K.O. and the distance `flying` travels from here.
    void ShowLaunch(engine::Transform* flying) override;
    engine::Routine LaunchSequence(engine::Ref<engine::Transform> flying);
    void OpenWinScreen();
    void OpenWeaponUnlockScreen() override;
    void OpenAssetProgressionScreen(CharacterType* character, const engine::Callback<>& onProgressionOver);
    void OpenLoseScreen() override;
    void OpenTryScreen(CharacterType* character) override;
    void ToggleWinScreen();
    void ToggleLoseScreen();
    void ToggleUI();
    void CalculateCoinsCollected(int multiplier) override;
    void CollectCoin() override;
    void UpdateEvolutionProgressBar(float has, float needed, int currentEvolutionIndex) override;
    void SwapEvolution(int evolutionPhaseNo, bool less) override;
    void ToggleSoundOn();
    void ToggleHapticsOn();
    void SetSoundOnUI();
    void SetHapticsOnUI();
    void OpenPrivacyPolicy();
    void OpenUserAgreement();
    void OpenMoreGame();
    void OpenGDPR() {}
    // Compact number text: 1.5K, 2.0M, 999.9K (truncated, never rounded up); below 1000 the
    // shortest text of the float (999, 12.5).
    static std::string KMBText(float num);
    static void KMBMaker(engine::Text* label, float num);
    static int RoundToNearestTenth(float num);

private:
    // A pooled damage number at `at`, under the fight overlay, back in the pool after 0.5 s.
    void ShowDamageNumber(engine::Transform* at, float damage);
};

}  // namespace game
