/*
 * Serves both the held weapon and the pickups on the track, told apart by isWeaponPickup. A pickup
 * decides in Awake whether it stays, then takes the next unlockable weapon as its definition and
 * shows that model. On contact with the player it hands the definition to the Character_Controller
 * and destroys itself.
 */
#include "game/player/Weapon.h"

#include "game/level/GameManager.h"
#include "game/meta/PlayerMetaSave.h"
#include "game/meta/UnlockableWeapon.h"
#include "game/persistence/RemoteConfigParams.h"
#include "game/player/Character_Controller.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"

namespace game {

// A frequency of 3 keeps pickups on indices 2, 5 and 8; zero or less keeps none and also avoids a
// modulo by zero.
bool Weapon::PickupStaysOnLevel(int levelIndex, int weaponFrequency) {
    return weaponFrequency > 0 && (levelIndex + 1) % weaponFrequency == 0;
}

void Weapon::Awake() {
    RemoteConfigParams* config = RemoteConfigParams::Instance();
    if (isWeaponPickup) {
        if (!config || !config->UseWeapons()) {
            engine::Object::Destroy(gameObject());
            return;
        }
        int level = currentLevel ? currentLevel->Value() : 0;
        if (!PickupStaysOnLevel(level, config->WeaponFrequency())) {
            engine::Object::Destroy(gameObject());
            return;
        }
    }
    // This runs for the held weapon too: children other than the effect and the current _weapon
    // go.
    for (engine::Transform* child : transform()->children()) {
        engine::GameObject* g = child->gameObject();
        if (g != pickUpFX.get() && g != _weapon.get()) engine::Object::Destroy(g);
    }
    if (isWeaponPickup) {
        PlayerMetaSave* save = PlayerMetaSave::Instance();
        UnlockableWeapon* next = save ? save->NextUnlockableWeapon() : nullptr;
        if (!next) {
            engine::Object::Destroy(gameObject());
            return;
        }
        SetWeaponAsset(next);
    }
    ShowPickUpFX();
}

void Weapon::ShowPickUpFX() {
    if (pickUpFX) pickUpFX->SetActive(isWeaponPickup);
}

void Weapon::SetWeaponAsset(UnlockableWeapon* weapon) {
    // The definition is stored and the old model dropped even when the new weapon is null or has
    // no model, which leaves _weapon empty.
    _weaponData = weapon;
    if (_weapon) engine::Object::Destroy(_weapon.get());
    _weapon = nullptr;
    engine::GameObject* model = weapon ? weapon->WeaponTemplate() : nullptr;
    if (!model) return;
    engine::GameObject* copy = engine::Instantiate(model, transform());
    engine::Transform* t = copy->transform();
    t->SetLocalPosition(model->transform()->localPosition());
    t->SetLocalRotation(model->transform()->localRotation());
    t->SetLocalScale(model->transform()->localScale());
    _weapon = copy;
}

void Weapon::OnTriggerEnter(engine::Collider* other) {
    // A pickup already marked for destruction ignores further contacts, so it equips only once.
    if (!isWeaponPickup || !other || !other->CompareTag("Player") || gameObject()->IsDestroyRequested()) return;
    GameManager* gm = GameManager::instance();
    if (gm && gm->charCon) gm->charCon->EquipWeapon(_weaponData);
    engine::Object::Destroy(gameObject());
}

void Weapon::SetPickupType() {
    if (!weaponTypes.empty()) {
        int pick = engine::Random::Range(0, static_cast<int>(weaponTypes.size()));
        for (int i = 0; i < static_cast<int>(weaponTypes.size()); ++i)
            if (auto& model = weaponTypes[static_cast<size_t>(i)]) model->SetActive(i == pick);
        // If the picked slot is empty, no model shows and weaponType keeps its former value.
        if (auto& shown = weaponTypes[static_cast<size_t>(pick)]) weaponType = shown->name;
    }
    ShowPickUpFX();
}

void Weapon::SwapWeapon(const std::string& newWeaponType) {
    for (auto& model : weaponTypes)
        if (model) model->SetActive(model->name == newWeaponType);
    weaponType = newWeaponType;
}

}  // namespace game
