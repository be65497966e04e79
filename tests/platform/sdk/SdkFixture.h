#pragma once
// A fresh desktop channel for each test, writing its statistics to a private folder.
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/ChannelSdk.h"
#include "platform/sdk/DesktopChannelBridge.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace sdk_test {

class SdkFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::ChannelConfig config = engine::ChannelConfig::Defaults();
        bridge = std::make_shared<engine::DesktopChannelBridge>(config, dir.path());
        engine::ChannelSdk::Install(bridge);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::ChannelSdk::Install(nullptr);
    }
    testing_support::TempDir dir;
    std::shared_ptr<engine::DesktopChannelBridge> bridge;
};

// Every answer an ad gave: (position, result).
struct Answers {
    std::vector<std::pair<std::string, bool>> got;
    engine::AdResultCallback Recorder() {
        return [this](bool result, const engine::ADResultParam& details) {
            got.emplace_back(details.GetPositionName(), result);
        };
    }
};

}  // namespace sdk_test
