#pragma once
// What the run shows the player about itself: the gems picked up so far, counting with a "+1"
// pop for each, and a bar of how far the arena (the fight) still is. Shown while the level runs.
#include "game/foundation/ScriptableData.h"
#include "platform/loop/MonoBehaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class RunFeedback : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(RunFeedback)
    ENGINE_REFERENCES(engine::MonoBehaviour, panel, gemCount, gemPop, progressFill)
    engine::Ref<engine::GameObject> panel;    // shown only while the level runs
    engine::Ref<engine::Text> gemCount;       // the run's gems
    engine::Ref<engine::Text> gemPop;         // "+1", popped again for every gem
    engine::Ref<engine::Image> progressFill;  // 0 at the start of the track, 1 at the arena
    IntScriptableData* collectedGems = nullptr;
    float popSeconds = 0.6f;

    void Update() override;

private:
    int _shownGems = -1;
    float _popLeft = 0;
};

}  // namespace game
