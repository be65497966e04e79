#pragma once
// The new-monster screen, shown when the progress gauge of the next monster is full: the
// monster in its third form, roaring on its own stage (rendered by the stage's camera into the
// raw image), its name, and the offer to take it for a rewarded video or to lose it.
#include "game/ui/UnlockScreen.h"

namespace engine {
class RawImage;
class Text;
}  // namespace engine

namespace game {

class CharacterType;
class PlayerCharacterType;

class AssetProgressionScreen : public UnlockScreen {
public:
    ENGINE_TYPE_NAME(AssetProgressionScreen)
    ENGINE_REFERENCES(UnlockScreen, _characterSkin, assetModelRoot, assetImage, assetModelBlock, assetModelName,
                      assetModelCamera, buttonsGroup)
    static constexpr const char* kModelLayer = "AssetProgression";

    CharacterType* _character = nullptr;
    engine::Ref<PlayerCharacterType> _characterSkin;
    engine::Ref<engine::GameObject> assetModelRoot;
    engine::Ref<engine::RawImage> assetImage;
    engine::Ref<engine::GameObject> assetModelBlock;
    engine::Ref<engine::Text> assetModelName;
    engine::Ref<engine::Transform> assetModelCamera;
    engine::Ref<engine::GameObject> buttonsGroup;

    // Offers `character` (the screen's presentation runs as it becomes visible).
    void Show(CharacterType* character);
    // A next monster to unlock exists.
    bool CanShow() override;
    void ShowButtons(bool show) override;
    MyUnlockableAsset* Item() const override;

    void OnEnable() override;

protected:
    void AdvanceTarget() override;

private:
    engine::Routine Present();
    engine::Routine Roar();
    void SpawnModel();
};

}  // namespace game
