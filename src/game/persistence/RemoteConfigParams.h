#pragma once
// The switches and numbers a remote configuration would tune ("Config/RemoteConfigParams").
// No remote source exists: the shipped asset (assets/Config/RemoteConfigParams.json) is the
// remote configuration. In a development build, debug-override settings written by the debug
// sheet act first; an authored override field that is set acts next; otherwise the player-build
// value of the getter is in force.
#include "platform/core/Assets.h"

namespace game {

class RemoteConfigParams : public engine::Asset {
public:
    const char* TypeName() const override { return "RemoteConfigParams"; }

    bool overrideUseWeapons = false;
    bool useWeapons = true;
    bool overrideWeaponFrequency = false;
    int weaponFrequency = 6;
    bool overrideStartBiggerMinLevel = false;
    int startBiggerMinLevel = 0;
    bool useInterstitialRewardVideoIntervalRemoteParameter = true;
    float interstitialRewardVideoInterval = 20.f;
    bool useInterstitialIntervalRemoteParameter = true;
    float interstitialInterval = 20.f;
    bool overrideInterstitialMinLevel = false;
    int interstitialMinLevel = 1;
    bool overrideIdleIncomeRvMultiplier = false;
    int idleIncomeRvMultiplier = 2;
    bool overrideIdleMinLevel = false;
    int idleIncomeMinLevel = 3;
    bool overrideEnableAutoDifficulty = false;
    bool enableAutoDifficulty = false;
    bool overrideEnableIdleUpgrades = false;
    bool enableIdleUpgrades = false;
    bool overrideAutoIdleUpgrades = false;
    bool enableAutoIdleUpgrades = false;
    bool overrideAutoBaseCurrency = false;
    bool enableAutoBaseCurrency = false;
    // The base gem reward of a won level when AutoBaseCurrency is on: this at the first level,
    // times the coefficient per level (the win pays its share by the end-of-track multiplier).
    int autoBaseCurrencyBaseValue = 100;
    float autoBaseCurrencyStepCoefficient = 1.05f;

    bool UseWeapons() const;
    int WeaponFrequency() const;
    int StartBiggerMinLevel() const;
    float InterstitialRewardVideoInterval() const;
    float InterstitialInterval() const;
    int InterstitialMinLevel() const;
    bool InterstitialBeforeEndScreen() const { return true; }
    int IdleIncomeRvMultiplier() const;
    int IdleIncomeMinLevel() const;
    bool LoseIfAllProgressLost() const;
    bool LoseIfEatingTooMuchPills() const;
    bool EnableAutoDifficulty() const;
    bool EnableIdleUpgrades() const;
    bool AutoIdleUpgrades() const;
    bool AutoBaseCurrency() const;

    static RemoteConfigParams* Instance();
    static void RegisterAssetType();
};

}  // namespace game
