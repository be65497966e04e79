#include "ContentFixture.h"

#include "content/Content.h"
#include "content/Layers.h"
#include "content/player/PlayerContent.h"
#include "game/foundation/DataBankAssets.h"
#include "platform/core/Assets.h"
#include "platform/store/SettingsStore.h"

namespace player_content_testing {

void ContentFixture::SetUpTestSuite() {
    static bool loaded = [] {
        content::RegisterAll();
        engine::AssetRegistry::Get().LoadDirectory(engine::AssetRegistry::DefaultRoot());
        game::EnableAllDataBankAssets();
        return true;
    }();
    (void)loaded;
}

void ContentFixture::SetUp() {
    EngineFixture::SetUp();
    engine::SettingsStore::Open(dir.File("settings.db"));
    content::RegisterLayers();
    content::RegisterPlayerContent();
}

void ContentFixture::TearDown() {
    EngineFixture::TearDown();
    engine::SettingsStore::Close();
}

}  // namespace player_content_testing
