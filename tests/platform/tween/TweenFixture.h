#pragma once
// A fresh world with one object to tween, stepped at 60 frames per second.
#include "platform/core/GameObject.h"
#include "platform/loop/Time.h"
#include "platform/tween/Shortcuts.h"
#include "support/EngineFixture.h"

namespace tween_test {

class TweenFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        object = engine::GameObject::Create("Tweened");
        t = object->transform();
    }
    engine::GameObject* object = nullptr;
    engine::Transform* t = nullptr;
};

}  // namespace tween_test
