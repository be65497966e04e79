#pragma once
// A gallery tab: the category's label in its colour on a toggle of the tabs' group; raises
// `Active` each time its toggle turns on.
#include "game/meta/MetaTypes.h"
#include "platform/core/Callback.h"
#include "platform/loop/MonoBehaviour.h"

namespace engine {
class Image;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class UIGalleryCategoryTab : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(UIGalleryCategoryTab)
    ENGINE_REFERENCES(engine::MonoBehaviour, label, toggle, isOnImage, Active)
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Image> isOnImage;
    UnlockableType Category = UnlockableType::Land;
    engine::CallbackList<> Active;

    void SetCategory(UnlockableType type);
    // Turns the toggle on (which raises Active when it was off).
    void Select();
    bool IsOn() const;
    bool Interactable() const;
    void SetInteractable(bool interactable);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnToggleChanged(bool on);
};

}  // namespace game
