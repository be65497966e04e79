/*
 * Boots the real game for the debug tests and runs it frame by frame. SetUp points the data folder
 * and the settings store at the test's own temporary directory before the content loads. Boot and
 * WaitForReload step until the game manager waits for the start tap, and return null or false when
 * their frame limit runs out.
 */
#include "FilmingFixture.h"

#include "../GameContentOnce.h"
#include "content/Content.h"
#include "game/foundation/DataBankAssets.h"
#include "game/level/GameManager.h"
#include "game/persistence/SaveData.h"
#include "platform/audio/Audio.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/loop/Application.h"
#include "platform/loop/SceneManager.h"
#include "platform/store/SettingsStore.h"

namespace filming_testing {

void FilmingFixture::SetUp() {
    EngineFixture::SetUp();
    engine::Application::SetPersistentDataPath(dir.path());
    engine::SettingsStore::Open(dir.File("settings.db"));
    content_testing::LoadGameContentOnce();
    engine::Audio::Initialize(engine::AudioBackendKind::Silent);
    engine::Debug::ClearHistory();
}

void FilmingFixture::TearDown() {
    EngineFixture::TearDown();
    engine::SettingsStore::Close();
}

game::GameManager* FilmingFixture::Boot() {
    game::GameManager::OnGameLoad();
    engine::SceneManager::LoadSceneNow(content::kBootScene);
    game::SaveData::OnGameLoad();
    for (int i = 0; i < 1200; ++i) {
        game::GameManager* gm = game::GameManager::instance();
        if (gm && gm->gameState == game::GameManager::GameState::WaitingToStart) return gm;
        Step();
    }
    return nullptr;
}

bool FilmingFixture::WaitForReload(int loadsBefore) {
    for (int i = 0; i < 600; ++i) {
        // The load count must exceed the caller's earlier reading, because right after a reload
        // request the old scene may still be waiting to start and would pass as the new one.
        if (engine::SceneManager::loadsCompleted() > loadsBefore && game::GameManager::instance() &&
            game::GameManager::instance()->gameState == game::GameManager::GameState::WaitingToStart)
            return true;
        Step();
    }
    return false;
}

}  // namespace filming_testing
