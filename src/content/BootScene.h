/*
 * Declares the function that fills the boot scene with objects.
 */
#pragma once
#include "platform/core/Scene.h"

namespace content {

void BuildBootScene(engine::Scene& scene);

}  // namespace content
