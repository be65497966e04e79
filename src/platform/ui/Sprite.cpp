/*
 * Resolves which pixels of a texture a sprite shows; its size and texture coordinates both derive
 * from that region.
 */
#include "platform/ui/Sprite.h"

namespace engine {

Rect Sprite::textureRect() const {
    if (rect.width > 0 && rect.height > 0) return rect;
    if (!texture) return {0, 0, 100, 100};
    return {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
}

Rect Sprite::uvRect() const {
    // Avoids dividing by a missing or zero texture size. Otherwise, a region 64 wide at x 128 in a
    // 256-wide texture gives u 0.5, width 0.25.
    if (!texture || texture->width <= 0 || texture->height <= 0) return {0, 0, 1, 1};
    Rect r = textureRect();
    float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
    return {r.x / w, r.y / h, r.width / w, r.height / h};
}

Vector2 Sprite::size() const { return textureRect().size(); }

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector4 border) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = rect;
    s->border = border;
    return s;
}

}  // namespace engine
