#pragma once
// The publisher's star-rating panel: touching a star lights it and every star before it; the
// rate button reports the stars (1 when none was touched). Shown and hidden through the
// animator's "IsVisible" and, when authored, by showing the panel object itself.
#include <vector>

#include "platform/core/Callback.h"
#include "platform/loop/MonoBehaviour.h"

namespace engine {
class Animator;
class Button;
class Toggle;
}  // namespace engine

namespace game {

class RatingPopupView : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(RatingPopupView)
    ENGINE_REFERENCES(engine::MonoBehaviour, animator, stars, rateButton, panel, OnRate)

    engine::Ref<engine::Animator> animator;
    std::vector<engine::Ref<engine::Toggle>> stars;
    engine::Ref<engine::Button> rateButton;
    engine::Ref<engine::GameObject> panel;  // optional
    engine::CallbackList<int> OnRate;
    static int Visible();

    void Show();
    void Hide();
    void OnRateButtonClicked();
    void OnAnyStarSelected(bool selected, int index);
    int SelectedStarIndex() const { return _selectedStarIndex; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void SetVisible(bool visible);
    bool _updatingStars = false;
    int _selectedStarIndex = 0;
};

}  // namespace game
