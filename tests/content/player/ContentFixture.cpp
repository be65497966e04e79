/*
 * Loads the game content once per suite, then gives each test its own settings store, layers and
 * player content on top of the engine fixture.
 */
#include "ContentFixture.h"

#include "../GameContentOnce.h"
#include "content/Content.h"
#include "content/Layers.h"
#include "content/player/PlayerContent.h"
#include "game/foundation/DataBankAssets.h"
#include "platform/core/Assets.h"
#include "platform/store/SettingsStore.h"

namespace player_content_testing {

void ContentFixture::SetUpTestSuite() { content_testing::LoadGameContentOnce(); }

void ContentFixture::SetUp() {
    EngineFixture::SetUp();
    engine::SettingsStore::Open(dir.File("settings.db"));
    content::RegisterLayers();
    content::RegisterPlayerContent();
}

// The engine fixture is torn down while the store is still open.
void ContentFixture::TearDown() {
    EngineFixture::TearDown();
    engine::SettingsStore::Close();
}

}  // namespace player_content_testing
