#pragma once
// Offers the gems earned while the game was closed: a plain claim, or the amount times the
// remote multiplier for a rewarded video. The payment and the end of the absence it pays for
// are stored together, so an absence is paid at most once, even across a crash.
#include <string>

#include "game/foundation/ScriptableData.h"
#include "platform/loop/MonoBehaviour.h"

namespace engine {
class Text;
}

namespace game {

class UIOfflineGemsPopup : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(UIOfflineGemsPopup)
    ENGINE_REFERENCES(engine::MonoBehaviour, rvButtonText)
    static constexpr const char* kItemId = "IdleIncome";

    IntScriptableData* gemsToGive = nullptr;
    BoolScriptableData* gemsTaken = nullptr;
    engine::Ref<engine::Text> rvButtonText;
    std::string rvPlacement = kItemId;  // the publisher-side video of the multiplied claim

    void Claim();
    void OnRewarded();
    // The rewarded button: a video on rvPlacement, then OnRewarded.
    void ShowRewardedVideo();
    static int RvMultiplier();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Give(int amount, const std::string& itemId);
    void UpdateText(int gems);
    void OnGemsToGiveChanged(int gems);
    int Offer() const;
    bool Taken() const;

    std::string _rvButtonTextFormat;
};

}  // namespace game
