#pragma once
// The settings sheet: the sound and haptics switches, the channel's links, the entry to the
// channel's GM panel, and the comfort switches (screen shake, hit flashes, steering
// sensitivity, the battery saver's 30 frames a second). While the sheet shows, the title's push view gives its place to
// a native ad.
#include <vector>

#include "platform/loop/MonoBehaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class UISetting : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(UISetting)
    ENGINE_REFERENCES(engine::MonoBehaviour, OptionsContent, screenShakeOnMark, hitFlashesOnMark,
                      steeringSensitivityText)

    engine::Ref<engine::GameObject> OptionsContent;
    // The comfort switches' faces (optional): a tick shown while on, the sensitivity's value.
    engine::Ref<engine::GameObject> screenShakeOnMark, hitFlashesOnMark, batterySaverOnMark;
    engine::Ref<engine::Text> steeringSensitivityText;
    // The factors the sensitivity button steps through, in order (authored).
    std::vector<float> steeringSensitivitySteps{1.f};

    void ShowOptions(bool show);
    bool OptionsShown() const { return _shown; }
    void OpenGM();
    void ToggleScreenShake();
    void ToggleHitFlashes();
    // 60 frames a second <-> 30 (the battery saver).
    void ToggleBatterySaver();
    // The next authored factor after the stored one (wrapping).
    void NextSteeringSensitivity();
    void RefreshComfortSwitches();

    void Start() override;
    void OnDisable() override;

private:
    bool _shown = false;
};

}  // namespace game
