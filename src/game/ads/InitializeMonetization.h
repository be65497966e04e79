#pragma once
// Feeds the remote-config interval into the interstitial manager and switches interstitials
// on or off for each level when the level flow reports the level ready.
#include "game/foundation/ScriptableData.h"
#include "game/foundation/ScriptableEvent.h"
#include "game/foundation/Singletons.h"

namespace game {

class InitializeMonetization : public MonoSingleton<InitializeMonetization> {
public:
    ENGINE_TYPE_NAME(InitializeMonetization)

    ScriptableEvent<>* onLevelReady = nullptr;
    IntScriptableData* currentLevel = nullptr;  // 0-based

    void OnLevelReady();

protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;
};

}  // namespace game
