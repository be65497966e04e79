#pragma once
// A sprite: a texture (or part of one) with optional 9-slice borders. Pixel rectangles have
// their origin at the bottom-left of the texture (the texture's rows are stored top first;
// the conversion happens in the texture coordinates the UI emits).
#include <memory>

#include "platform/core/Assets.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/ui/Rect.h"

namespace engine {

class Sprite : public Asset {
public:
    const char* TypeName() const override { return "Sprite"; }

    std::shared_ptr<Texture> texture;
    // Region of the texture in pixels; an empty rectangle means the whole texture.
    Rect rect;
    // 9-slice borders in pixels: left, bottom, right, top.
    Vector4 border{0};

    // The region actually used, in pixels.
    Rect textureRect() const;
    // The region as texture coordinates (0..1, y up from the bottom of the texture).
    Rect uvRect() const;
    // Size in pixels (one pixel = one canvas unit at native size); 100 x 100 without a texture.
    Vector2 size() const;
    bool hasBorder() const { return border != Vector4(0); }

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect = {},
                                          Vector4 border = Vector4(0));
};

}  // namespace engine
