/*
 * Draws the texture over the object's whole rectangle, tinted by `color`, and adds nothing when
 * the rectangle is empty.
 */
#include "platform/ui/RawImage.h"

#include "platform/ui/RectTransform.h"

namespace engine {

void RawImage::PopulateMesh(UIMesh& mesh) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    mesh.SetTexture(texture);
    mesh.AddRect(r, uvRect, color);
}

}  // namespace engine
