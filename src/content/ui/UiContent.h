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
// Win screen.
inline constexpr const char* kContinueButton = "ContinueButton";            // after the monster gauge
inline constexpr const char* kNextLevelButton = "NextLevelButton";          // plain collect, no video
inline constexpr const char* kMultiplierCollectButton = "MultiplierCollectButton";  // video collect
inline constexpr const char* kSkipButton = "SkipButton";                    // plain collect under the bar
// Lose screen.
inline constexpr const char* kReviveButton = "ReviveButton";
inline constexpr const char* kTryAgainButton = "TryAgainButton";
// Both unlock screens (only one shows at a time).
inline constexpr const char* kGetItButton = "GetItButton";
inline constexpr const char* kLoseItButton = "LoseItButton";
// Try screen.
inline constexpr const char* kTryButton = "TryButton";
inline constexpr const char* kCloseButton = "CloseButton";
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

}  // namespace content
