#pragma once
// The boot scene's component: records the channel, starts analytics (every error or exception
// logged later sends the design event "Exception"), sends "app_loading_show", runs its boot
// steps while the loading progress rises to 0.5, then loads the main scene asynchronously.
#include <chrono>
#include <vector>

#include "game/foundation/BootAction.h"
#include "game/foundation/ScriptableData.h"
#include "platform/loop/MonoBehaviour.h"
#include "platform/loop/SceneManager.h"

namespace game {

class BootGame : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(BootGame)
    ENGINE_REFERENCES(engine::MonoBehaviour, actionsBeforeLoading)
    // Boot steps: components that implement IBootAction, run one after the other.
    std::vector<engine::Ref<engine::Component>> actionsBeforeLoading;
    FloatScriptableData* loadingProgress = nullptr;
    int sceneIndex = 1;
    engine::LoadSceneMode mode = engine::LoadSceneMode::Single;
    std::chrono::system_clock::time_point startTime;

    void Start() override;
    void OnDestroy() override;
    engine::Routine LoadYourAsyncScene();

    // The analytics hook stays for the whole process; installed once.
    static void InstallExceptionTracking();

private:
    float Progress() const;
    void SetProgress(float v);
};

// A boot step that reads the network reachability and finishes at once.
class WaitForRewardVideoAvailabilityBootAction : public engine::MonoBehaviour, public IBootAction {
public:
    ENGINE_TYPE_NAME(WaitForRewardVideoAvailabilityBootAction)
    engine::Routine Execute() override;
};

}  // namespace game
