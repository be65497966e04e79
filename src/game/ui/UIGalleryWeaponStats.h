#pragma once
// The damage badge of a weapon item in the gallery.
#include "platform/loop/MonoBehaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class UIGalleryWeaponStats : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(UIGalleryWeaponStats)
    ENGINE_REFERENCES(engine::MonoBehaviour, damageIcon, damageValue)
    engine::Ref<engine::Image> damageIcon;
    engine::Ref<engine::Text> damageValue;

    void Show(bool show);
    void SetDamage(float damage);
};

}  // namespace game
