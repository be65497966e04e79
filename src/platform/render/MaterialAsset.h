#pragma once
// Materials and simple textures as JSON assets, so themes and models name them in data.
//
//   {"name": "Road", "type": "Material", "shader": "Standard", "color": "8A94A6",
//    "floats": {"_Glossiness": 0.2}, "colors": {"_EmissionColor": "000000"},
//    "vectors": {"_MainTex_ST": [1, 1, 0, 0]}, "texture": "RoadLines",
//    "transparent": false, "renderQueue": 2000}
//   {"name": "RoadLines", "type": "Texture", "width": 32, "height": 64, "fill": "FFFFFF",
//    "rects": [[x, y, w, h, "RRGGBB(AA)"], ...], "repeat": true, "filterLinear": true}
//
// Rectangles are painted in order over the fill, in pixels from the top-left corner. The asset
// holds a shared material (or texture): renderers share it, and edits made through one reach
// every user, as they do for an authored material.
#include <memory>

#include "platform/core/Assets.h"
#include "platform/render/Material.h"

namespace engine {

class MaterialAsset final : public Asset {
public:
    const char* TypeName() const override { return "Material"; }
    std::shared_ptr<Material> material;
};

class TextureAsset final : public Asset {
public:
    const char* TypeName() const override { return "Texture"; }
    std::shared_ptr<Texture> texture;
};

// Registers "Material" and "Texture" with the asset registry.
void RegisterRenderAssetTypes();

// The shared material of a "Material" asset (null when there is none of that name).
std::shared_ptr<Material> FindMaterialAsset(std::string_view name);

}  // namespace engine
