#pragma once
// The HUD's and the screens' tuning, authored in assets/ui: the emote texts of the fight, the
// evolution bar's colours per form, the reward bar's zones, curve and speed, and the timings of
// the unlock gauge and the bar's marks. Content reads it when it builds the HUD.
#include <string>
#include <vector>

#include "game/ui/AdvancedRewardMultiplier.h"
#include "platform/core/Assets.h"
#include "platform/ui/BezierCurve.h"

namespace game {

class HudSettings : public engine::Asset {
public:
    ENGINE_TYPE_NAME(HudSettings)
    static constexpr const char* kAssetName = "HudSettings";

    std::vector<std::string> hitEnemyEmoteTexts;
    std::vector<engine::Color> evolutionProgressBarColors;
    float animateProgressionDuration = 1.f;
    // Seconds an end-of-level screen ignores taps after it opens (the fight's taps run on).
    float endScreenTapLockout = 0.6f;

    // The reward multiplier bar.
    std::vector<RewardData> multiplierZones;
    float arrowSpeed = 900.f;
    engine::BezierCurve arrowCurve;
    bool showGemsOnSkipButton = true;
    float hoveredScale = 1.2f;
    float hoverAnimDuration = 0.2f;
    engine::Color graduationDefaultColor{1, 1, 1, 1};
    engine::Color graduationHoverColor{0, 1, 0, 1};

    // The authored settings, or null (with an error) when the asset is missing.
    static HudSettings* Find();
};

// Registers "HudSettings" with the asset registry (call before loading the assets).
void RegisterUiAssetTypes();

}  // namespace game
