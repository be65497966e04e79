#pragma once
// A fresh world, settings store and desktop channel for each test of the ad layer.
#include <memory>

#include "game/foundation/GlobalDate.h"
#include "platform/input/Input.h"
#include "platform/sdk/ChannelSdk.h"
#include "platform/sdk/DesktopChannelBridge.h"
#include "platform/store/SettingsStore.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace ads_test {

class AdsFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::SettingsStore::Open(dir.File("settings.db"));
        bridge = std::make_shared<engine::DesktopChannelBridge>(engine::ChannelConfig::Defaults(), dir.path());
        engine::ChannelSdk::Install(bridge);
        engine::Input::InstallFrameHook();
        game::GlobalDate::channel = "oppo";
        game::GlobalDate::isOpenBanner = false;
        game::GlobalDate::gameState = game::GlobalDate::GameState::NONE;
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::ChannelSdk::Install(nullptr);
        engine::SettingsStore::Close();
    }
    // One press of the back key, seen by the game in the next frame.
    void PressBack() {
        engine::Input::FeedKey(engine::KeyCode::Escape, true);
        Step();
        engine::Input::FeedKey(engine::KeyCode::Escape, false);
        Step();
    }
    testing_support::TempDir dir;
    std::shared_ptr<engine::DesktopChannelBridge> bridge;
};

}  // namespace ads_test
