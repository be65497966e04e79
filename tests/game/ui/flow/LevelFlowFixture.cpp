/*
 * Builds the scene that the level-flow tests run in, leaving each test to drive it. SetUp opens a
 * settings store, makes sure the shared content exists, and creates fresh data values, events and
 * a small HUD. A test then calls MakeGame, StartUp and usually TapToStart, in that order, because
 * the later helpers need the manager or the state that the earlier ones produce. The manager and
 * the tests talk through the same event and value objects, which the fixture owns. TearDown drops
 * the level-over subscription, then the engine, then the store.
 */
#include "LevelFlowFixture.h"

#include "game/foundation/DataBankAssets.h"
#include "game/level/EndSection.h"
#include "game/world/Level.h"
#include "game/meta/MetaAssetTypes.h"
#include "game/meta/MetaAssets.h"
#include "game/meta/PlayerMetaSave.h"
#include "game/persistence/GameParams.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/UAParams.h"
#include "game/ui/UIManager.h"
#include "game/world/LevelTheme.h"
#include "platform/core/Templates.h"
#include "platform/sdk/ChannelSdk.h"
#include "platform/sdk/DesktopChannelBridge.h"
#include "platform/spline/SplineComputer.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace testing_support {

using namespace game;
using engine::GameObject;

namespace {
// Goes up by one in each SetUp, before any value is made, so the first test's objects end in "#1"
// and the next test's in "#2".
int gRun = 0;

// Creates one data value or event under a name of this run. Types derived from ScriptableData<>
// are also enabled, and the name is set first so that Enable already sees the run's own name;
// events are just named.
template <class T>
std::unique_ptr<T> Make(const std::string& name) {
    auto a = std::make_unique<T>();
    a->name = name + "#" + std::to_string(gRun);
    if constexpr (std::is_base_of_v<ScriptableData<>, T>) a->Enable();
    return a;
}

// The catalogue, the level list and the test level, made once for the process.
void EnsureContent() {
    // The flag is raised before the work starts, so later calls in the same process return at once
    // and the registrations below happen a single time.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterDataBankAssetTypes();
    RegisterMetaAssetTypes();
    auto& reg = engine::AssetRegistry::Get();
    reg.LoadDirectory(engine::AssetRegistry::DefaultRoot() + "/meta");
    reg.LoadDirectory(engine::AssetRegistry::DefaultRoot() + "/databank");
    EnableAllDataBankAssets();
    // The lambda captures nothing, so it can still be called long after this function has
    // returned, in whichever test loads the level.
    engine::Templates::Register("FlowTestLevel", [] {
        auto* root = GameObject::Create("FlowTestLevel");
        auto* track = GameObject::Create("Track", root->transform());
        track->tag = "LevelSpline";
        track->AddComponent<engine::SplineComputer>()->SetPoints(
            std::vector<engine::Vector3>{{0, 0, 0}, {0, 0, 100}, {0, 0, 200}});
        auto* end = GameObject::Create("End", root->transform())->AddComponent<EndSection>();
        // The zones are listed as 2, 5, 3, so the largest multiplier is neither first nor last.
        for (int m : {2, 5, 3}) {
            auto* zone = GameObject::Create("Zone", end->transform())->AddComponent<ScoreMultiplier>();
            zone->scoreMultiplierAmount = m;
            end->multipliers.push_back(zone);
        }
        return root;
    });
    auto params = std::make_unique<GameParams>();
    // Indices 0 to 2 are normal levels and 3 is the bonus level; MakeGame relies on that 3 when
    // asked for a bonus run.
    for (int i = 0; i < 4; ++i) {
        auto level = std::make_unique<Level>();
        level->levelTemplate = "FlowTestLevel";
        level->levelType = i == 3 ? LevelType::Bonus : LevelType::Normal;
        // Ownership goes to the registry, and params keeps the plain pointer that Add hands back,
        // cast to the concrete type.
        params->levels.push_back(static_cast<Level*>(reg.Add("FlowTestLevel" + std::to_string(i), std::move(level))));
    }
    params->levelThemes.push_back(static_cast<LevelTheme*>(reg.Add("FlowTestTheme", std::make_unique<LevelTheme>())));
    // Params goes in last, once its lists are filled, because the move leaves the local pointer
    // empty.
    reg.Add("Config/GameParams", std::move(params));
}
}  // namespace

void LevelFlowFixture::SetUp() {
    EngineFixture::SetUp();
    ++gRun;
    // The store file sits in this fixture's own temporary directory, so saved settings do not
    // carry over between tests.
    engine::SettingsStore::Open(data.File("settings.db"));
    EnsureContent();
    GameManager::OnGameLoad();
    SaveData::OnGameLoad();
    if (auto* desktop = engine::ChannelSdk::Desktop()) desktop->SetReadyAll();
    currentLevel = Make<IntScriptableData>("CurrentLevel");
    collectedGems = Make<IntScriptableData>("CollectedGems");
    scoreMultiplier = Make<IntScriptableData>("ScoreMultiplier");
    playerHp = Make<IntScriptableData>("PlayerHp");
    damage = Make<IntScriptableData>("PlayerDamage");
    enemyHpStep = Make<IntScriptableData>("EnemyHpStep");
    enemyDamageStep = Make<IntScriptableData>("EnemyDamageStep");
    growth = Make<FloatScriptableData>("Growth");
    duration = Make<FloatScriptableData>("Duration");
    revived = Make<BoolScriptableData>("Revived");
    levelReady = Make<ScriptableEvent<>>("LevelReady");
    levelStarted = Make<ScriptableEvent<>>("LevelStarted");
    tapToStart = Make<ScriptableEvent<>>("TapToStart");
    nextLevel = Make<ScriptableEvent<>>("NextLevel");
    tryAgain = Make<ScriptableEvent<>>("TryAgain");
    pill = Make<ScriptableEvent<>>("Pill");
    reviveRewarded = Make<ScriptableEvent<>>("ReviveRewarded");
    levelOver = Make<BoolScriptableEvent>("LevelOver");
    // Tallies wins and losses in levelOverTrue and levelOverFalse. TearDown must remove the same
    // object and method pair.
    levelOver->AddOnInvoked(this, &LevelFlowFixture::OnLevelOver);
    playerHp->SetValue(100);
    damage->SetValue(10);

    auto* hud = GameObject::Create("UI");
    // The HUD stays inactive while its references are filled in, so UIManager wakes with its bars,
    // gauge and panels in place.
    hud->SetActive(false);
    ui = hud->AddComponent<UIManager>();
    enemyFill = GameObject::Create("EnemyFill", hud->transform())->AddComponent<engine::Image>();
    playerFill = GameObject::Create("PlayerFill", hud->transform())->AddComponent<engine::Image>();
    gauge = GameObject::Create("Gauge", hud->transform())->AddComponent<engine::Slider>();
    ui->enemyHealthBarFill = enemyFill;
    ui->playerHealthBarFill = playerFill;
    ui->finalAttackGaugeArrow = gauge;
    ui->endFightUI = GameObject::Create("EndFightUI", hud->transform());
    ui->finalAttackGauge = GameObject::Create("FinalAttackGauge", hud->transform());
    hud->SetActive(true);
}

// The subscription goes while levelOver and the fixture are both alive, and the store closes last,
// so it is still open during the engine's own teardown.
void LevelFlowFixture::TearDown() {
    levelOver->RemoveOnInvoked(this, &LevelFlowFixture::OnLevelOver);
    EngineFixture::TearDown();
    engine::SettingsStore::Close();
}

// The level index is saved before the manager exists, since its creation runs at once on
// activation. A bonus run overrides the argument: MakeGame(1, true) stores 3.
GameManager* LevelFlowFixture::MakeGame(int level, bool bonus) {
    SaveData::SetInt("Current Level", bonus ? 3 : level);
    auto* g = GameObject::Create("GameManager");
    // Kept inactive until the wiring is done; activating earlier would run the manager's start-up
    // with null data pointers.
    g->SetActive(false);
    gm = g->AddComponent<GameManager>();
    gm->currentLevelData = currentLevel.get();
    gm->levelDuration = duration.get();
    gm->levelReady = levelReady.get();
    gm->levelStarted = levelStarted.get();
    gm->levelOver = levelOver.get();
    gm->onTapToStart = tapToStart.get();
    gm->onClickedOnNextLevel = nextLevel.get();
    gm->onClickedOnTryAgain = tryAgain.get();
    gm->collectedGems = collectedGems.get();
    gm->playerToxicWasteAmount = growth.get();
    gm->onPlayerCollectedPill = pill.get();
    gm->playerRevived = revived.get();
    gm->onRvRevivePlayerRewarded = reviveRewarded.get();
    gm->playerHp = playerHp.get();
    gm->playerIncrementalDamageValue = damage.get();
    gm->scoreMultiplier = scoreMultiplier.get();
    auto& reg = engine::AssetRegistry::Get();
    // These two come from the process-wide registry, so unlike the values above they are not made
    // anew for each test.
    gm->metaAssets = reg.TryFind<MetaAssets>("MetaAssets");
    gm->playerMetaSave = reg.TryFind<PlayerMetaSave>("PlayerMetaSave");
    gm->enemyHpStep = enemyHpStep.get();
    gm->enemyDamageStep = enemyDamageStep.get();
    g->SetActive(true);
    return gm;
}

// Needs MakeGame first, as it reads gm. It gives up after 120 frames without failing, so a test
// that depends on the state should assert it.
void LevelFlowFixture::StartUp() {
    for (int i = 0; i < 120 && gm->gameState != GameManager::GameState::WaitingToStart; ++i) Step();
}

// Raises the event the manager was given as onTapToStart; no touch input is simulated.
void LevelFlowFixture::TapToStart() { tapToStart->Invoke(); }

// Assigns the state directly, so none of the manager's own methods for reaching that state are
// called.
void LevelFlowFixture::ToState(GameManager::GameState s) { gm->gameState = s; }

}  // namespace testing_support
