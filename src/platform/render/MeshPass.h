#pragma once
// Internal: the meshes one camera sees. Renderers and instance-batch copies that share a mesh
// and a material become one instanced draw; transparent ones draw back to front.
#include <cstdint>
#include <vector>

#include "platform/render/GlProgram.h"
#include "platform/render/InstanceBatch.h"
#include "platform/render/Material.h"
#include "platform/render/RenderView.h"

namespace engine::gl {

class GpuCache;

enum class ShaderKind : int { Standard, Unlit, Dissolve, Water, Count };
ShaderKind KindOf(const Material& material);
bool IsTransparent(const Material& material);

struct BlobShadow {
    Vector4 centerStrength;  // xyz on the ground, w = darkness 0..1
    Vector2 radii;           // along x and z
};

class MeshPass {
public:
    bool Init(bool es);
    void Release();
    // Gathers and groups what `view` sees and adds blob shadows (CPU only); Upload sends the
    // instance matrices to the GPU.
    void Prepare(const RenderView& view, const std::vector<InstanceBatch>& batches, std::vector<BlobShadow>& shadows);
    void Upload();
    void DrawOpaque(const RenderView& view, GpuCache& cache);
    void DrawTransparent(const RenderView& view, GpuCache& cache);
    void SetInstancing(bool on) { instancing_ = on; }
    bool instancing() const { return instancing_; }

private:
    struct Ref {
        std::uint64_t materialId, meshId;
        int kind;
        const Mesh* mesh;
        const Material* material;
        const Matrix4* matrix;
        float depth;
        bool caster;  // marks the stencil so its own blob shadow does not darken it
    };
    struct Group {
        const Mesh* mesh;
        const Material* material;
        ShaderKind kind;
        bool caster;
        std::size_t first, count;
    };
    void CollectRenderers(const RenderView& view, std::vector<BlobShadow>& shadows);
    void CollectBatches(const RenderView& view, const std::vector<InstanceBatch>& batches,
                        std::vector<BlobShadow>& shadows);
    void Add(std::vector<Ref>& list, const Mesh* mesh, const Material* material, const Matrix4* m, float depth,
             bool caster);
    void AddShadow(const RenderView& view, const Bounds& b, float strength, std::vector<BlobShadow>& shadows);
    void BuildGroups(std::vector<Ref>& refs, std::vector<Group>& groups, bool merge);
    void Draw(const RenderView& view, GpuCache& cache, const std::vector<Group>& groups);
    void ApplyMaterial(const Program& p, const Material& m, ShaderKind kind, GpuCache& cache);

    Program programs_[static_cast<int>(ShaderKind::Count)];
    std::vector<Ref> opaque_, transparent_;
    std::vector<Group> opaqueGroups_, transparentGroups_;
    std::vector<Matrix4> instances_;
    GLuint instanceBuffer_ = 0;
    Material defaultMaterial_;
    bool instancing_ = true;
};

}  // namespace engine::gl
