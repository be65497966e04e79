#pragma once
// The new-weapon screen, right after a won level fought with the next weapon to unlock: the
// weapon turning on its stand (rendered into the raw image) and the offer to keep it for a
// rewarded video or to lose it. With nothing to offer it passes straight on.
#include "game/ui/UnlockScreen.h"

namespace engine {
class CanvasGroup;
class RawImage;
}  // namespace engine

namespace game {

class UnlockableWeapon;

class WeaponUnlockScreen : public UnlockScreen {
public:
    ENGINE_TYPE_NAME(WeaponUnlockScreen)
    ENGINE_REFERENCES(UnlockScreen, _weaponModel, modelRoot, weaponImage, rvGetInGroup)
    static constexpr const char* kModelLayer = "AssetProgression";

    UnlockableWeapon* _weapon = nullptr;
    engine::Ref<engine::GameObject> _weaponModel;
    engine::Ref<engine::GameObject> modelRoot;
    engine::Ref<engine::RawImage> weaponImage;
    engine::Ref<engine::CanvasGroup> rvGetInGroup;

    // Weapons are on, a next weapon exists, the player fought with exactly that weapon in this
    // level, and a video is ready to pay for it.
    bool CanShow() override;
    void ShowButtons(bool show) override;
    MyUnlockableAsset* Item() const override;

    void OnEnable() override;

protected:
    void OnClaimed() override;
    void AdvanceTarget() override;

private:
    engine::Routine Present();
};

}  // namespace game
