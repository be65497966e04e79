#pragma once
// Small track hooks: the end-of-track trigger's target, and a callback list run at start.
#include "game/level/GameManager.h"
#include "platform/loop/MonoBehaviour.h"

namespace game {

class SplineEvents : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(SplineEvents)
    void ReachedEndOfLevel() {
        if (GameManager* gm = GameManager::instance()) gm->ReachedEndOfLevel();
    }
};

class StartListener : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(StartListener)
    ENGINE_REFERENCES(engine::MonoBehaviour, onStart)
    engine::CallbackList<> onStart;
    void Start() override { onStart.Invoke(); }
};

}  // namespace game
