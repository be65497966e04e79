#pragma once
// Building models from simple parts: unit primitives placed, turned and stretched under a
// node, each with the material of its colour.
#include <map>
#include <memory>
#include <string>

#include "content/player/PlayerAssets.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace content {

// The materials of one model, one per colour (made on first use).
class MaterialSet {
public:
    // `shader` "Dissolve" gives the forms their morph; weapons and effects use "Standard".
    MaterialSet(std::string shader, float noiseScaleFactor, float glossiness = 0.35f)
        : shader_(std::move(shader)), noiseScaleFactor_(noiseScaleFactor), glossiness_(glossiness) {}
    std::shared_ptr<engine::Material> Get(const engine::Color& color,
                                          const engine::Color& emission = engine::Color::Black());

private:
    std::string shader_;
    float noiseScaleFactor_, glossiness_;
    std::map<std::string, std::shared_ptr<engine::Material>> byColor_;
};

// A part: a unit primitive of `shape` sized `size` (full extents), centred at `position` in its
// parent's frame, turned by `rotation` (Euler degrees). Skinned renderers for monster parts (the
// invincibility blink switches those), plain ones for props.
engine::GameObject* AddPart(engine::Transform* parent, const std::string& name, const std::string& shape,
                            const engine::Vector3& size, const engine::Vector3& position,
                            const engine::Vector3& rotation, std::shared_ptr<engine::Material> material, bool skinned);

// A node (no geometry) at a local position.
engine::Transform* AddNode(engine::Transform* parent, const std::string& name, const engine::Vector3& position);

// Sets the layer on an object and everything under it.
void SetLayerRecursively(engine::GameObject* root, int layer);

}  // namespace content
