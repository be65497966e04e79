#pragma once
// Introduces the idle-upgrade panel once: on the second level the damage upgrade is free, and
// taking it closes the introduction for good ("FirstDamageUpgradeOffered"). It also decides
// whether the panel shows at all: only when idle upgrades are on and not automatic.
#include "game/foundation/ScriptableData.h"
#include "game/meta/IncrementalDataInt.h"
#include "platform/loop/MonoBehaviour.h"

namespace game {

class UIIncrementalButton;
class UIIncrementalPanel;

class UIIdleUpgradesIntroduction : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(UIIdleUpgradesIntroduction)
    ENGINE_REFERENCES(engine::MonoBehaviour, panel, pointer)
    static constexpr const char* kFirstDamageUpgradeOfferedKey = "FirstDamageUpgradeOffered";

    engine::Ref<UIIncrementalPanel> panel;
    IncrementalDataInt* damageUpgrade = nullptr;
    IntScriptableData* currentLevel = nullptr;  // 0-based
    BoolScriptableData* introductionShowing = nullptr;
    // Optional: moved sideways over the damage button (a hand that points at it).
    engine::Ref<engine::Transform> pointer;

    // The first button of the panel that shows the damage upgrade (null when none).
    UIIncrementalButton* DamageButton() const;
    static bool Allowed();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void OnIncrementalUpdated(IncrementalDataBase* updated);
    void OnPanelReady();
    void Hide();
    void OfferFreeDamage();
    int _stepWhenOffered = 0;
};

}  // namespace game
