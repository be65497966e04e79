/*
 * Colours a dot by comparing its place among its siblings with the current page. It listens only
 * while enabled, so OnEnable also applies the present value by hand.
 */
#include "game/ui/UIGalleryPageDot.h"

#include "platform/ui/Image.h"

namespace game {

void UIGalleryPageDot::OnEnable() {
    if (!currentPage) return;
    currentPage->AddOnValueChange(this, &UIGalleryPageDot::OnPageChanged);
    OnPageChanged(currentPage->Value());
}

void UIGalleryPageDot::OnDisable() {
    if (currentPage) currentPage->RemoveOnValueChange(this, &UIGalleryPageDot::OnPageChanged);
}

void UIGalleryPageDot::OnPageChanged(int page) {
    engine::Transform* self = transform();
    engine::Transform* parent = self->parent();
    // The third child counts two siblings before itself and lights on page 2.
    int index = 0;
    if (parent)
        for (engine::Transform* sibling : parent->children()) {
            if (sibling == self) break;
            ++index;
        }
    if (auto* image = GetComponent<engine::Image>()) image->color = index == page ? onColor : offColor;
}

}  // namespace game
