#pragma once
// The heads-up display as the level's state machine and the player monster reach it: the calls
// they make and the parts of the fight overlay they read and toggle directly. UIManager
// (game/ui, above both) implements it and installs the lookup, so `Current()` is the live
// UIManager, or null when none is up (the calls are then skipped, as without a HUD).
#include "game/foundation/ScriptableData.h"
#include "platform/core/Object.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Slider;
class Transform;
}  // namespace engine

namespace game {

class CharacterType;

class GameHud {
public:
    virtual ~GameHud() = default;

    static GameHud* Current() { return _lookup ? _lookup() : nullptr; }
    // UIManager's lookup of its live instance (a plain function: nothing to unregister).
    static void InstallLookup(GameHud* (*lookup)()) { _lookup = lookup; }

    engine::Ref<engine::Animator> hitVignette;
    engine::Ref<engine::Button> rvStartBiggerButton;
    engine::Ref<engine::GameObject> endFightUI;
    engine::Ref<engine::Image> playerHealthBarFill;
    engine::Ref<engine::Image> enemyHealthBarFill;
    float beginningEnemyHealth = 0, beginningPlayerHealth = 0;
    engine::Ref<engine::GameObject> finalAttackGauge;
    engine::Ref<engine::Slider> finalAttackGaugeArrow;
    IntScriptableData* endFightScore = nullptr;
    engine::Ref<engine::GameObject> upgradeProgressBarContainer;

    // The fight overlay.
    virtual void OpenFightUI(int enemyHp, int playerHp) = 0;
    virtual void HitEnemy(float fillAmount, float attackAmount) = 0;
    virtual void HitPlayer(float fillAmount, float attackAmount) = 0;
    virtual void RefreshFightUI() = 0;
    virtual void CloseFightUI() = 0;
    virtual void ShowBrutalityText() = 0;
    virtual void ShowLaunch(engine::Transform* flying) = 0;
    // The end-of-level screens.
    virtual void OpenWeaponUnlockScreen() = 0;
    virtual void OpenLoseScreen() = 0;
    virtual void OpenTryScreen(CharacterType* character) = 0;
    // The run: gems, the score multiplier and the evolution bar.
    virtual void CalculateCoinsCollected(int multiplier) = 0;
    virtual void CollectCoin() = 0;
    virtual void UpdateEvolutionProgressBar(float has, float needed, int currentEvolutionIndex) = 0;
    virtual void SwapEvolution(int evolutionPhaseNo, bool less) = 0;

private:
    static inline GameHud* (*_lookup)() = nullptr;
};

}  // namespace game
