// The sheet as the console lists it: every option by category, in declaration order, with its
// display name, type, range, step and wrap rule.
#include <cstdlib>

#include "game/debug/DebugOptions.h"
#include "game/persistence/UAParams.h"
#include "game/level/Boss_Controller.h"
#include "game/meta/MetaAssets.h"
#include "game/player/CameraManager.h"
#include "game/world/EnvironmentManager.h"

namespace game {
namespace {
using engine::DebugOption;
using engine::DebugOptionType;

// Flag's setter compares its text with exactly this "true", so the two must change together for a
// switch to survive the trip out as text and back.
std::string BoolText(bool v) { return v ? "true" : "false"; }
std::string IntText(int v) { return std::to_string(v); }
// std::to_string writes six decimals, and the zeros at the end are trimmed: 2.5 becomes "2.500000"
// and then "2.5". For 100 the text "100.000000" is cut to "100.", because the search stops at the
// point and so keeps the zeros before it; the point is then dropped to give "100".
std::string FloatText(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
// strtol reads the leading number and stops at the first character that does not fit: "12abc"
// gives 12, while an empty text or "abc" gives 0.
int ToInt(const std::string& s) { return static_cast<int>(std::strtol(s.c_str(), nullptr, 10)); }
// Takes the leading number in the same way, so a text without one gives 0.
float ToFloat(const std::string& s) { return std::strtof(s.c_str(), nullptr); }

// Options exchange text with the console while the game's accessors are typed; this builder and
// the ones below wrap typed accessors in the text conversion. The accessors are moved into the
// lambdas, so the option owns them for as long as it exists.
DebugOption Flag(const char* category, const char* name, const char* display, std::function<bool()> get,
                 std::function<void(bool)> set) {
    DebugOption o{category, name, display, DebugOptionType::Bool};
    o.get = [get = std::move(get)] { return BoolText(get()); };
    // Only the exact text "true" switches on; "True", "1" and an empty text all switch off.
    o.set = [set = std::move(set)](const std::string& v) { set(v == "true"); };
    return o;
}
// A switch that has no property on the sheet: `key` is both the option's name and its save key.
// The value is read from the save each time it is asked for, and counts as off until it is stored.
DebugOption KeyFlag(const char* category, const char* key, const char* display = "") {
    // The lambdas capture this copy by value, so they do not depend on the caller's pointer after
    // the call.
    std::string k = key;
    return Flag(
        category, key, display, [k] { return SaveData::GetBool(k, false); }, [k](bool v) { SaveData::SetBool(k, v); });
}
// Sets no range; a caller that needs limits passes the result through Ranged or Wrapped.
DebugOption Number(const char* category, const char* name, const char* display, std::function<int()> get,
                   std::function<void(int)> set) {
    DebugOption o{category, name, display, DebugOptionType::Int};
    o.get = [get = std::move(get)] { return IntText(get()); };
    o.set = [set = std::move(set)](const std::string& v) { set(ToInt(v)); };
    return o;
}
// Takes the option by value and hands it back, so it can be put around a builder call. The limits
// are only reported through `range`; `set` does not consult them.
DebugOption Ranged(DebugOption o, double min, double max) {
    o.range = [min, max](double& lo, double& hi) { lo = min, hi = max; };
    return o;
}
// The limits are functions because the list is built once and kept, while the counts behind them
// depend on objects that can appear or change later. Both ends belong to the range: 0 and 4 for
// five entries.
DebugOption Wrapped(DebugOption o, std::function<int()> min, std::function<int()> max) {
    o.range = [min = std::move(min), max = std::move(max)](double& lo, double& hi) { lo = min(), hi = max(); };
    o.wrap = true;
    return o;
}
// The step goes with the option; the camera rows below use 0.5 for positions and 2 for rotations.
DebugOption Decimal(const char* category, const char* name, const char* display, float step, std::function<float()> get,
                    std::function<void(float)> set) {
    DebugOption o{category, name, display, DebugOptionType::Float};
    o.step = step;
    o.get = [get = std::move(get)] { return FloatText(get()); };
    o.set = [set = std::move(set)](const std::string& v) { set(ToFloat(v)); };
    return o;
}
// Leaving out the setter makes the row read-only, which is how the name and colour labels below
// are declared.
DebugOption Text(const char* category, const char* name, const char* display, std::function<std::string()> get,
                 std::function<void(const std::string&)> set = {}) {
    DebugOption o{category, name, display, DebugOptionType::String};
    // Has to be read before `set` is moved from, since a moved-from std::function has no specified
    // content.
    o.readOnly = !set;
    o.get = std::move(get);
    o.set = std::move(set);
    return o;
}
// A button: it carries only `invoke`, with no value to read or write.
DebugOption Action(const char* category, const char* name, std::function<void()> invoke) {
    DebugOption o{category, name, "", DebugOptionType::Action};
    o.invoke = std::move(invoke);
    return o;
}

// The conversion to a signed int lets callers write Count(n) - 1 for the last index: an empty list
// gives -1, where the same subtraction on size_t would wrap to a huge number.
int Count(size_t n) { return static_cast<int>(n); }
// This count and the two below are looked up on each call and are 0 while the object that holds
// the list does not exist.
int Characters() { return MetaAssets::Instance() ? Count(MetaAssets::Instance()->Characters().size()) : 0; }
int Weapons() { return MetaAssets::Instance() ? Count(MetaAssets::Instance()->Weapons().size()) : 0; }
int Designs() { return UAParams::Instance() ? Count(UAParams::Instance()->barrels.size()) : 0; }
// Reads the whole vector through a member pointer and picks one component: 0 is x, 1 is y and any
// other number is z. Without a camera manager it reads 0.
float Axis(engine::Vector3 (CameraManager::*read)() const, int axis) {
    CameraManager* m = CameraManager::Instance();
    if (!m) return 0.f;
    engine::Vector3 v = (m->*read)();
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}
// The writing side of Axis. The manager is looked up at each call and not when the option is
// built, so the cached option never holds a pointer to it; without a manager the value is dropped.
std::function<void(float)> SetAxis(void (CameraManager::*write)(float)) {
    return [write](float v) {
        if (CameraManager* m = CameraManager::Instance()) (m->*write)(v);
    };
}
}  // namespace

// Builds the list on the first request and returns the same vector afterwards, so anything that
// may change later has to sit behind a function in the option. The cast is needed because the
// options capture a non-const `this` for their setters.
const std::vector<engine::DebugOption>& DebugOptions::DebugOptionList() const {
    if (_options.empty()) _options = const_cast<DebugOptions*>(this)->BuildOptionList();
    return _options;
}

// The order of the push_back calls is the order of the rows. Each row gives its category, its name
// and a display name that may be empty. Static readers are passed directly by name, while member
// functions need a lambda that captures `this`, so the options may be used only while this sheet
// lives.
std::vector<engine::DebugOption> DebugOptions::BuildOptionList() {
    using EM = EnvironmentManager;
    using CM = CameraManager;
    // Wrapped takes functions for both limits, so even the constant lower one needs to be
    // callable.
    auto zero = [] { return 0; };
    std::vector<DebugOption> o;
    // Level
    o.push_back(
        Ranged(Number("Level", "CurrentLevel", "", CurrentLevel, [this](int v) { SetCurrentLevel(v); }), 0, 9999));
    o.push_back(Flag("Level", "ApplyLevelTheme", "", EM::ApplyLevelTheme, [this](bool v) { SetApplyLevelTheme(v); }));
    o.push_back(
        Ranged(Number("Level", "LevelTheme", "", EM::AppliedThemeIndex, [this](int v) { SetLevelTheme(v); }), 0, 3));
    // Declared without a setter, so it only labels the theme chosen in the row above.
    o.push_back(Text("Level", "LevelThemeColor", "", LevelThemeColor));
    o.push_back(Flag("Level", "ApplyBrickTheme", "", EM::ApplyBrickTheme, [this](bool v) { SetApplyBrickTheme(v); }));
    // The number is read straight from its save key and is 0 until something is stored there.
    o.push_back(Ranged(Number(
                           "Level", "BrickTheme", "", [] { return SaveData::GetInt("AppliedBrickTheme", 0); },
                           [this](int v) { SetBrickTheme(v); }),
                       0, 1));
    o.push_back(Text("Level", "BrickThemeColor", "", BrickThemeColor));
    o.push_back(Flag("Level", "UAChangeCollectableDesign", "Change Collectable Design", UAChangeCollectableDesign,
                     [this](bool v) { SetUAChangeCollectableDesign(v); }));
    // An index into the UAParams barrel list, with the last index asked for anew each time. With
    // four barrels the range is 0 to 3, and one past 3 comes round to 0.
    o.push_back(Wrapped(Number("Level", "UACollectableDesign", "Collectable Design", UACollectableDesign,
                               [this](int v) { SetUACollectableDesign(v); }),
                        zero, [] { return Designs() - 1; }));
    o.push_back(Text("Level", "CollectableDesignName", "", CollectableDesignName));
    o.push_back(Action("Level", "ReloadLevel", [this] { ReloadLevel(); }));
    // Character
    o.push_back(
        Flag("Character", "ChangePlayerSkin", "", ChangePlayerSkin, [this](bool v) { SetChangePlayerSkin(v); }));
    // The upper limit follows the number of characters in MetaAssets at the moment the range is
    // asked for.
    o.push_back(Wrapped(Number("Character", "PlayerSkin", "", PlayerSkin, [this](int v) { SetPlayerSkin(v); }), zero,
                        [] { return Characters() - 1; }));
    o.push_back(Text("Character", "PlayerSkinName", "", PlayerSkinName));
    o.push_back(
        Flag("Character", "ToggleWaterTrail", "", ToggleWaterTrail, [this](bool v) { SetToggleWaterTrail(v); }));
    o.push_back(Flag("Character", "UseLizardSillyRunAnimation", "", UseLizardSillyRunAnimation,
                     [this](bool v) { SetUseLizardSillyRunAnimation(v); }));
    o.push_back(Flag("Character", "UAForceCharacterWeapon", "ForceCharacterWeapon", UAForceCharacterWeapon,
                     [this](bool v) { SetUAForceCharacterWeapon(v); }));
    // The range starts at -1 because that stands for no weapon: OnLevelReady finds no list entry
    // for it and passes null to EquipWeapon. Six weapons therefore give seven choices, -1 to 5.
    o.push_back(Wrapped(
        Number("Character", "UACharacterWeapon", "CharacterWeapon", UACharacterWeapon,
               [this](int v) { SetUACharacterWeapon(v); }),
        [] { return -1; }, [] { return Weapons() - 1; }));
    o.push_back(Text("Character", "CharacterWeaponName", "", CharacterWeaponName));
    o.push_back(Flag("Character", "UACharacterWalkOnWater", "Character walk on water", UACharacterWalkOnWater,
                     [this](bool v) { SetUACharacterWalkOnWater(v); }));
    o.push_back(Action("Character", "UnlockAllWeapons", [this] { UnlockAllWeapons(); }));
    // Enemy
    o.push_back(Flag("Enemy", "ChangeEnemySkin", "", ChangeEnemySkin, [this](bool v) { SetChangeEnemySkin(v); }));
    // The skins belong to the enemy in the loaded scene, so the limit is found through
    // EnemyController, which is a member and needs `this`. Without an enemy the range shrinks to
    // the single value 0.
    o.push_back(Wrapped(Number("Enemy", "EnemySkin", "", EnemySkin, [this](int v) { SetEnemySkin(v); }), zero, [this] {
        Boss_Controller* enemy = EnemyController();
        return enemy ? Count(enemy->bossTypes.size()) - 1 : 0;
    }));
    // EnemySkinName is not static, unlike PlayerSkinName, hence the lambda.
    o.push_back(Text("Enemy", "EnemySkinName", "", [this] { return EnemySkinName(); }));
    // Environment
    o.push_back(Flag("Environment", "ShowWater", "", EM::ShowWater, EM::SetShowWater));
    // Switches that pass EnvironmentManager's own setter write to it directly, without going
    // through the sheet.
    o.push_back(Flag("Environment", "ShowSkyscrapers", "", EM::ShowSkyScrapers, EM::SetShowSkyScrapers));
    o.push_back(Flag("Environment", "ShowSky", "", EM::ShowSky, EM::SetShowSky));
    // Given a setter, so this text can be edited; SetEmptyEnvironmentColor decides whether the
    // typed text is a usable colour.
    o.push_back(Text("Environment", "EmptyEnvironmentColor", "", EmptyEnvironmentColor,
                     [this](const std::string& v) { SetEmptyEnvironmentColor(v); }));
    o.push_back(Flag("Environment", "ChangeGroundColor", "", EM::ChangeGroundColor, EM::SetChangeGroundColor));
    o.push_back(
        Text("Environment", "GroundColor", "", GroundColor, [this](const std::string& v) { SetGroundColor(v); }));
    o.push_back(Flag("Environment", "ShowSand", "", EM::ShowSand, EM::SetShowSand));
    o.push_back(Flag("Environment", "ChangeSandColor", "", EM::ChangeSandColor, EM::SetChangeSandColor));
    o.push_back(Text("Environment", "SandColor", "", SandColor, [this](const std::string& v) { SetSandColor(v); }));
    // Goes through the sheet's setter instead of the manager's, because that one also sends the
    // property notification.
    o.push_back(Flag("Environment", "ChangeGroundTexture", "", EM::ChangeGroundTexture,
                     [this](bool v) { SetChangeGroundTexture(v); }));
    // The limits fit GroundTextureType, which tells only 0 from everything else.
    o.push_back(Ranged(
        Number("Environment", "GroundTexture", "", EM::GroundTexture, [this](int v) { SetGroundTexture(v); }), 0, 1));
    o.push_back(Text("Environment", "GroundTextureType", "", GroundTextureType));
    o.push_back(Flag("Environment", "ShowOceanFloor", "", EM::ShowOceanFloor, EM::SetShowOceanFloor));
    // Camera
    o.push_back(Flag("Camera", "UAUseMenuCamera", "Use Menu Camera", UAUseMenuCamera,
                     [this](bool v) { SetUAUseMenuCamera(v); }));
    // Read-only: the camera is changed with the buttons below, and this row shows which one is in
    // use.
    o.push_back(Text("Camera", "UACurrentGameCamera", "Current game camera", UACurrentGameCamera));
    o.push_back(Action("Camera", "DefaultCamera", [this] { DefaultCamera(); }));
    o.push_back(Action("Camera", "Fat2FitCamera", [this] { Fat2FitCamera(); }));
    o.push_back(Action("Camera", "BridgeCenterCamera", [this] { BridgeCenterCamera(); }));
    o.push_back(Action("Camera", "TopViewCamera", [this] { TopViewCamera(); }));
    o.push_back(Action("Camera", "MoreDistanceCamera", [this] { MoreDistanceCamera(); }));
    o.push_back(Flag("Camera", "ChangeCameraPosition", "", CM::ChangeCameraPosition, CM::SetChangeCameraPosition));
    // Reading goes through the whole position vector, writing through a setter for one axis. The
    // index given to Axis must name the same axis as the setter, here 0 with SetCameraX.
    o.push_back(Decimal(
        "Camera", "CameraX", "X", 0.5f, [] { return Axis(&CM::CameraPosition, 0); }, SetAxis(&CM::SetCameraX)));
    o.push_back(Decimal(
        "Camera", "CameraY", "Y", 0.5f, [] { return Axis(&CM::CameraPosition, 1); }, SetAxis(&CM::SetCameraY)));
    o.push_back(Decimal(
        "Camera", "CameraZ", "Z", 0.5f, [] { return Axis(&CM::CameraPosition, 2); }, SetAxis(&CM::SetCameraZ)));
    // Fight Camera
    const char* fc = "Fight Camera";
    // These rows repeat the camera pattern for the fight camera, which also has a rotation.
    o.push_back(
        Flag(fc, "ChangeFightCameraPosition", "", CM::ChangeFightCameraPosition, CM::SetChangeFightCameraPosition));
    o.push_back(Decimal(
        fc, "FightCameraX", "X", 0.5f, [] { return Axis(&CM::FightCameraPosition, 0); },
        SetAxis(&CM::SetFightCameraX)));
    o.push_back(Decimal(
        fc, "FightCameraY", "Y", 0.5f, [] { return Axis(&CM::FightCameraPosition, 1); },
        SetAxis(&CM::SetFightCameraY)));
    o.push_back(Decimal(
        fc, "FightCameraZ", "Z", 0.5f, [] { return Axis(&CM::FightCameraPosition, 2); },
        SetAxis(&CM::SetFightCameraZ)));
    // Rotation rows move by 2 per step, four times the position step.
    o.push_back(Decimal(
        fc, "FightCameraRotationX", "RotationX", 2.f, [] { return Axis(&CM::FightCameraRotation, 0); },
        SetAxis(&CM::SetFightCameraRotationX)));
    o.push_back(Decimal(
        fc, "FightCameraRotationY", "RotationY", 2.f, [] { return Axis(&CM::FightCameraRotation, 1); },
        SetAxis(&CM::SetFightCameraRotationY)));
    o.push_back(Decimal(
        fc, "FightCameraRotationZ", "RotationZ", 2.f, [] { return Axis(&CM::FightCameraRotation, 2); },
        SetAxis(&CM::SetFightCameraRotationZ)));
    // Win Camera
    const char* wc = "Win Camera";
    // The win camera has a switch and a position only.
    o.push_back(Flag(wc, "ChangeWinCameraPosition", "", CM::ChangeWinCameraPosition, CM::SetChangeWinCameraPosition));
    o.push_back(Decimal(
        wc, "WinCameraX", "X", 0.5f, [] { return Axis(&CM::WinCameraPosition, 0); }, SetAxis(&CM::SetWinCameraX)));
    o.push_back(Decimal(
        wc, "WinCameraY", "Y", 0.5f, [] { return Axis(&CM::WinCameraPosition, 1); }, SetAxis(&CM::SetWinCameraY)));
    o.push_back(Decimal(
        wc, "WinCameraZ", "Z", 0.5f, [] { return Axis(&CM::WinCameraPosition, 2); }, SetAxis(&CM::SetWinCameraZ)));
    // UI
    o.push_back(Action("UI", "ToggleTopUI", [this] { ToggleTopUI(); }));
    o.push_back(Action("UI", "ToggleMessagesUI", [this] { ToggleMessagesUI(); }));
    o.push_back(Action("UI", "ToggleWinScreen", [this] { ToggleWinScreen(); }));
    o.push_back(Action("UI", "ToggleLoseScreen", [this] { ToggleLoseScreen(); }));
    // Ads
    o.push_back(Flag("Ads", "UAShowInterstitials", "Show Interstitials", UAShowInterstitials,
                     [this](bool v) { SetUAShowInterstitials(v); }));
    // Save
    DebugOption gems = Number("Save", "Gems", "", Gems, [this](int v) { SetGems(v); });
    // Number takes no step, so the option is kept in a local and changed before it joins the list.
    // It has no range either; SetGems itself stops negative amounts.
    gems.step = 100;
    o.push_back(gems);
    // Runs as soon as it is invoked; nothing here asks for confirmation.
    o.push_back(Action("Save", "ResetSave", [this] { ResetSave(); }));
    o.push_back(Action("Save", "UnlockAll", [this] { UnlockAll(); }));
    // Lose Conditions
    for (const char* key : {"OverrideLoseConditions", "LoseIfAllProgressLost", "LoseIfEatingTooMuchPills"})
        o.push_back(KeyFlag("Lose Conditions", key));
    // Idle Upgrades
    const std::pair<const char*, const char*> idle[] = {
        {"UAOverrideEnableIdleUpgrades", "Override Idle Upgrades Enabled"},
        {"UAEnableIdleUpgrades", "Enable Idle Upgrades"},
        {"UAOverrideEnableAutoDifficulty", "Override Auto Difficulty Enabled"},
        {"UAEnableAutoDifficulty", "Enable Auto Difficulty"},
        {"UAOverrideAutoIdleUpgrades", "Override Auto Idle Upgrades"},
        {"UAAutoIdleUpgrades", "Auto Idle Upgrades"},
        {"UAOverrideAutoBaseCurrency", "Override Auto Base Currency"},
        {"UAAutoBaseCurrency", "Auto Base Currency"},
    };
    // KeyFlag copies each key, so the options do not need this local array after the loop.
    for (const auto& [key, display] : idle) o.push_back(KeyFlag("Idle Upgrades", key, display));
    return o;
}

}  // namespace game
