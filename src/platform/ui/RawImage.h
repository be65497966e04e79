#pragma once
// A raw image: any texture, a RenderTexture included (a model rendered by its own camera),
// with a texture-coordinate rectangle. Its material's "_Brightness" multiplies the colour.
#include <memory>

#include "platform/render/Material.h"
#include "platform/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    const char* TypeName() const override { return "RawImage"; }
    std::shared_ptr<Texture> texture;
    // Texture coordinates of the part shown (0..1, y up from the bottom of the texture).
    Rect uvRect{0, 0, 1, 1};
    void PopulateMesh(UIMesh& mesh) const override;
};

}  // namespace engine
