/*
 * Offers the damage upgrade free and watches for it to be taken. OnEnable decides whether the
 * offer is due, notes the upgrade's step and frees the button; OnIncrementalUpdated compares later
 * steps with that note, saves the flag and hides the object. The flag is checked at each entry
 * point, so a finished introduction does not come back.
 */
#include "game/ui/UIIdleUpgradesIntroduction.h"

#include "game/persistence/RemoteConfigParams.h"
#include "game/persistence/SaveData.h"
#include "game/ui/UIIncrementalButton.h"
#include "game/ui/UIIncrementalPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace game {

bool UIIdleUpgradesIntroduction::Allowed() {
    static const RemoteConfigParams defaults;
    const RemoteConfigParams* config = RemoteConfigParams::Instance();
    // With no config instance the built-in defaults decide.
    if (!config) config = &defaults;
    return config->EnableIdleUpgrades() && !config->AutoIdleUpgrades();
}

UIIncrementalButton* UIIdleUpgradesIntroduction::DamageButton() const {
    if (!panel || !damageUpgrade) return nullptr;
    for (auto& button : panel->Buttons)
        if (button && button->Incremental() == damageUpgrade) return button.get();
    return nullptr;
}

void UIIdleUpgradesIntroduction::Awake() {
    // Bound from Awake to OnDestroy rather than while enabled, so both handlers can run on a
    // hidden object and check activeInHierarchy themselves.
    IncrementalDataBase::IncrementalUpdated().Add(this, &UIIdleUpgradesIntroduction::OnIncrementalUpdated);
    if (panel) panel->onPanelReady.Add(this, &UIIdleUpgradesIntroduction::OnPanelReady);
}

void UIIdleUpgradesIntroduction::OnDestroy() {
    IncrementalDataBase::IncrementalUpdated().Remove(this, &UIIdleUpgradesIntroduction::OnIncrementalUpdated);
    if (panel) panel->onPanelReady.Remove(this, &UIIdleUpgradesIntroduction::OnPanelReady);
}

void UIIdleUpgradesIntroduction::Hide() { gameObject()->SetActive(false); }

void UIIdleUpgradesIntroduction::OnEnable() {
    const bool allowed = Allowed();
    // Done before the early return, because the panel's visibility must be settled even when no
    // introduction is due.
    if (panel) panel->gameObject()->SetActive(allowed);
    // Starts at -1 so that a missing currentLevel does not pass for level 1.
    int level = -1;
    if (currentLevel) currentLevel->TryGetValue(level);
    if (!allowed || level != 1 || SaveData::GetBool(kFirstDamageUpgradeOfferedKey, false)) {
        Hide();
        return;
    }
    // The mark OnIncrementalUpdated measures against: offered at step 0, a republished 0 is
    // ignored and step 1 closes the introduction.
    _stepWhenOffered = damageUpgrade ? damageUpgrade->CurrentStep() : 0;
    OfferFreeDamage();
    if (introductionShowing) introductionShowing->SetValue(true);
}

void UIIdleUpgradesIntroduction::OnDisable() {
    // Hide leads here too, so the shared value is cleared both when the upgrade is taken and when
    // OnEnable turns the offer down.
    if (introductionShowing) introductionShowing->SetValue(false);
}

// The panel rebuilt its buttons while the introduction shows: the new damage button is free too.
void UIIdleUpgradesIntroduction::OnPanelReady() {
    if (!gameObject()->activeInHierarchy() || SaveData::GetBool(kFirstDamageUpgradeOfferedKey, false)) return;
    OfferFreeDamage();
}

void UIIdleUpgradesIntroduction::OfferFreeDamage() {
    UIIncrementalButton* damage = DamageButton();
    // The panel may have no damage button yet; OnPanelReady then makes the offer again.
    if (!damage) return;
    damage->SetIsFree(true);
}

// The panel lays its cards out after they are made: the pointer follows the damage card.
void UIIdleUpgradesIntroduction::LateUpdate() {
    UIIncrementalButton* damage = pointer ? DamageButton() : nullptr;
    if (!damage) return;
    // Only x is replaced; the pointer keeps its own height and depth.
    engine::Vector3 at = pointer->position();
    at.x = damage->transform()->position().x;
    pointer->SetPosition(at);
}

void UIIdleUpgradesIntroduction::OnIncrementalUpdated(IncrementalDataBase* updated) {
    if (!gameObject()->activeInHierarchy() || !updated || updated != damageUpgrade) return;
    if (SaveData::GetBool(kFirstDamageUpgradeOfferedKey, false)) return;
    // Start-up republishes every value: only the step being taken closes the introduction.
    if (damageUpgrade->CurrentStep() <= _stepWhenOffered) return;
    // The button returns to its normal price before the introduction hides, since nothing here
    // would reset it afterwards.
    if (UIIncrementalButton* damage = DamageButton()) damage->SetIsFree(false);
    // Saved before hiding, so the next OnEnable finds the offer used up.
    SaveData::SetBool(kFirstDamageUpgradeOfferedKey, true);
    Hide();
}

}  // namespace game
