/*
 * Offers a better start in return for a rewarded video. Enabling the object runs ShouldShow, which
 * either takes the button down again or lets it announce its placement and paint the two evolution
 * icons. OnGetReward opens the video, and its callback OnRewarded hides the button and raises the
 * event that others act on.
 */
#include "game/ui/UIStartBiggerButton.h"

#include "game/ads/NativeAdManger.h"
#include "game/level/GameManager.h"
#include "game/meta/CharacterType.h"
#include "game/persistence/RemoteConfigParams.h"
#include "game/player/Character_Controller.h"
#include "game/ui/SpriteLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace game {

bool UIStartBiggerButton::ShouldShow() const {
    // Stands in for the remote configuration when there is no instance, so the minimum level has a
    // value either way.
    static const RemoteConfigParams defaults;
    const RemoteConfigParams* config = RemoteConfigParams::Instance();
    if (!config) config = &defaults;
    int level = 0;
    if (currentLevel) currentLevel->TryGetValue(level);
    // The stored level counts from 0 and the minimum from 1: with a minimum of 3, a stored 1 gives
    // 2 and is refused, a stored 2 gives 3 and passes. Without currentLevel the player counts as
    // being on level 1.
    if (level + 1 < config->StartBiggerMinLevel()) return false;
    GameManager* gm = GameManager::instance();
    // With no manager or character there is no form to check, and this condition does not hold the
    // offer back.
    if (gm && gm->charCon && gm->charCon->currentEvolution > 0) return false;
    NativeAdManger* ads = NativeAdManger::Instance();
    return ads && ads->IsAdReady(kPlacement);
}

void UIStartBiggerButton::OnEnable() {
    if (!ShouldShow()) {
        gameObject()->SetActive(false);
        return;
    }
    if (NativeAdManger* ads = NativeAdManger::Instance()) ads->ShowReadryButtonTJ(kPlacement);
    GameManager* gm = GameManager::instance();
    if (gm && gm->charCon) OnCurrentCharacterChanged(gm->charCon->Character());
}

void UIStartBiggerButton::OnCurrentCharacterChanged(CharacterType* character) {
    if (!character) return;
    // An icon the library does not find leaves the image with the sprite it had.
    if (firstEvolutionImage)
        if (auto sprite = SpriteLibrary::Find(character->FirstEvolutionIcon())) firstEvolutionImage->sprite = sprite;
    if (secondEvolutionImage)
        if (auto sprite = SpriteLibrary::Find(character->SecondEvolutionIcon())) secondEvolutionImage->sprite = sprite;
}

void UIStartBiggerButton::OnGetReward() {
    if (NativeAdManger* ads = NativeAdManger::Instance())
        ads->OpenAd(kPlacement, engine::Callback<>(this, &UIStartBiggerButton::OnRewarded));
}

void UIStartBiggerButton::OnRewarded() {
    gameObject()->SetActive(false);
    if (onRVStartBiggerRewarded) onRVStartBiggerRewarded->Invoke();
}

}  // namespace game
