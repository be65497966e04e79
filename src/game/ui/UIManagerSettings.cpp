// The HUD's settings switches and the channel's buttons.
#include "game/persistence/SaveData.h"
#include "game/audio/SFXManager.h"
#include "game/ui/UIManager.h"
#include "platform/sdk/CoreManager.h"
#include "platform/sdk/Haptics.h"
#include "platform/sdk/PayManager.h"
#include "platform/ui/Image.h"

namespace game {

// Applies the stored switch to the icon and the sound manager. An absent key reads as 1, and a
// value other than 1 counts as off. Without a sound manager the icon is still updated.
void UIManager::SetSoundOnUI() {
    SFXManager* sfx = SFXManager::Instance();
    if (SaveData::GetInt(kSoundOnKey, 1) == 1) {
        if (soundToggleButton) soundToggleButton->sprite = soundOnIcon;
        if (sfx) {
            // Set before the ambience starts, so the manager already counts as on when it is asked
            // to play.
            sfx->soundOn = true;
            sfx->StartAmbience();
        }
    } else {
        if (soundToggleButton) soundToggleButton->sprite = soundOffIcon;
        if (sfx) {
            sfx->soundOn = false;
            sfx->DisableAllSounds();
        }
    }
}

// Passes the switch on to the haptics layer even when there is no button to show it.
void UIManager::SetHapticsOnUI() {
    bool on = SaveData::GetInt(kHapticsOnKey, 1) == 1;
    if (hapticsToggleButton) hapticsToggleButton->sprite = on ? hapticsOnIcon : hapticsOffIcon;
    engine::Haptics::SetEnabled(on);
}

// The new value is stored first because SetSoundOnUI reads it back from the save; the other order
// would apply the old state.
void UIManager::ToggleSoundOn() {
    bool on = SaveData::GetInt(kSoundOnKey, 1) == 1;
    SaveData::SetInt(kSoundOnKey, on ? 0 : 1);
    SetSoundOnUI();
}

// Flips between 1 and 0, so the first press on a fresh save stores 0.
void UIManager::ToggleHapticsOn() {
    bool on = SaveData::GetInt(kHapticsOnKey, 1) == 1;
    SaveData::SetInt(kHapticsOnKey, on ? 0 : 1);
    SetHapticsOnUI();
}

void UIManager::OpenPrivacyPolicy() {
    if (engine::CoreManager* core = engine::CoreManager::Instance()) core->OpenPrivacyPolicy();
}

void UIManager::OpenUserAgreement() {
    if (engine::CoreManager* core = engine::CoreManager::Instance()) core->OpenUserAgreementByWeb();
}

void UIManager::OpenMoreGame() {
    if (engine::PayManager* pay = engine::PayManager::Instance()) pay->OpenMoreGame();
}

}  // namespace game
