#pragma once
// The real game booted in-process (boot scene, then the main scene up to the tap to start) on
// a fresh settings store; each test program runs one test per process, as ctest does.
#include <gtest/gtest.h>

#include <string>

#include "support/EngineFixture.h"
#include "support/ExpectBootLines.h"
#include "support/TempDir.h"

namespace game {
class GameManager;
}

namespace filming_testing {

class FilmingFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // Boots to the title screen of the stored level (WaitingToStart).
    game::GameManager* Boot();
    // Frames until the main scene has loaded again after a reload request.
    bool WaitForReload(int loadsBefore);
    testing_support::TempDir dir;
    testing_support::ExpectBootLines bootLines;
};

}  // namespace filming_testing
