#pragma once
#include "platform/core/Scene.h"

namespace content {

// The main scene: one attempt at one level.
void BuildMainScene(engine::Scene& scene);

}  // namespace content
