#pragma once
// The real asset folder loaded once per test program, the layers named and the player content
// registered; each test gets a fresh world.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace player_content_testing {

class ContentFixture : public testing_support::EngineFixture {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;
    testing_support::TempDir dir;
};

}  // namespace player_content_testing
