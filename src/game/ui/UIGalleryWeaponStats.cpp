/*
 * Shows or hides the whole badge and writes the damage with one decimal: 2 becomes "x2.0".
 */
#include "game/ui/UIGalleryWeaponStats.h"

#include <fmt/format.h>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

void UIGalleryWeaponStats::Show(bool show) { gameObject()->SetActive(show); }

void UIGalleryWeaponStats::SetDamage(float damage) {
    if (damageValue) damageValue->text = fmt::format("x{0:.1f}", damage);
}

}  // namespace game
