#pragma once
// A fresh engine world for one benchmark, stepped at 60 frames per second.
#include "platform/core/World.h"
#include "platform/loop/Engine.h"

namespace bench {

inline engine::Scene* FreshWorld() {
    engine::Engine::Get().ResetAll();
    engine::Scene* scene = engine::World::Get().CreateScene("Bench", 1);
    engine::World::Get().SetActiveScene(scene);
    return scene;
}

constexpr double kFrame = 1.0 / 60.0;
constexpr int kCount = 10000;

}  // namespace bench
