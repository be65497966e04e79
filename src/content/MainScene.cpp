// The main scene: the game state machine and everything it drives, wired together.
#include "content/MainScene.h"

#include "content/FadeMask.h"
#include "content/LevelFlowTuning.h"
#include "content/Layers.h"
#include "content/ShopHooks.h"
#include "content/player/PlayerAssets.h"
#include "content/player/PlayerContent.h"
#include "content/ui/UiContent.h"
#include "content/world/WorldContent.h"
#include "game/foundation/ScriptableData.h"
#include "game/foundation/ScriptableEvent.h"
#include "game/level/FightTapFeedback.h"
#include "game/level/GameManager.h"
#include "game/player/Character_Controller.h"
#include "game/player/FightCameraFraming.h"
#include "game/meta/IncrementalDataInt.h"
#include "game/meta/MetaAssets.h"
#include "game/meta/PlayerMetaSave.h"
#include "content/ads/AdsContent.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/ads/AdsType.h"
#include "game/ads/BannerManager.h"
#include "game/ads/InitializeMonetization.h"
#include "game/ads/InterstitialManager.h"
#include "game/ads/PlumboRewardedVideoAnalytics.h"
#include "game/ads/PlumboRewardedVideoService.h"
#include "game/ads/RVAwareInterstitialPlayer.h"
#include "game/meta/CurrencyManager.h"
#include "game/meta/EconomyManager.h"
#include "game/meta/OfflineManager.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Assets.h"
#include "platform/destruction/DebrisBudget.h"

namespace content {

namespace {
// Looks an asset up by type and name. Giving two components the same name is what connects them:
// "LevelReady", for example, goes to the GameManager, the OfflineManager and the
// InitializeMonetization component.
template <class T>
T* Data(const char* name) {
    return engine::AssetRegistry::Get().TryFind<T>(name);
}

// Fills the fields that come from assets; BuildMainScene sets the ones that come from the built
// rigs. It has to run while the GameManager's object is still inactive.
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
    // The asset name differs from the field name here and on the next line, so search for the
    // string when tracing who else uses the value.
    gm->playerHp = Data<game::IntScriptableData>("PlayerHpValue");
    gm->playerIncrementalDamageValue = Data<game::IntScriptableData>("PlayerDamageValue");
    gm->scoreMultiplier = Data<game::IntScriptableData>("ScoreMultiplier");
    gm->metaAssets = Data<game::MetaAssets>("MetaAssets");
    gm->playerMetaSave = Data<game::PlayerMetaSave>("PlayerMetaSave");
    // Names starting in lower case are the IncrementalDataInt assets that the boot scene also
    // hands to its curves step. "EnemyHpStep" and "EnemyDamageStep" below are separate integer
    // assets.
    gm->enemyHp = Data<game::IncrementalDataInt>("enemyHp");
    gm->enemyDamage = Data<game::IncrementalDataInt>("enemyDamage");
    gm->enemyHpStep = Data<game::IntScriptableData>("EnemyHpStep");
    gm->enemyDamageStep = Data<game::IntScriptableData>("EnemyDamageStep");
    gm->baseCurrency = Data<game::IncrementalDataInt>("baseCurrency");
    // Without the tuning asset the GameManager keeps its own initial values for these four
    // settings.
    if (const LevelFlowTuning* tuning = LevelFlowTuning::Find()) {
        gm->attackStrengthMultiplier = tuning->attackStrengthMultiplier;
        gm->fightPunchRate = tuning->fightPunchRate;
        gm->fightTapRateCap = tuning->fightTapRateCap;
        gm->fightTapRate.window = tuning->fightTapRateWindow;
    }
}
// Gems, the economy hooks and offline earnings.
void BuildEconomy() {
    // The components share one object and meet the rest of the game through named assets. "Total
    // Money", for instance, is the currency here and the gem count that BuildAnalytics hands to
    // analytics.
    auto* economy = engine::GameObject::Create("Economy");
    auto* currency = economy->AddComponent<game::CurrencyManager>();
    currency->currency = Data<game::IntScriptableData>("Total Money");
    currency->giveMoneySendDuration = Data<game::FloatScriptableData>("GiveMoneySendDuration");
    economy->AddComponent<game::EconomyManager>();
    auto* offline = economy->AddComponent<game::OfflineManager>();
    offline->offlineGems = Data<game::IntScriptableData>("OfflineGemsPerHour");
    offline->gemsToGive = Data<game::IntScriptableData>("OfflineGemsToGive");
    offline->offlineGemsTaken = Data<game::BoolScriptableData>("OfflineGemsTaken");
    // This is the event the GameManager holds as levelReady, under another field name.
    offline->onReady = Data<game::ScriptableEvent<>>("LevelReady");
    offline->currentLevel = Data<game::IntScriptableData>("CurrentLevel");
}

// Analytics after the interstitial manager, whose callbacks it follows.
void BuildAnalytics() {
    auto* host = engine::GameObject::Create("Analytics");
    // Kept inactive while the fields are filled, so that whatever the component does on activation
    // finds its events and data assigned. A new field belongs before the SetActive(true) below.
    host->SetActive(false);
    auto* analytics = host->AddComponent<game::AnalyticsManager>();
    analytics->currentLevel = Data<game::IntScriptableData>("CurrentLevel");
    analytics->levelDuration = Data<game::FloatScriptableData>("LevelDuration");
    analytics->levelStarted = Data<game::ScriptableEvent<>>("LevelStarted");
    analytics->levelOver = Data<game::BoolScriptableEvent>("LevelOver");
    analytics->gems = Data<game::IntScriptableData>("Total Money");
    analytics->collectedGems = Data<game::IntScriptableData>("CollectedGems");
    analytics->onGoingToNextLevel = Data<game::ScriptableEvent<>>("OnClickedOnNextLevel");
    analytics->onRetryCurrentLevel = Data<game::ScriptableEvent<>>("OnClickedOnTryAgain");
    analytics->onGameRated = Data<game::IntScriptableEvent>("OnGameRated");
    analytics->onGameRatingLater = Data<game::IntScriptableEvent>("OnGameRatingLater");
    host->SetActive(true);
}

// The channel bridge (kept across loads) and the publisher-side ad layer of this level.
void BuildAds() {
    // Looked up once and passed to both the native ad manager and the monetization component, so
    // they follow the same level number.
    auto* currentLevel = Data<game::IntScriptableData>("CurrentLevel");
    // The manager has to be built first, because the panel is built from what it returns.
    BuildGmPanel(ads::BuildNativeAdManger(currentLevel));
    auto* adsType = Data<game::AdsTypeData>("Player Ads Type");
    auto* ads = engine::GameObject::Create("Ads");
    ads->AddComponent<game::PlumboRewardedVideoService>();
    ads->AddComponent<game::PlumboRewardedVideoAnalytics>();
    // The interstitial and banner managers get the same ad type asset, so a change to it reaches
    // both.
    ads->AddComponent<game::InterstitialManager>()->playerAdTypes = adsType;
    ads->AddComponent<game::RVAwareInterstitialPlayer>();
    auto* monetization = ads->AddComponent<game::InitializeMonetization>();
    monetization->onLevelReady = Data<game::ScriptableEvent<>>("LevelReady");
    monetization->currentLevel = currentLevel;
    ads->AddComponent<game::BannerManager>()->playerAdsType = adsType;
    BuildAnalytics();
}
}  // namespace

// Builds the scene in the order its parts depend on one another. Cameras come before the player
// and the enemy, which take the camera rig; the player comes before the capture cameras, which
// take the player rig. The GameManager comes last, since it collects pointers from all the rigs.
// The scene argument is not used.
void BuildMainScene(engine::Scene&) {
    BuildFadeMask();
    BuildEconomy();
    BuildAds();
    // Puts the layer names and the collision matrix in place before the characters and the
    // environment are built. RegisterAll has already done this once, and repeating it is allowed.
    RegisterLayers();
    // Comes before BuildPlayer and BuildEnemy. Validate may have made the same call at startup, so
    // it has to stay repeatable.
    RegisterPlayerContent();
    CameraRig cameras = BuildCameras();
    PlayerRig player = BuildPlayer(cameras);
    EnemyRig enemy = BuildEnemy(cameras);
    // The framing needs both the fight camera and the monster's root, so it is left out when
    // either is missing.
    if (cameras.fightCamera && player.root) {
        auto* framing = cameras.fightCamera->gameObject()->AddComponent<game::FightCameraFraming>();
        framing->monster = player.root->transform();
        framing->pullBackPerScale = Tuning().fightCameraPullBackPerScale;
    }
    BuildCaptureCameras(player);
    EnvironmentRig environment = BuildEnvironment();
    BuildHud();
    // Hands over the raw pointer, which can be null: the next statement tests the same handle
    // before using it.
    BindStartBigger(player.charCon.get());
    // Debris the monster has left behind freezes first.
    if (player.charCon) engine::DebrisBudget::Get().SetTrackedPoint(player.charCon->transform());
    auto* flow = engine::GameObject::Create("GameManager");
    // Stays inactive until the last line of this function, so that neither the GameManager nor the
    // tap feedback starts with half of its references. Keep new wiring between the two calls.
    flow->SetActive(false);
    auto* gm = flow->AddComponent<game::GameManager>();
    WireGameManager(gm);
    auto* tapFeedback = flow->AddComponent<game::FightTapFeedback>();
    // As in WireGameManager, a missing tuning asset leaves the component's own defaults in place.
    if (const LevelFlowTuning* tuning = LevelFlowTuning::Find()) {
        tapFeedback->sparkScale = tuning->tapSparkScale;
        tapFeedback->sparkLifetime = tuning->tapSparkLifetime;
        tapFeedback->shakeAmplitude = tuning->tapShakeAmplitude;
        tapFeedback->shakeSettleSeconds = tuning->tapShakeSettleSeconds;
    }
    // The rigs are locals that end with this function, so what the GameManager needs later has to
    // be copied out of them here.
    gm->charCon = player.charCon;
    gm->characterCamTargetSF = player.characterCamTargetSF;
    gm->characterMoveTargetSF = player.characterMoveTargetSF;
    gm->confetti = player.confetti;
    gm->attackParticles = player.attackParticles;
    gm->finishParticle = player.finishParticle;
    gm->boss = enemy.boss;
    gm->windlines = enemy.windlines;
    gm->victoryPoseCam = cameras.victoryPoseCam;
    // This is the same camera that received the FightCameraFraming above, under a different field
    // name.
    gm->endFightCamera = cameras.fightCamera;
    gm->enemyPunchedCamera = cameras.enemyPunchedCamera;
    gm->bg = environment.bg;
    gm->bgPosWaterLevel = environment.bgPosWaterLevel;
    gm->waterLandLevel = environment.waterLandLevel;
    gm->waterWaterLevel = environment.waterWaterLevel;
    gm->oceanFloor = environment.oceanFloor;
    // Both hook calls take the GameManager after its fields are set and before it is activated.
    WireShopHooks(gm);
    WireCaptureCamerasToRun(gm);
    // Activation comes last, once the assets, rigs and hooks are all in place.
    flow->SetActive(true);
}

}  // namespace content
