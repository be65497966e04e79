/*
 * Decides which value of each tunable is in force, and registers the loader that fills the fields
 * from the shipped asset. The numeric getters and UseWeapons choose between an authored field and
 * a constant written here. The four getters built on Resolve let debug settings win first, and the
 * two lose conditions depend on debug settings alone. Nothing is cached here, so a changed debug
 * setting acts on the next call.
 */
#include "game/persistence/RemoteConfigParams.h"

#include "game/persistence/SaveData.h"
#include "platform/core/AssetLoadContext.h"
#include "platform/loop/Application.h"

namespace game {
namespace {
bool Dev() { return engine::Application::isDevelopmentBuild(); }

// Development build: the debug override key; then the shipped asset's override; then the player value.
bool Resolve(const char* debugOverrideKey, const char* debugValueKey, bool authoringOverride, bool authored,
             bool playerValue) {
    // The debug pair wins outright: with the override key on and the value key missing the result
    // is false, even if the asset authors true. Outside a development build neither key is read.
    if (Dev() && SaveData::GetBool(debugOverrideKey, false)) return SaveData::GetBool(debugValueKey, false);
    if (authoringOverride) return authored;
    return playerValue;
}
}  // namespace

// The field's initial true has no effect until the override flag is set.
bool RemoteConfigParams::UseWeapons() const { return overrideUseWeapons ? useWeapons : false; }
// With the flag off the result is 5, not the field's initial 6.
int RemoteConfigParams::WeaponFrequency() const { return overrideWeaponFrequency ? weaponFrequency : 5; }
int RemoteConfigParams::StartBiggerMinLevel() const { return overrideStartBiggerMinLevel ? startBiggerMinLevel : 3; }
float RemoteConfigParams::InterstitialRewardVideoInterval() const {
    // This flag works the other way round from the override flags: while it is on, as by default,
    // the authored interval is ignored and 20 is returned.
    return useInterstitialRewardVideoIntervalRemoteParameter ? 20.f : interstitialRewardVideoInterval;
}
float RemoteConfigParams::InterstitialInterval() const {
    return useInterstitialIntervalRemoteParameter ? 20.f : interstitialInterval;
}
int RemoteConfigParams::InterstitialMinLevel() const { return overrideInterstitialMinLevel ? interstitialMinLevel : 1; }
int RemoteConfigParams::IdleIncomeRvMultiplier() const {
    return overrideIdleIncomeRvMultiplier ? idleIncomeRvMultiplier : 2;
}
int RemoteConfigParams::IdleIncomeMinLevel() const { return overrideIdleMinLevel ? idleIncomeMinLevel : 3; }

// Both keys must be on in a development build; a player build gets false.
bool RemoteConfigParams::LoseIfAllProgressLost() const {
    return Dev() && SaveData::GetBool("OverrideLoseConditions", false) &&
           SaveData::GetBool("LoseIfAllProgressLost", false);
}
bool RemoteConfigParams::LoseIfEatingTooMuchPills() const {
    return Dev() && SaveData::GetBool("OverrideLoseConditions", false) &&
           SaveData::GetBool("LoseIfEatingTooMuchPills", false);
}
bool RemoteConfigParams::EnableAutoDifficulty() const {
    return Resolve("UAOverrideEnableAutoDifficulty", "UAEnableAutoDifficulty", overrideEnableAutoDifficulty,
                   enableAutoDifficulty, false);
}
bool RemoteConfigParams::EnableIdleUpgrades() const {
    return Resolve("UAOverrideEnableIdleUpgrades", "UAEnableIdleUpgrades", overrideEnableIdleUpgrades,
                   enableIdleUpgrades, false);
}
bool RemoteConfigParams::AutoIdleUpgrades() const {
    return Resolve("UAOverrideAutoIdleUpgrades", "UAAutoIdleUpgrades", overrideAutoIdleUpgrades, enableAutoIdleUpgrades,
                   false);
}
bool RemoteConfigParams::AutoBaseCurrency() const {
    return Resolve("UAOverrideAutoBaseCurrency", "UAAutoBaseCurrency", overrideAutoBaseCurrency, enableAutoBaseCurrency,
                   false);
}

RemoteConfigParams* RemoteConfigParams::Instance() {
    auto& reg = engine::AssetRegistry::Get();
    // A missing asset gives null here, before TryFind is asked for it.
    if (!reg.Contains("Config/RemoteConfigParams")) return nullptr;
    return reg.TryFind<RemoteConfigParams>("Config/RemoteConfigParams");
}

void RemoteConfigParams::RegisterAssetType() {
    engine::AssetRegistry::Get().RegisterType("RemoteConfigParams", [](const engine::AssetLoadContext& c) {
        auto p = std::make_unique<RemoteConfigParams>();
// The member's name doubles as the key in the asset, so renaming a member changes what is read. A
// field missing from the asset keeps its initial value from the header.
#define FIELD(name) p->name = c.Get<decltype(p->name)>(#name, p->name)
        FIELD(overrideUseWeapons);
        FIELD(useWeapons);
        FIELD(overrideWeaponFrequency);
        FIELD(weaponFrequency);
        FIELD(overrideStartBiggerMinLevel);
        FIELD(startBiggerMinLevel);
        FIELD(useInterstitialRewardVideoIntervalRemoteParameter);
        FIELD(interstitialRewardVideoInterval);
        FIELD(useInterstitialIntervalRemoteParameter);
        FIELD(interstitialInterval);
        FIELD(overrideInterstitialMinLevel);
        FIELD(interstitialMinLevel);
        FIELD(overrideIdleIncomeRvMultiplier);
        FIELD(idleIncomeRvMultiplier);
        FIELD(overrideIdleMinLevel);
        FIELD(idleIncomeMinLevel);
        FIELD(overrideEnableAutoDifficulty);
        FIELD(enableAutoDifficulty);
        FIELD(overrideEnableIdleUpgrades);
        FIELD(enableIdleUpgrades);
        FIELD(overrideAutoIdleUpgrades);
        FIELD(enableAutoIdleUpgrades);
        FIELD(overrideAutoBaseCurrency);
        FIELD(enableAutoBaseCurrency);
        // These two have no override flag; what is loaded here is the value itself.
        FIELD(autoBaseCurrencyBaseValue);
        FIELD(autoBaseCurrencyStepCoefficient);
#undef FIELD
        return p;
    });
}

}  // namespace game
