#pragma once
// A fresh engine world for each test, stepped with a fixed frame time.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/loop/Engine.h"
#include "platform/loop/Time.h"

namespace testing_support {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().ResetAll();
        scene = engine::World::Get().CreateScene("Test", 1);
        engine::World::Get().SetActiveScene(scene);
    }
    void TearDown() override { engine::Engine::Get().ResetAll(); }
    // Runs `frames` frames of `dt` seconds each.
    void Step(int frames = 1, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) engine::Engine::Get().Frame(dt);
    }
    // Runs frames until `seconds` of real time have passed.
    void Run(double seconds, double dt = 1.0 / 60.0) {
        int frames = static_cast<int>(seconds / dt + 0.5);
        Step(frames, dt);
    }
    engine::Scene* scene = nullptr;
};

}  // namespace testing_support
