#pragma once
// Internal: particle systems as camera-facing quads, built on the CPU each frame; one draw per
// system, far systems first, alpha-blended particles sorted back to front.
#include <cstdint>
#include <vector>

#include "platform/render/GlProgram.h"
#include "platform/render/RenderView.h"

namespace engine {
class Material;
class ParticleSystem;
}  // namespace engine

namespace engine::gl {

class GpuCache;

class ParticlePass {
public:
    bool Init(bool es);
    void Release();
    void Draw(const RenderView& view, GpuCache& cache);

private:
    struct Vertex {
        float x, y, z, u, v;
        std::uint8_t r, g, b, a;
    };
    struct Run {
        const Material* material;
        bool additive;
        std::size_t firstQuad, quads;
    };
    void Build(const RenderView& view, const ParticleSystem& system, bool additive);
    void EnsureIndices(std::size_t quads);

    Program alpha_, additive_;
    GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    std::size_t indexQuads_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    std::vector<std::pair<float, std::uint32_t>> order_;
};

}  // namespace engine::gl
