/*
 * Presents the next weapon to unlock and offers it for a video. OnEnable either passes straight on
 * when CanShow refuses, or fixes the weapon in _weapon, builds its model and starts Present, which
 * brings up the buttons after the opening effects. The base class then settles the offer through
 * the overrides here, which equip the weapon and advance the save's target.
 */
#include "game/ui/WeaponUnlockScreen.h"

#include "game/ads/NativeAdManger.h"
#include "game/audio/ActionComponent.h"
#include "game/audio/TransformExtensions.h"
#include "game/foundation/GlobalDate.h"
#include "game/level/GameManager.h"
#include "game/meta/PlayerMetaSave.h"
#include "game/meta/UnlockableWeapon.h"
#include "game/persistence/RemoteConfigParams.h"
#include "game/player/Character_Controller.h"
#include "game/player/Weapon.h"
#include "platform/core/Layers.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"

namespace game {

namespace {
// Follows the manager, the character and its weapon holder, and gives null as soon as one of them
// is missing.
UnlockableWeapon* WeaponPlayedWith() {
    GameManager* gm = GameManager::instance();
    Character_Controller* player = gm ? gm->charCon.get() : nullptr;
    Weapon* holder = player ? player->weapon.get() : nullptr;
    return holder ? holder->WeaponData() : nullptr;
}
}  // namespace

bool WeaponUnlockScreen::CanShow() {
    RemoteConfigParams* config = RemoteConfigParams::Instance();
    if (!config || !config->UseWeapons()) return false;
    PlayerMetaSave* save = PlayerMetaSave::Instance();
    UnlockableWeapon* next = save ? save->NextUnlockableWeapon() : nullptr;
    // The null test has to come first: with no next weapon and no weapon in hand, two nulls would
    // compare as equal and the screen would open with nothing to offer.
    if (!next || WeaponPlayedWith() != next) return false;
    NativeAdManger* ads = NativeAdManger::Instance();
    return ads && ads->IsAdReady(kPlacement);
}

MyUnlockableAsset* WeaponUnlockScreen::Item() const { return _weapon; }

void WeaponUnlockScreen::ShowButtons(bool show) {
    if (rvGetInGroup) rvGetInGroup->gameObject()->SetActive(show);
    if (loseItButton) loseItButton->gameObject()->SetActive(show);
}

void WeaponUnlockScreen::OnClaimed() {
    // Uses the weapon fixed in OnEnable, so it equips the one that was on offer whatever the
    // save's target is by then.
    if (PlayerMetaSave* save = PlayerMetaSave::Instance()) save->SetEquippedWeapon(_weapon);
}

void WeaponUnlockScreen::AdvanceTarget() {
    if (PlayerMetaSave* save = PlayerMetaSave::Instance()) save->GoToNextUnlockableWeapon();
}

void WeaponUnlockScreen::OnEnable() {
    // A Present left over from an earlier showing could otherwise bring the buttons up before this
    // showing's effects are done.
    StopAllCoroutines();
    if (!CanShow()) {
        onProgressionOver.Invoke();
        gameObject()->SetActive(false);
        return;
    }
    // They stay hidden until Present has waited for the effects.
    ShowButtons(false);
    NativeAdManger* ads = NativeAdManger::Instance();
    if (ads && GlobalDate::channel == "oppo") ads->OpenPlaqueAd(kPlaqueOnLeave, 0);
    if (ads) ads->ShowReadryButtonTJ(kPlacement);
    // Clears the stand of an earlier showing's model, so two weapons do not stand in each other.
    if (modelRoot) TransformExtensions::DestroyChildren(modelRoot->transform());

    PlayerMetaSave* save = PlayerMetaSave::Instance();
    // Kept for the whole showing: Item and OnClaimed read this pointer, which does not move when
    // the save's target advances.
    _weapon = save ? save->NextUnlockableWeapon() : nullptr;
    _weaponModel = nullptr;
    if (engine::GameObject* model = _weapon ? _weapon->WeaponTemplate() : nullptr; model && modelRoot) {
        _weaponModel = engine::Instantiate(model, modelRoot->transform());
        int layer = engine::LayerMask::NameToLayer(kModelLayer);
        // An unknown layer name gives a negative number; the model then keeps the layers it came
        // with.
        if (layer >= 0) TransformExtensions::SetLayerToHierarchy(_weaponModel->transform(), layer);
    } else if (_weapon) {
        // A missing model does not end the offer: the buttons still come up and the weapon can
        // still be claimed.
        engine::Debug::LogWarningFormat("No model to present for {0}", _weapon->name);
    }
    if (weaponImage && weaponImage->material && _weapon)
        weaponImage->material->SetFloat("_Brightness", _weapon->unlockModelBrightness);
    StartCoroutine(Present());
}

engine::Routine WeaponUnlockScreen::Present() {
    engine::Ref<WeaponUnlockScreen> self = this;
    if (onUnlockedActions) {
        ActionObject me(gameObject());
        engine::Routine effects = onUnlockedActions->TriggerAsync(me, me, me, {});
        co_await effects;
    }
    // The screen may have been destroyed during the wait, so the reference is tested before a
    // member is touched.
    if (!self) co_return;
    ShowButtons(true);
}

}  // namespace game
