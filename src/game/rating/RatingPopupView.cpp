/*
 * Turns touches on a row of toggles into one selected index and reports it through OnRate as a
 * star count. Handlers are attached in OnEnable and detached in OnDisable, so they exist only
 * while the panel is enabled.
 */
#include "game/rating/RatingPopupView.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace game {

int RatingPopupView::Visible() {
    static const int id = engine::Animator::StringToHash("IsVisible");
    return id;
}

void RatingPopupView::OnEnable() {
    for (size_t i = 0; i < stars.size(); ++i) {
        if (!stars[i]) continue;
        const int index = static_cast<int>(i);
        stars[i]->onValueChanged.Add(engine::Callback<bool>::Lambda(this, index, [this, index](bool on) {
            if (!_updatingStars) OnAnyStarSelected(on, index);
        }));
    }
    if (rateButton) rateButton->onClick.Add(this, &RatingPopupView::OnRateButtonClicked);
}

void RatingPopupView::OnDisable() {
    // Removal passes no function, so the owner and index must match the pair given in OnEnable.
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i])
            stars[i]->onValueChanged.Remove(engine::Callback<bool>::Lambda(this, static_cast<int>(i), nullptr));
    if (rateButton) rateButton->onClick.Remove(this, &RatingPopupView::OnRateButtonClicked);
}

void RatingPopupView::OnAnyStarSelected(bool, int index) {
    // The flag keeps value changes raised by SetIsOn below from re-entering this method. The
    // toggle's own value is ignored: touching lit star 2 relights 0 to 2 and clears the rest.
    _updatingStars = true;
    for (size_t j = 0; j < stars.size(); ++j)
        if (stars[j]) stars[j]->SetIsOn(static_cast<int>(j) <= index);
    _selectedStarIndex = index;
    _updatingStars = false;
}

void RatingPopupView::OnRateButtonClicked() { OnRate.Invoke(_selectedStarIndex + 1); }

void RatingPopupView::SetVisible(bool visible) {
    if (animator) animator->SetBool(Visible(), visible);
    if (panel) panel->SetActive(visible);
}

void RatingPopupView::Show() { SetVisible(true); }
void RatingPopupView::Hide() { SetVisible(false); }

}  // namespace game
