/*
 * Runs the game's rating panel from level progress and a few saved flags. Enabling the object is
 * the request to show it: OnEnable either marks the panel as presented or switches the object off
 * again. Rate and Later both end in Close, which stores the level and deactivates the panel, and
 * OnLevelEnd clears the presented flag so that a later level can offer it again.
 */
#include "game/rating/UIRatePopup.h"

#include "game/persistence/SaveData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/loop/Application.h"

namespace game {

int UIRatePopup::PresentedCount() { return SaveData::GetInt(kPresentedCountKey, 0); }
bool UIRatePopup::AlreadyPresented() { return SaveData::GetBool(kAlreadyPresentedKey, false); }
bool UIRatePopup::GameRated() { return SaveData::GetBool(kGameRatedKey, false); }

void UIRatePopup::SetGameRated(bool rated) {
    SaveData::SetBool(kGameRatedKey, rated);
    if (rated && onGameRated) onGameRated->Invoke(PresentedCount());
}

bool UIRatePopup::ShouldShowAtLevel(int level) {
    if (GameRated() || AlreadyPresented()) return false;
    const int first = MinimumLevelToShow();
    if (level == first) return true;
    if (level < first) return false;
    // With a first level of 6 and a gap of 10, level 16 gives 10 % 10 == 0 and shows, while level
    // 15 gives 9 and does not.
    return (level - first) % LevelGapBeforeShowingAgain() == 0;
}

int UIRatePopup::Level() const {
    int level = 0;
    if (currentLevel) currentLevel->TryGetValue(level);
    return level;
}

bool UIRatePopup::ShouldShow() const { return ShouldShowAtLevel(Level() + 1); }

void UIRatePopup::Awake() {
    if (iosStoreId.empty()) iosStoreId = engine::Application::identifier();
    // Subscribed from Awake to OnDestroy, not per enable, because OnLevelEnd has to reach the
    // panel while it is inactive.
    if (onBeatLevel) onBeatLevel->AddOnInvoked(this, &UIRatePopup::OnBeatLevel);
    if (onLevelEnd) onLevelEnd->AddOnInvoked(this, &UIRatePopup::OnLevelEnd);
    if (!_popup) _popup = std::make_shared<MyAndroidNativePopup>();
}

void UIRatePopup::OnDestroy() {
    if (onBeatLevel) onBeatLevel->RemoveOnInvoked(this, &UIRatePopup::OnBeatLevel);
    if (onLevelEnd) onLevelEnd->RemoveOnInvoked(this, &UIRatePopup::OnLevelEnd);
}

void UIRatePopup::OnEnable() {
    if (!ShouldShow()) {
        gameObject()->SetActive(false);
        return;
    }
    SaveData::SetBool(kAlreadyPresentedKey, true);
    SaveData::SetInt(kPresentedCountKey, PresentedCount() + 1);
}

void UIRatePopup::OnBeatLevel(bool win) {
    // This looks one level further than ShouldShow: with currentLevel at 4 it asks about level 6.
    if (!win || !ShouldShowAtLevel(Level() + 2)) return;
    engine::Debug::Log("Init rating popup");
    if (_popup) _popup->Init(iosStoreId);
}

void UIRatePopup::OnLevelEnd() { SaveData::SetBool(kAlreadyPresentedKey, false); }

void UIRatePopup::Rate() {
    if (!_popup) return;
    // The callback may run after the panel is gone, so it holds a Ref and checks it before
    // touching the panel.
    engine::Ref<UIRatePopup> self(this);
    _popup->Show([self](bool success) {
        UIRatePopup* popup = self.get();
        if (!popup) return;
        if (success) {
            engine::Debug::Log("Game rated");
            popup->SetGameRated(true);
        } else {
            engine::Debug::LogError("Failed to rate the game");
        }
        popup->Close();
    });
}

void UIRatePopup::Later() {
    if (onRatingLater) onRatingLater->Invoke(PresentedCount());
    Close();
}

void UIRatePopup::Close() {
    SaveData::SetInt(kDismissedLevelKey, Level());
    gameObject()->SetActive(false);
}

}  // namespace game
