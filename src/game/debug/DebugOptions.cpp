// The sheet's properties: "Level", "Character" and "Enemy". Each setter writes its value where
// the game reads it and raises the change notification when the console must refresh.
#include "game/debug/DebugOptions.h"

#include "game/level/Boss_Controller.h"
#include "game/level/GameManager.h"
#include "game/meta/CharacterType.h"
#include "game/meta/MetaAssets.h"
#include "game/meta/PlayerMetaSave.h"
#include "game/meta/UnlockableWeapon.h"
#include "game/persistence/UAParams.h"
#include "game/player/Character_Controller.h"
#include "game/world/EnvironmentManager.h"
#include "game/world/LevelTheme.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/loop/Time.h"

namespace game {
namespace {
// Zero also stands for missing meta assets; SetPlayerSkin then stores its value unwrapped.
int CharacterCount() {
    MetaAssets* meta = MetaAssets::Instance();
    return meta ? static_cast<int>(meta->Characters().size()) : 0;
}
int WeaponCount() {
    MetaAssets* meta = MetaAssets::Instance();
    return meta ? static_cast<int>(meta->Weapons().size()) : 0;
}
// Null when there is no game manager or it has no character, so callers test the result before
// touching the live player.
Character_Controller* Player() {
    GameManager* gm = GameManager::instance();
    return gm ? gm->charCon.get() : nullptr;
}
// An index outside the list gives null. That includes -1, which the weapon option uses for no
// weapon.
UnlockableWeapon* WeaponAt(int index) {
    MetaAssets* meta = MetaAssets::Instance();
    if (!meta || index < 0 || index >= static_cast<int>(meta->Weapons().size())) return nullptr;
    return meta->Weapons()[static_cast<size_t>(index)];
}
}  // namespace

// Stays at normal speed until a saved scale replaces it; ReloadLevel applies whatever is here.
float DebugOptions::_timeScale = 1.f;

DebugOptions& DebugOptions::Current() {
    // Allocated once and not deleted, so references to it stay valid even while other static
    // objects are destroyed at exit.
    static DebugOptions* current = new DebugOptions();  // lives for the whole process
    return *current;
}

// Works on the offset from min, modulo the number of values in the range. For 0..4 the span is 5:
// 5 gives offset 0 and returns 0, while -1 leaves remainder -1, becomes 4 and returns 4. An empty
// range returns min, which also avoids a division by zero.
int DebugOptions::Wrap(int value, int min, int max) {
    if (max < min) return min;
    // The wider type keeps the subtraction and the + 1 from overflowing when the limits are far
    // apart.
    const long long span = static_cast<long long>(max) - min + 1;
    long long offset = (static_cast<long long>(value) - min) % span;
    // The remainder takes the sign of the dividend in C++, so values below min need one span
    // added.
    if (offset < 0) offset += span;
    return static_cast<int>(offset + min);
}

void DebugOptions::OnPropertyChanged(const std::string& propertyName) {
    if (!PropertyChanged.empty()) PropertyChanged.Invoke(this, propertyName);
    if (!NotifyPropertyChanged.empty()) NotifyPropertyChanged.Invoke(propertyName);
}

// ---- Level ----

int DebugOptions::CurrentLevel() { return SaveData::GetInt("Current Level", 0); }

// The save is written first, then the running game is told if there is one. Without a game manager
// only the saved value changes.
void DebugOptions::SetCurrentLevel(int level) {
    SaveData::SetInt("Current Level", level);
    if (GameManager* gm = GameManager::instance()) gm->SetCurrentLevel(level);
    OnPropertyChanged("CurrentLevel");
}

void DebugOptions::SetApplyLevelTheme(bool on) {
    EnvironmentManager::SetApplyLevelTheme(on);
    OnPropertyChanged("ApplyLevelTheme");
}

void DebugOptions::SetLevelTheme(int index) {
    EnvironmentManager::SetAppliedThemeIndex(index);
    OnPropertyChanged("LevelTheme");
}

// Empty text means that level themes are switched off, or that there is no environment manager or
// current theme.
std::string DebugOptions::LevelThemeColor() {
    EnvironmentManager* env = EnvironmentManager::Instance();
    if (!env || !EnvironmentManager::ApplyLevelTheme()) return "";
    game::LevelTheme* theme = env->CurrentTheme();
    return theme ? theme->name : "";
}

void DebugOptions::SetApplyBrickTheme(bool on) {
    EnvironmentManager::SetApplyBrickTheme(on);
    OnPropertyChanged("ApplyBrickTheme");
}

void DebugOptions::SetBrickTheme(int index) {
    EnvironmentManager::SetAppliedBrickTheme(static_cast<EnvironmentManager::BrickTheme>(index));
    OnPropertyChanged("BrickTheme");
}

std::string DebugOptions::BrickThemeColor() {
    int stored = SaveData::GetInt("AppliedBrickTheme", 0);
    // The stored number is checked before the cast, so a value other than 0 or 1 yields empty text
    // instead of an unknown enumerator.
    if (stored < 0 || stored > 1) return "";
    return ToName(static_cast<EnvironmentManager::BrickTheme>(stored));
}

void DebugOptions::SetUAChangeCollectableDesign(bool on) {
    SaveData::SetBool("UAChangeCollectableDesign", on);
    // This call takes no argument, so the new choice is saved before it runs.
    SetCollectableDesign();
    OnPropertyChanged("UAChangeCollectableDesign");
}

void DebugOptions::SetUACollectableDesign(int design) {
    UAParams* ua = UAParams::Instance();
    const int count = ua ? static_cast<int>(ua->barrels.size()) : 0;
    // With three barrels, 3 wraps to 0 and -1 to 2. When no list is available there is no range to
    // wrap into, and the number is stored as given.
    SaveData::SetInt("UACollectableDesign", count > 0 ? Wrap(design, 0, count - 1) : design);
    SetCollectableDesign();
    OnPropertyChanged("UACollectableDesign");
}

std::string DebugOptions::CollectableDesignName() {
    UAParams* ua = UAParams::Instance();
    int design = UACollectableDesign();
    // The index is checked again here because the setter can store an unwrapped one.
    if (!UAChangeCollectableDesign() || !ua || design < 0 || design >= static_cast<int>(ua->barrels.size())) return "";
    return ua->barrels[static_cast<size_t>(design)];
}

void DebugOptions::ReloadLevel() {
    // The saved scale is put back before the reload, so the level does not restart at whatever
    // scale is in force now.
    engine::Time::SetTimeScale(_timeScale);
    if (GameManager* gm = GameManager::instance()) gm->ReloadLevel();
}

// ---- Character ----

bool DebugOptions::ChangePlayerSkin() { return GameManager::ForceCharacterType(); }

void DebugOptions::SetChangePlayerSkin(bool on) {
    SaveData::SetBool("ForceCharacterType", on);
    OnPropertyChanged("ChangePlayerSkin");
}

int DebugOptions::PlayerSkin() { return GameManager::CurrentCharacterType(); }

// Only the save changes here; the live character is not touched. The value wraps around the
// character list when that list is known and is stored unchanged otherwise.
void DebugOptions::SetPlayerSkin(int skin) {
    const int count = CharacterCount();
    SaveData::SetInt("CurrentCharacterType", count > 0 ? Wrap(skin, 0, count - 1) : skin);
    OnPropertyChanged("PlayerSkin");
}

// Gives a name only while the skin is forced, and checks the index because the saved number may
// not fit the current list.
std::string DebugOptions::PlayerSkinName() {
    MetaAssets* meta = MetaAssets::Instance();
    const int skin = PlayerSkin();
    if (!ChangePlayerSkin() || !meta || skin < 0 || skin >= static_cast<int>(meta->Characters().size())) return "";
    return meta->Characters()[static_cast<size_t>(skin)]->name;
}

void DebugOptions::SetToggleWaterTrail(bool on) {
    SaveData::SetBool("ToggleWaterTrail", on);
    // The live trail follows at once if a player with one exists; otherwise only the setting is
    // stored.
    if (Character_Controller* player = Player(); player && player->waterTrail) player->waterTrail->SetActive(on);
}

void DebugOptions::SetUseLizardSillyRunAnimation(bool on) {
    SaveData::SetBool("UseLizardSillyRunAnimation", on);
    UpdateLizardRunAnimation();
}

// Switching on seeds the forced weapon with the index of the one equipped in the save, or -1 if
// there is none, and leaves the live player alone. Switching off hands the player the save's
// equipped weapon again, which replaces the forced one.
void DebugOptions::SetUAForceCharacterWeapon(bool on) {
    SaveData::SetBool("UAForceCharacterWeapon", on);
    PlayerMetaSave* save = PlayerMetaSave::Instance();
    MetaAssets* meta = MetaAssets::Instance();
    UnlockableWeapon* equipped = save ? save->EquippedWeapon() : nullptr;
    if (on) {
        SaveData::SetInt("UACharacterWeapon", meta && equipped ? meta->GetWeaponIndex(equipped) : -1);
    } else if (Character_Controller* player = Player()) {
        player->EquipWeapon(equipped);
    }
    OnPropertyChanged("UAForceCharacterWeapon");
}

void DebugOptions::SetUACharacterWeapon(int weapon) {
    // The range starts at -1 so that stepping through the weapons also passes no weapon. With
    // three weapons the span is 4: 3 wraps to -1, and -2 wraps to 2. With no weapons the range is
    // just -1, so each input ends there.
    const int wrapped = Wrap(weapon, -1, WeaponCount() - 1);
    SaveData::SetInt("UACharacterWeapon", wrapped);
    // The wrapped index is used here too, so the player holds the same weapon that was saved; -1
    // passes null.
    if (Character_Controller* player = Player()) player->EquipWeapon(WeaponAt(wrapped));
    OnPropertyChanged("UACharacterWeapon");
}

std::string DebugOptions::CharacterWeaponName() {
    if (!UAForceCharacterWeapon()) return "";
    UnlockableWeapon* w = WeaponAt(UACharacterWeapon());
    return w ? w->Name() : "";
}

void DebugOptions::SetUACharacterWalkOnWater(bool on) { SaveData::SetBool("UACharacterWalkOnWater", on); }

void DebugOptions::UnlockAllWeapons() {
    MetaAssets* meta = MetaAssets::Instance();
    if (!meta) return;
    for (UnlockableWeapon* w : meta->Weapons())
        if (w) w->Unlock();
}

// ---- Enemy ----

bool DebugOptions::ChangeEnemySkin() { return GameManager::ForceEnemyType(); }

void DebugOptions::SetChangeEnemySkin(bool on) {
    SaveData::SetBool("ForceEnemyType", on);
    OnPropertyChanged("ChangeEnemySkin");
}

int DebugOptions::EnemySkin() { return SaveData::GetInt("CurrentEnemyType", 0); }

void DebugOptions::SetEnemySkin(int skin) {
    Boss_Controller* enemy = EnemyController();
    // The number of skins comes from the live enemy, so without one nothing is saved and no change
    // is raised.
    if (!enemy) return;
    const int count = static_cast<int>(enemy->bossTypes.size());
    SaveData::SetInt("CurrentEnemyType", count > 0 ? Wrap(skin, 0, count - 1) : skin);
    OnPropertyChanged("EnemySkin");
}

// The name is that of the game object carrying the boss type. An unforced skin, a missing enemy,
// an index out of range or an empty entry gives empty text.
std::string DebugOptions::EnemySkinName() const {
    if (!ChangeEnemySkin()) return "";
    Boss_Controller* enemy = EnemyController();
    const int skin = EnemySkin();
    if (!enemy || skin < 0 || skin >= static_cast<int>(enemy->bossTypes.size())) return "";
    BossType* type = enemy->bossTypes[static_cast<size_t>(skin)].get();
    return type ? type->gameObject()->name : "";
}

// Looks only at root objects, so an enemy nested under another object is not found. The first
// loaded scene named Main settles the result, and later scenes are not searched.
Boss_Controller* DebugOptions::EnemyController() const {
    for (const auto& scene : engine::World::Get().scenes()) {
        if (!scene || scene->name() != "Main" || !scene->isLoaded()) continue;
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            if (!root || root->name != "Enemy") continue;
            if (auto* controller = root->GetComponent<Boss_Controller>()) return controller;
            // The first root named Enemy decides: if it lacks the controller the search ends and
            // the warning below is logged.
            break;
        }
        engine::Debug::LogWarning("Couldn't find Enemy game object in main scene");
        return nullptr;
    }
    // No loaded main scene is treated as an ordinary state and gives null without a warning.
    return nullptr;
}

}  // namespace game
