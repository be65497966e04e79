#pragma once
// The debug options sheet: the game's page in the in-game debug console, for the people who film
// footage and tune the game. Most options are persistent settings that other components read at
// the moment they need them (their readers, DebugSwitches, sit in game/persistence so every game
// library can ask without reaching up to this one); the rest read and write live values of other
// components.
// `Current` is the one instance; its option list (categories, display names, ranges, steps,
// wrap rules and actions, in declaration order) is what the console and --debug show and set.
#include <string>
#include <vector>

#include "game/persistence/DebugSwitches.h"
#include "game/persistence/SaveData.h"
#include "platform/core/Callback.h"
#include "platform/loop/GamePause.h"
#include "platform/sdk/DebugConsole.h"

namespace game {

class Boss_Controller;

// The persistent switches (DebugOptions::CaptureMode() and the rest) come from DebugSwitches.
class DebugOptions : public engine::DebugOptionsContainer, public DebugSwitches {
public:
    static DebugOptions& Current();

    // The console's change callback (sender and property name) and the standard notification.
    engine::CallbackList<DebugOptions*, const std::string&> PropertyChanged;
    engine::CallbackList<const std::string&> NotifyPropertyChanged;
    void OnPropertyChanged(const std::string& propertyName);

    // The game time scale saved when the console panel opened.
    static float _timeScale;

    // ---- "Level" ----
    static int CurrentLevel();
    void SetCurrentLevel(int level);
    void SetApplyLevelTheme(bool on);
    void SetLevelTheme(int index);
    static std::string LevelThemeColor();
    void SetApplyBrickTheme(bool on);
    void SetBrickTheme(int index);
    static std::string BrickThemeColor();
    void SetUAChangeCollectableDesign(bool on);
    void SetUACollectableDesign(int design);
    static std::string CollectableDesignName();
    void ReloadLevel();

    // ---- "Character" ----
    static bool ChangePlayerSkin();
    void SetChangePlayerSkin(bool on);
    static int PlayerSkin();
    void SetPlayerSkin(int skin);
    static std::string PlayerSkinName();
    void SetToggleWaterTrail(bool on);
    void SetUseLizardSillyRunAnimation(bool on);
    void SetUAForceCharacterWeapon(bool on);
    void SetUACharacterWeapon(int weapon);
    static std::string CharacterWeaponName();
    void SetUACharacterWalkOnWater(bool on);
    void UnlockAllWeapons();

    // ---- "Enemy" ----
    static bool ChangeEnemySkin();
    void SetChangeEnemySkin(bool on);
    static int EnemySkin();
    void SetEnemySkin(int skin);
    std::string EnemySkinName() const;
    // The enemy's controller in the loaded main scene; null (with a warning when the scene is
    // loaded but has no enemy) otherwise.
    Boss_Controller* EnemyController() const;

    // ---- "Environment" (colours as "RRGGBB"; text that does not parse is ignored) ----
    static std::string EmptyEnvironmentColor();
    void SetEmptyEnvironmentColor(const std::string& hex);
    static std::string GroundColor();
    void SetGroundColor(const std::string& hex);
    static std::string SandColor();
    void SetSandColor(const std::string& hex);
    void SetChangeGroundTexture(bool on);
    void SetGroundTexture(int texture);
    static std::string GroundTextureType();

    // ---- "Camera" ----
    void SetUAUseMenuCamera(bool on);
    static std::string UACurrentGameCamera();
    void DefaultCamera();
    void Fat2FitCamera();
    void BridgeCenterCamera();
    void TopViewCamera();
    void MoreDistanceCamera();

    // ---- "UI", "Ads", "Save" ----
    void ToggleTopUI();
    void ToggleMessagesUI();
    void ToggleWinScreen();
    void ToggleLoseScreen();
    void SetUAShowInterstitials(bool on);
    static int Gems();
    void SetGems(int gems);
    void ResetSave();
    void UnlockAll();

    // ---- capture work ----
    void SetCollectableDesign();
    void UpdateLizardRunAnimation();

    // Start-up hooks, run once after the first scene of the process has loaded.
    void OnStartup();
    void Initialize();
    // Subscribes the start-up hooks to the first scene load (content calls this once).
    static void InstallStartupHooks();

    // Cyclic wrap into [min, max]: one past the maximum is the minimum and one below the minimum
    // the maximum.
    static int Wrap(int value, int min, int max);

    const std::vector<engine::DebugOption>& DebugOptionList() const override;

    void OnLevelReady();
    void OnConsoleVisibilityChanged(bool open);

private:
    DebugOptions() = default;
    void RaiseCameraEvent(const char* action);
    std::vector<engine::DebugOption> BuildOptionList();
    mutable std::vector<engine::DebugOption> _options;
    engine::PauseHold _consolePause;
    bool _initialized = false;
};

}  // namespace game
