#pragma once
// A fresh world with a portrait screen and one canvas, plus pointer helpers.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/OverlayDrawList.h"
#include "platform/ui/UIBatcher.h"
#include "platform/ui/UIObjects.h"
#include "support/EngineFixture.h"

namespace testing_support {

class UIFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SetScreen(1080, 1920);
        canvas = engine::CreateCanvas("Canvas");
    }
    void TearDown() override {
        EngineFixture::TearDown();
        SetScreen(540, 960);
    }
    static void SetScreen(int w, int h) {
        engine::Camera::screenWidth = w;
        engine::Camera::screenHeight = h;
    }
    engine::Transform* root() const { return canvas->transform(); }
    // Press, then release two frames later, as a finger would.
    void Tap(engine::Vector2 at) { Tap(at, at); }
    void Tap(engine::Vector2 down, engine::Vector2 up) {
        engine::Input::FeedPointerDown(down);
        Step();
        if (up != down) {
            engine::Input::FeedPointerMove(up);
            Step();
        }
        engine::Input::FeedPointerUp(up);
        Step();
        Step();
    }
    // A press, moves in `steps` equal steps (one per frame), and a release at the end.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps) {
        engine::Input::FeedPointerDown(from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            engine::Input::FeedPointerMove(from + (to - from) * (static_cast<float>(i) / steps));
            Step();
        }
        engine::Input::FeedPointerUp(to);
        Step();
    }
    engine::OverlayDrawList Draw() const {
        engine::OverlayDrawList list;
        engine::UIBatcher::Build(list);
        return list;
    }
    engine::Canvas* canvas = nullptr;
};

}  // namespace testing_support
