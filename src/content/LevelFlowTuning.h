#pragma once
// The game state machine's authored numbers ("LevelFlowTuning" in assets/level/flow.json).
#include "platform/core/Assets.h"

namespace content {

class LevelFlowTuning : public engine::Asset {
public:
    ENGINE_TYPE_NAME(LevelFlowTuning)
    // Player damage per punch = this x growth x (damage upgrade x 0.1), in hundreds of hit points.
    float attackStrengthMultiplier = 1.f;
    // Punches per second of the authored punch at speed 1; tap rate beyond which the punch
    // speeds up no more; seconds over which the tap rate is measured.
    float fightPunchRate = 2.f;
    float fightTapRateCap = 8.f;
    float fightTapRateWindow = 1.f;
    // What each fight tap shows at once: a spark on the enemy (this part of its body radius, for
    // this many seconds) and a nudge of the fight camera (noise gain, settling in these seconds).
    float tapSparkScale = 0.6f, tapSparkLifetime = 0.5f, tapShakeAmplitude = 4.f, tapShakeSettleSeconds = 0.15f;
    static void RegisterAssetType();
    static const LevelFlowTuning* Find();
};

}  // namespace content
