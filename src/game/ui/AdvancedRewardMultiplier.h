#pragma once
// The win screen's reward multiplier bar: a cursor sweeps back and forth along a gauge split
// into zones, each with a gem multiplier (or a best prize); the collect button always shows the
// gems the cursor's zone would give, and pays them once a rewarded video was watched. The skip
// button pays the plain amount. The video pays the zone that was under the cursor when the
// player tapped, the amount the button showed (the game is paused under the video, so the
// cursor stands still there too).
#include <cstdint>
#include <string>
#include <vector>

#include "game/ads/RewardedVideoService.h"
#include "game/foundation/ScriptableData.h"
#include "game/foundation/ScriptableEvent.h"
#include "platform/core/Math.h"
#include "platform/loop/MonoBehaviour.h"
#include "platform/tween/Tween.h"
#include "platform/ui/BezierCurve.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class AdvancedRewardMultiplierGraduation;
class UnlockableAsset;

// One zone: its multiplier (or a best prize) over one or more ranges (from, to) of the gauge,
// fractions 0..1 of its length, both ends inclusive.
struct RewardData {
    bool isBestPrize = false;
    int multiplier = 1;
    std::vector<engine::Vector2> positions;
};

enum class BestPrizeType { Key = 0, Item = 1 };

class AdvancedRewardMultiplier : public engine::MonoBehaviour, public RewardedVideoListenerBase {
public:
    ENGINE_TYPE_NAME(AdvancedRewardMultiplier)
    ENGINE_REFERENCES(engine::MonoBehaviour, graduations, gaugeTransform, arrow, arrowStart, arrowEnd, bestPrizeKey,
                      getKeyObjectsToEnable, bestPrizeChest, bestPrizeChestReward, bestPrizeChestRewardIcon,
                      collectButtonGroup, collectButtonText, rvCollectButton, collectMultiplierFx, skipButton,
                      skipButtonText)
    static constexpr const char* kPlacement = "level_win_mfzs";

    bool _collected = false;
    bool _arrowPing = false;  // true: moving toward the end marker
    bool _animateArrow = false;
    ServiceHandle<IRewardedVideoService> _rvService;
    BestPrizeType _bestPrizeType = BestPrizeType::Key;
    UnlockableAsset* _bestPrizeItem = nullptr;
    std::vector<engine::Ref<AdvancedRewardMultiplierGraduation>> graduations;
    engine::Ref<engine::RectTransform> gaugeTransform;
    engine::Ref<engine::RectTransform> arrow;
    engine::Ref<engine::RectTransform> arrowStart;
    engine::Ref<engine::RectTransform> arrowEnd;
    float arrowSpeed = 1.f;          // world units (screen pixels) per second
    engine::BezierCurve arrowCurve;  // height over the gauge: x 0..1 from start to end
    engine::Ref<engine::GameObject> bestPrizeKey;
    std::vector<engine::Tween> getKeyAnimations;
    std::vector<engine::Ref<engine::GameObject>> getKeyObjectsToEnable;
    engine::Ref<engine::Image> bestPrizeChest;
    engine::Ref<engine::GameObject> bestPrizeChestReward;
    engine::Ref<engine::Image> bestPrizeChestRewardIcon;
    std::vector<RewardData> multipliersData;
    engine::Ref<engine::CanvasGroup> collectButtonGroup;
    engine::Ref<engine::Text> collectButtonText;
    std::string _collectButtonTextFormat = "+{0}";
    engine::Ref<engine::Button> rvCollectButton;
    // Optional: the burst played at the cursor on a multiplied collect (every UIParticleBurst
    // and ParticleSystem below it plays).
    engine::Ref<engine::GameObject> collectMultiplierFx;
    engine::Ref<engine::Button> skipButton;
    bool showGemsOnSkipButton = false;
    engine::Ref<engine::Text> skipButtonText;
    IntScriptableData* collectedGems = nullptr;
    IntScriptableEvent* onCollected = nullptr;
    IntScriptableData* currentLevel = nullptr;

    // Every fourth level (not consulted by the win screen).
    bool CanShow() const;
    const RewardData* CurrentRewardData() const;
    // The zone the rewarded collect pays: the one under the cursor at the tap on the collect
    // button, or the one under it now before any tap.
    const RewardData* PaidRewardData() const;
    int PaidMultiplier() const;
    int CurrentMultiplier() const;
    bool HasBestPrize() const;
    // The cursor's position along the gauge, 0 at the start marker and 1 at the end one
    // (-1 when a marker or the cursor is missing).
    float CursorFraction() const;
    BestPrizeType BestPrize() const { return _bestPrizeType; }
    void SetBestPrize(BestPrizeType type);
    UnlockableAsset* BestPrizeItem() const { return _bestPrizeItem; }
    void SetBestPrizeItem(UnlockableAsset* item);

    void OnShowAnimationOver();
    void MultiplierCollect();
    void NormalCollect();
    void Collect(bool rewarded);
    void ShowButtons(bool show);
    void OnRVCollectClicked() {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnMultiplierVideoWatched();
    void HideButtons() { ShowButtons(false); }
    void SweepArrow(float dt);
    int CurrentZoneIndex() const;
    static int MultiplierOf(const RewardData* zone) { return !zone || zone->isBestPrize ? 1 : zone->multiplier; }
    // -1: no zone under the cursor at the tap; meaningful while _tapped.
    int _tappedZone = -1;
    bool _tapped = false;
    std::int64_t _tapFrame = -1;
    engine::Routine PlayCollectFx();
    void RaiseCollected(int amount);
};

}  // namespace game
