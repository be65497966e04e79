#pragma once
// Internal: the 2D overlay (UI, ad simulation, debug console) over the finished 3D frame:
// alpha blending, a scissor per clipped batch, glyph atlases read as coverage.
#include "platform/render/GlProgram.h"
#include "platform/render/OverlayDrawList.h"

namespace engine::gl {

class GpuCache;

class OverlayPass {
public:
    bool Init(bool es);
    void Release();
    // Draws `list` into the viewport at (x, y) of size w x h of the bound framebuffer.
    void Draw(const OverlayDrawList& list, int x, int y, int w, int h, GpuCache& cache);

private:
    Program program_;
    GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
};

}  // namespace engine::gl
