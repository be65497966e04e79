#pragma once
// Recolours a building with the brick theme chosen in the debug options, when that switch is
// on; otherwise the authored materials stay.
#include <vector>

#include "platform/loop/MonoBehaviour.h"

namespace engine {
class Renderer;
}

namespace game {

class ApplyBrickTheme : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(ApplyBrickTheme)
    ENGINE_REFERENCES(engine::MonoBehaviour, color1Renderers, color2Renderers)
    std::vector<engine::Ref<engine::Renderer>> color1Renderers;
    std::vector<engine::Ref<engine::Renderer>> color2Renderers;

    void Start() override;
};

}  // namespace game
