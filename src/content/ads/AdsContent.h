#pragma once
// The ad layer's authored screen content, built in code: the exit confirmation panel, the
// floating tip template, and the screen areas of the native ad, the push view and the banner.
// BuildNativeAdManger makes the whole long-lived object (a canvas above the game's screens
// carrying NativeAdManger) with every reference wired; content places it in the main scene.
// Sizes are canvas units of the 1080-wide reference canvas.
#include "game/foundation/ScriptableData.h"
#include "platform/core/Math.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {
class NativeAdManger;
}

namespace content::ads {

// Drawn above the game's screens, below the channel's own ads.
constexpr int kAdCanvasSortingOrder = 500;
// The channel's banner: the full width at the bottom, 50 of every 360 units of width high.
constexpr float kBannerHeight = 1080.f * 50.f / 360.f;
// The native ad's height; it sits just above the banner.
constexpr float kNativeAdHeight = 340.f;

// Hidden; "退出游戏" calls OnCloseGame and "继续游戏" OnCloseExit of `manager` when one is given.
engine::GameObject* BuildExitPanel(engine::Transform* parent, game::NativeAdManger* manager = nullptr);
// Hidden; an image backdrop with a centred text child (the tip's text element).
engine::GameObject* BuildTipTemplate(engine::Transform* parent);
// The area the native ad "load_msg" is shown in (above the banner, centred).
engine::RectTransform* BuildNativeAdArea(engine::Transform* parent);
// The area of the push-view ad "mini_video" (right edge, upper half of the title screen).
engine::RectTransform* BuildPushViewArea(engine::Transform* parent);
// The strip the banner covers, so screens can keep their buttons clear of it.
engine::RectTransform* BuildBannerArea(engine::Transform* parent);

// The NativeAdManger object; `currentLevel` is the level flow's 0-based level value. Returns
// the live manager (the earlier one when one already exists: the new copy removes itself).
game::NativeAdManger* BuildNativeAdManger(game::IntScriptableData* currentLevel = nullptr);

}  // namespace content::ads
