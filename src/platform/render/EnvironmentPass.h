#pragma once
// Internal: what surrounds the meshes of a camera: the clear (sky gradient, flat sky or the
// camera's background colour) and the blob shadows multiplied onto the ground.
#include <vector>

#include "platform/render/GlProgram.h"
#include "platform/render/MeshPass.h"
#include "platform/render/RenderView.h"

namespace engine {
class Camera;
}

namespace engine::gl {

class EnvironmentPass {
public:
    bool Init(bool es);
    void Release();
    // Clears colour (when `clearColor`) and depth of the bound target for `camera`.
    void Clear(const Camera& camera, const RenderView& view, bool clearColor);
    void DrawShadows(const RenderView& view, const std::vector<BlobShadow>& shadows);

private:
    Program sky_, shadow_;
    GLuint skyVao_ = 0, shadowVao_ = 0, cornerBuffer_ = 0, shadowBuffer_ = 0;
};

}  // namespace engine::gl
