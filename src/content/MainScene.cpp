// The main scene: the game state machine and everything it drives, wired together.
#include "content/MainScene.h"

#include "content/FadeMask.h"
#include "game/foundation/ScriptableData.h"
#include "game/foundation/ScriptableEvent.h"
#include "game/level/GameManager.h"
#include "game/meta/IncrementalDataInt.h"
#include "game/meta/MetaAssets.h"
#include "game/meta/PlayerMetaSave.h"
#include "platform/core/Assets.h"

namespace content {

namespace {
template <class T>
T* Data(const char* name) {
    return engine::AssetRegistry::Get().TryFind<T>(name);
}

void WireGameManager(game::GameManager* gm) {
    gm->currentLevelData = Data<game::IntScriptableData>("CurrentLevel");
    gm->levelDuration = Data<game::FloatScriptableData>("LevelDuration");
    gm->levelReady = Data<game::ScriptableEvent<>>("LevelReady");
    gm->levelStarted = Data<game::ScriptableEvent<>>("LevelStarted");
    gm->levelOver = Data<game::BoolScriptableEvent>("LevelOver");
    gm->onTapToStart = Data<game::ScriptableEvent<>>("OnTapToStart");
    gm->onClickedOnNextLevel = Data<game::ScriptableEvent<>>("OnClickedOnNextLevel");
    gm->onClickedOnTryAgain = Data<game::ScriptableEvent<>>("OnClickedOnTryAgain");
    gm->collectedGems = Data<game::IntScriptableData>("CollectedGems");
    gm->playerToxicWasteAmount = Data<game::FloatScriptableData>("PlayerToxicWasteAmount");
    gm->onPlayerCollectedPill = Data<game::ScriptableEvent<>>("OnPlayerCollectedPill");
    gm->playerRevived = Data<game::BoolScriptableData>("PlayerRevived");
    gm->onRvRevivePlayerRewarded = Data<game::ScriptableEvent<>>("OnRvRevivePlayerRewarded");
    gm->playerHp = Data<game::IntScriptableData>("PlayerHpValue");
    gm->playerIncrementalDamageValue = Data<game::IntScriptableData>("PlayerDamageValue");
    gm->scoreMultiplier = Data<game::IntScriptableData>("ScoreMultiplier");
    gm->metaAssets = Data<game::MetaAssets>("MetaAssets");
    gm->playerMetaSave = Data<game::PlayerMetaSave>("PlayerMetaSave");
    gm->enemyHp = Data<game::IncrementalDataInt>("enemyHp");
    gm->enemyDamage = Data<game::IncrementalDataInt>("enemyDamage");
    gm->enemyHpStep = Data<game::IntScriptableData>("EnemyHpStep");
    gm->enemyDamageStep = Data<game::IntScriptableData>("EnemyDamageStep");
    gm->baseCurrency = Data<game::IncrementalDataInt>("baseCurrency");
}
}  // namespace

void BuildMainScene(engine::Scene&) {
    BuildFadeMask();
    auto* flow = engine::GameObject::Create("GameManager");
    flow->SetActive(false);
    auto* gm = flow->AddComponent<game::GameManager>();
    WireGameManager(gm);
    flow->SetActive(true);
}

}  // namespace content
