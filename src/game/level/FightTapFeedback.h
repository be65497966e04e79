#pragma once
// Every tap of the fight shows its blow at once, before the punch's own hit lands: a spark at the
// enemy's body (unless the player switched hit flashes off) and a small nudge of the fight camera
// that settles quickly (unless screen shake is off). The punch's hit keeps its own bigger shake.
#include "platform/core/Math.h"
#include "platform/loop/MonoBehaviour.h"

namespace game {

class GameManager;

class FightTapFeedback : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(FightTapFeedback)
    float sparkScale = 0.6f;     // of the enemy's body radius
    float sparkLifetime = 0.5f;  // game seconds before the spark goes back to its pool
    float shakeAmplitude = 4.f;  // the fight camera's noise gain a tap raises it to
    float shakeSettleSeconds = 0.15f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // What the taps showed so far (for tests and the debug sheet).
    int sparksShown() const { return sparksShown_; }
    int nudges() const { return nudges_; }

private:
    void OnFightTap();
    void ShowSpark(GameManager* gm);
    void Nudge(GameManager* gm);
    engine::Ref<GameManager> subscribed_;
    int nextSpark_ = 0, sparksShown_ = 0, nudges_ = 0;
    bool settling_ = false;
};

}  // namespace game
