#pragma once
// The gallery's get-more-gems offer: shown while the "dj_mfzs" video is ready; a watched video
// sends `getMoreGemsValue` gems to the wallet, and half a second (real time) later the offer
// shows again if another video is ready. The component sits on the offer's slot; `button` is
// the child it shows and hides.
#include "game/foundation/ScriptableData.h"
#include "platform/loop/MonoBehaviour.h"

namespace engine {
class Button;
}

namespace game {

class MetaAssets;
class UISendToWallet;

class UIGalleryGetMoreGemsButton : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(UIGalleryGetMoreGemsButton)
    ENGINE_REFERENCES(engine::MonoBehaviour, sendToWallet, button)
    static constexpr const char* kPlacement = "dj_mfzs";
    static constexpr double kRecheckDelay = 0.5;

    IntScriptableData* getMoreGemsValue = nullptr;
    MetaAssets* metaAssets = nullptr;
    engine::Ref<UISendToWallet> sendToWallet;
    engine::Ref<engine::Button> button;

    // On the gallery's open: show the offer only when a video is ready.
    void Refresh();
    // The button's click: play the video, pay on the reward.
    void OnRewarded();

    void Awake() override;

private:
    bool CheckReady();
    void OnVideoWatched();
    engine::Routine RecheckAfterReward();
};

}  // namespace game
