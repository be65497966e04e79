/*
 * Stages a character's model with its name and unlock buttons each time the object is enabled.
 * Show stores the character and activates the object; OnEnable then clears the stage, spawns the
 * model and starts Present, which brings the buttons in last. The character must be set before
 * activation, since the model and name come from it, while the save decides whether there is
 * anything to show. SpawnModel leaves the spawned copy in _characterSkin for Roar to animate.
 */
#include "game/ui/AssetProgressionScreen.h"

#include "game/ads/NativeAdManger.h"
#include "game/audio/ActionComponent.h"
#include "game/audio/TransformExtensions.h"
#include "game/meta/CharacterType.h"
#include "game/meta/PlayerMetaSave.h"
#include "game/player/PlayerCharacterType.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Layers.h"
#include "platform/render/Material.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace game {

void AssetProgressionScreen::Show(CharacterType* character) {
    _character = character;
    gameObject()->SetActive(true);
}

bool AssetProgressionScreen::CanShow() {
    PlayerMetaSave* save = PlayerMetaSave::Instance();
    return save && save->NextUnlockableCharacter() != nullptr;
}

MyUnlockableAsset* AssetProgressionScreen::Item() const { return _character; }

void AssetProgressionScreen::ShowButtons(bool show) {
    if (buttonsGroup) buttonsGroup->SetActive(show);
}

void AssetProgressionScreen::AdvanceTarget() {
    if (PlayerMetaSave* save = PlayerMetaSave::Instance()) save->GoToNextUnlockableCharacter();
}

void AssetProgressionScreen::OnEnable() {
    // A presentation left from an earlier showing could otherwise turn the buttons on in the
    // middle of this one.
    StopAllCoroutines();
    if (!CanShow()) {
        // Raised even though nothing was presented, so listeners are not left waiting for a screen
        // that closes at once.
        onProgressionOver.Invoke();
        gameObject()->SetActive(false);
        return;
    }
    ShowButtons(false);
    if (NativeAdManger* ads = NativeAdManger::Instance()) ads->ShowReadryButtonTJ(kPlacement);
    // Hidden while the stage is rebuilt; SpawnModel shows it again as its last step, or leaves it
    // hidden when there is no character.
    if (assetModelBlock) assetModelBlock->SetActive(false);
    if (assetModelRoot) TransformExtensions::DestroyChildren(assetModelRoot->transform());
    SpawnModel();
    StartCoroutine(Present());
}

void AssetProgressionScreen::SpawnModel() {
    // Cleared first so that Roar cannot pick up the model of an earlier showing if nothing is
    // spawned below.
    _characterSkin = nullptr;
    if (!_character) return;
    engine::GameObject* skin = _character->Skin();
    if (skin && assetModelRoot) {
        engine::GameObject* copy = engine::Instantiate(skin, assetModelRoot->transform());
        _characterSkin = copy->GetComponent<PlayerCharacterType>();
    } else {
        engine::Debug::LogWarningFormat("No model to present for {0}", _character->name);
    }
    if (PlayerCharacterType* model = _characterSkin.get()) {
        auto& forms = model->characterEvolutionTypes;
        // Only index 2, the third form, stays active: with four forms, 0, 1 and 3 are switched
        // off. Null entries are skipped.
        for (size_t i = 0; i < forms.size(); ++i)
            if (forms[i]) forms[i]->gameObject()->SetActive(i == 2);
        int layer = engine::LayerMask::NameToLayer(kModelLayer);
        // A negative layer means the name was not found; the form then keeps the layer it was
        // authored with.
        if (forms.size() > 2 && forms[2] && layer >= 0)
            TransformExtensions::SetLayerToHierarchy(forms[2]->transform(), layer);
    }
    if (assetModelCamera) assetModelCamera->SetLocalPosition(_character->progressionModelCameraPosition);
    if (assetImage) {
        assetImage->color = engine::Color::White();
        if (assetImage->material) assetImage->material->SetFloat("_Brightness", _character->progressionModelBrightness);
    }
    if (assetModelName) {
        assetModelName->text = _character->t_name;
        assetModelName->color = _character->nameTagColor;
    }
    if (assetModelBlock) assetModelBlock->SetActive(true);
}

engine::Routine AssetProgressionScreen::Present() {
    engine::Ref<AssetProgressionScreen> self = this;
    if (onUnlockedActions) {
        // The authored effects and the roar run side by side; the buttons wait for both.
        ActionObject me(gameObject());
        engine::RoutineHandle effects = StartCoroutine(onUnlockedActions->TriggerAsync(me, me, me, {}));
        engine::RoutineHandle roar = StartCoroutine(Roar());
        // Both routines are already running, so awaiting them in turn takes the longer time, not
        // the sum: effects of 3 seconds and a roar of 1 bring the buttons after 3.
        co_await effects;
        co_await roar;
    } else {
        engine::Routine roar = Roar();
        co_await roar;
    }
    if (!self) co_return;
    ShowButtons(true);
}

engine::Routine AssetProgressionScreen::Roar() {
    PlayerCharacterType* model = _characterSkin.get();
    // The size is tested before indexing; a model with fewer than three forms gives null and
    // simply does not roar.
    CharacterEvolutionType* form =
        model && model->characterEvolutionTypes.size() > 2 ? model->characterEvolutionTypes[2].get() : nullptr;
    if (form) {
        if (auto* animator = form->GetComponentInChildren<engine::Animator>()) animator->SetBool("Roaring", true);
        auto* source = GetComponent<engine::AudioSource>();
        if (source && form->endWinRoar) {
            source->clip = form->endWinRoar;
            source->Play();
        }
    }
    // Outside the check above, so the buttons come no sooner when there is no form to animate.
    co_await engine::WaitForSecondsRealtime(1.0);
}

}  // namespace game
