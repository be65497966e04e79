#pragma once
// What the renderer submitted in the last frame: the figures a phone's frame budget is judged by.
#include <cstdint>

namespace engine {

struct RenderStats {
    int drawCalls = 0;  // every glDraw* call (scene, sky, shadows, particles, overlay)
    std::int64_t triangles = 0;
    int instances = 0;  // mesh copies drawn (renderers and instance batches)
    int camerasDrawn = 0;
    int renderersVisible = 0;  // renderers that passed layer, enable and frustum tests
    int renderersCulled = 0;   // renderers outside a camera's frustum
    int instancesCulled = 0;   // instance-batch copies outside a camera's frustum
    int particles = 0;
    int shadows = 0;
    int meshUploads = 0;  // meshes (re)uploaded this frame
    int textureUploads = 0;
    // CPU time of the renderer's own work (gathering, culling, sorting, building instance and
    // particle data), without the driver's: the part a phone's CPU pays whatever its GPU.
    double prepareMilliseconds = 0;
    // CPU time of the whole frame's submission, driver calls included (a software GL driver
    // draws inside them, so on a desktop without a GPU this holds the drawing too).
    double submitMilliseconds = 0;

    // The figures of the last completed frame.
    static const RenderStats& last();
    // Renderer side.
    static RenderStats& current();
    static void EndFrame();
};

}  // namespace engine
