#pragma once
// The debris scene in plain Bullet, as a program written for Bullet alone would build it: one
// box body per piece, asleep until its wave, the same sleep thresholds, damping and friction as
// the game's physics world, nothing ever frozen or retired. The baseline every figure of the
// game's destruction layer is compared with.
#include "platform/debris_scene/SceneFigures.h"
#include "platform/debris_scene/SceneLayout.h"

namespace debris_scene {

struct ReferenceSleep {
    float seconds = 0.5f, linearSpeed = 0.25f, angularSpeed = 0.4f;  // the game world's
};

RunResult RunReference(const Scene& scene, const ReferenceSleep& sleep = {});

}  // namespace debris_scene
