#pragma once
// The HUD and the end-of-level screens of the main scene, built in code at the 1080 x 1920
// portrait reference: the title overlay with its tap to start, the level number, the evolution
// bar, the gem counter, the settings and channel buttons, the fight overlay, and the win, lose,
// unlock and try screens, every button bound as the screens expect.
//
// The autopilot and the tests press buttons by their object names, listed in `ui_names`.
#include "platform/core/GameObject.h"

namespace engine {
class Camera;
class Canvas;
class TapArea;
}  // namespace engine

namespace game {
class AdvancedRewardMultiplier;
class NativeAdManger;
class AssetProgressionScreen;
class LoseScreen;
class SuperMonsterScreen;
class UIGallery;
class UIManager;
class UIIncrementalPanel;
class UIOfflineGemsPopup;
class UISetting;
class Character_Controller;
class Wallet;
class WeaponUnlockScreen;
class WinScreen;
}  // namespace game

namespace content {

namespace ui_names {
inline constexpr const char* kCanvas = "UI";  // UIManager finds its root by this name
inline constexpr const char* kTapToStart = "TapToStart";
inline constexpr const char* kSoundButton = "SoundButton";
inline constexpr const char* kHapticsButton = "HapticsButton";
inline constexpr const char* kPrivacyPolicyButton = "PrivacyPolicyButton";
inline constexpr const char* kUserAgreementButton = "UserAgreementButton";
inline constexpr const char* kMoreGamesButton = "MoreGamesButton";
inline constexpr const char* kUserFeedbackButton = "UserFeedbackButton";
inline constexpr const char* kStartBiggerButton = "StartBiggerButton";
// The title's meta layer: upgrade cards are named "Upgrade_" + the upgrade's asset name.
inline constexpr const char* kTitleOffers = "TitleOffers";
inline constexpr const char* kUpgradePanel = "UpgradePanel";
inline constexpr const char* kUpgradeCardTemplate = "UI_UpgradeCard";
inline constexpr const char* kOfflinePopup = "OfflineGemsPopup";
inline constexpr const char* kOfflineClaimButton = "OfflineClaimButton";
inline constexpr const char* kOfflineVideoButton = "OfflineVideoButton";
inline constexpr const char* kRatePopup = "RatePopup";
inline constexpr const char* kRateButton = "RateButton";
inline constexpr const char* kRateLaterButton = "RateLaterButton";
inline constexpr const char* kStarPrompt = "StarPrompt";
inline constexpr const char* kStarRateButton = "StarRateButton";
inline constexpr const char* kStarLaterButton = "StarLaterButton";
inline constexpr const char* kStarNeverButton = "StarNeverButton";
// The settings sheet (the shop's button sits right of the gear).
inline constexpr const char* kSettingsButton = "SettingsButton";
inline constexpr const char* kSettingsCloseButton = "SettingsCloseButton";
inline constexpr const char* kScreenShakeButton = "ScreenShakeButton";
inline constexpr const char* kBatterySaverButton = "BatterySaverButton";
inline constexpr const char* kHitFlashesButton = "HitFlashesButton";
inline constexpr const char* kSteeringButton = "SteeringButton";
inline constexpr const char* kGMButton = "GMButton";
// Win screen.
inline constexpr const char* kContinueButton = "ContinueButton";                    // after the monster gauge
inline constexpr const char* kNextLevelButton = "NextLevelButton";                  // plain collect, no video
inline constexpr const char* kMultiplierCollectButton = "MultiplierCollectButton";  // video collect
inline constexpr const char* kSkipButton = "SkipButton";                            // plain collect under the bar
// Lose screen.
inline constexpr const char* kReviveButton = "ReviveButton";
inline constexpr const char* kTryAgainButton = "TryAgainButton";
// Both unlock screens (only one shows at a time).
inline constexpr const char* kGetItButton = "GetItButton";
inline constexpr const char* kLoseItButton = "LoseItButton";
// Try screen.
inline constexpr const char* kTryButton = "TryButton";
inline constexpr const char* kCloseButton = "CloseButton";
// The shop: the title's button and the gallery's own (tabs "GalleryTab_<category>", items
// "GalleryItem_<name>", "GalleryPrevPage", "GalleryNextPage", "RandomUnlockButton", "GetMoreGemsButton").
inline constexpr const char* kShopButton = "ShopButton";
inline constexpr const char* kGalleryCloseButton = "GalleryCloseButton";
}  // namespace ui_names

struct HudRig {
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<game::UIManager> ui;
    engine::Ref<engine::TapArea> tapToStart;
    engine::Ref<game::WinScreen> winScreen;
    engine::Ref<game::AdvancedRewardMultiplier> rewardMultiplier;
    engine::Ref<game::LoseScreen> loseScreen;
    engine::Ref<game::AssetProgressionScreen> assetProgressionScreen;
    engine::Ref<game::WeaponUnlockScreen> weaponUnlockScreen;
    engine::Ref<game::SuperMonsterScreen> tryScreen;
    engine::Ref<game::Wallet> wallet;
    engine::Ref<game::UIGallery> gallery;
    engine::Ref<game::UIIncrementalPanel> upgradePanel;
    engine::Ref<game::UIOfflineGemsPopup> offlinePopup;
    engine::Ref<game::UISetting> settings;
    // The unlock screens' stages (far below the city) and the cameras that film them.
    engine::Ref<engine::Camera> monsterStageCamera;
    engine::Ref<engine::Camera> weaponStageCamera;
};

// The HUD's asset type, sprites and templates (the damage number, the flying gem). Call before
// the assets are loaded; safe to call again.
void RegisterUiContent();
// The hidden test panel opened through NativeAdManger.OpenGM (built once, on the bridge's canvas).
void BuildGmPanel(game::NativeAdManger* manager);
// Builds the HUD in the scene being created (the assets must be loaded).
HudRig BuildHud();
// The start-bigger reward event starts the monster's run evolved.
void BindStartBigger(game::Character_Controller* charCon);

}  // namespace content
