#pragma once
// The game's real assets and content registrations, loaded once per test program, with a
// fresh engine world and settings store per test.
#include <string>

#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace game {
class Level;
}

namespace world_content_testing {

class WorldContentFixture : public testing_support::EngineFixture {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The level of the play list at `index` (0-based).
    static game::Level* LevelAt(int index);
    static int LevelCount();
    // The level whose template holds the most pieces of buildings.
    static int HeaviestLevel();

    testing_support::TempDir dir;
};

}  // namespace world_content_testing
