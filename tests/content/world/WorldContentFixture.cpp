/*
 * Gives the world tests the real game content and access to the play list. Content is loaded per
 * suite, while each test gets its own engine state and settings store; the level helpers read the
 * shared GameParams, so they need the content loaded first.
 */
#include "WorldContentFixture.h"

#include "../GameContentOnce.h"
#include "content/Content.h"
#include "content/Layers.h"
#include "content/player/PlayerContent.h"
#include "game/foundation/DataBankAssets.h"
#include "game/world/Level.h"
#include "game/persistence/GameParams.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/destruction/RigidRoot.h"
#include "platform/store/SettingsStore.h"

namespace world_content_testing {

void WorldContentFixture::SetUpTestSuite() {
    if (content_testing::LoadGameContentOnce())
        content::RegisterPlayerContent();  // the monsters and the weapon pick-up
}

void WorldContentFixture::SetUp() {
    EngineFixture::SetUp();
    // The store lives in the test's temporary folder, so saved settings do not pass between tests.
    engine::SettingsStore::Open(dir.File("settings.db"));
    content::RegisterLayers();
    engine::Debug::ClearHistory();
}

void WorldContentFixture::TearDown() {
    EngineFixture::TearDown();
    // Closed last, after the engine fixture has been torn down.
    engine::SettingsStore::Close();
}

game::Level* WorldContentFixture::LevelAt(int index) {
    return game::GameParams::Instance()->levels.at(static_cast<size_t>(index));
}

int WorldContentFixture::LevelCount() { return static_cast<int>(game::GameParams::Instance()->levels.size()); }

// Counts pieces on the templates, without instantiating them. The strict comparison keeps the
// earliest level on a tie.
int WorldContentFixture::HeaviestLevel() {
    int best = 0, most = -1;
    for (int i = 0; i < LevelCount(); ++i) {
        int pieces = 0;
        for (engine::RigidRoot* r :
             engine::Templates::Get(LevelAt(i)->levelTemplate)->GetComponentsInChildren<engine::RigidRoot>(true))
            pieces += static_cast<int>(r->transform()->childCount());
        if (pieces > most) {
            most = pieces;
            best = i;
        }
    }
    return best;
}

}  // namespace world_content_testing
