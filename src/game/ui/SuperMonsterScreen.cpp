/*
 * Presents the offered character and leaves by one of two ways, both of which hide the screen and
 * start the run. Closing goes straight there, while a watched video first hands the character to
 * the player. OnOpen stores the character because OnTryWatched needs it later, as the ad's
 * callback.
 */
#include "game/ui/SuperMonsterScreen.h"

#include "game/ads/NativeAdManger.h"
#include "game/level/GameManager.h"
#include "game/meta/CharacterType.h"
#include "game/player/Character_Controller.h"
#include "game/ui/SpriteLibrary.h"
#include "game/ui/VideoPlayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

void SuperMonsterScreen::OnOpen(CharacterType* offered) {
    character = offered;
    GameManager* gm = GameManager::instance();
    Level* level = gm ? gm->CurrentLevelSettings() : nullptr;
    if (videoPlayer && level) {
        switch (static_cast<int>(level->environmentType)) {
            case 0: videoPlayer->clip = landClip; break;
            case 1: videoPlayer->clip = waterClip; break;
            case 2: videoPlayer->clip = skyClip; break;
            default: break;  // keeps the clip already set
        }
    }
    if (character) {
        // Find returns null for an unknown icon name, which clears the picture of an earlier
        // offer.
        if (characterImage) characterImage->sprite = SpriteLibrary::Find(character->thirdEvolutionIcon);
        if (characterName) {
            characterName->text = character->t_name;
            characterName->color = character->nameTagColor;
        }
    }
    NativeAdManger* ads = NativeAdManger::Instance();
    if (ads) ads->ClosePushView();
    gameObject()->SetActive(true);
    if (videoPlayer) videoPlayer->Play();
    if (ads) ads->ShowReadryButtonTJ(kPlacement);
}

void SuperMonsterScreen::OnClickTry() {
    // The press itself changes nothing on the screen; the character is handed over only in the
    // callback.
    if (NativeAdManger* ads = NativeAdManger::Instance())
        ads->OpenAd(kPlacement, engine::Callback<>(this, &SuperMonsterScreen::OnTryWatched));
}

void SuperMonsterScreen::OnTryWatched() {
    GameManager* gm = GameManager::instance();
    if (gm && gm->charCon) {
        // Both calls come before StartGame, so the run begins with the offered character already
        // set.
        gm->charCon->StartTry();
        gm->charCon->SetCharacter(character);
    }
    Hide();
    if (gm) gm->StartGame();
}

void SuperMonsterScreen::OnClose() {
    Hide();
    if (GameManager* gm = GameManager::instance()) gm->StartGame();
}

void SuperMonsterScreen::Hide() {
    // Stopped while the screen's object is still active.
    if (videoPlayer) videoPlayer->Stop();
    gameObject()->SetActive(false);
}

}  // namespace game
