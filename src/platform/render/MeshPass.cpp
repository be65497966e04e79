/*
 * Turns the renderers and instance batches one camera sees into instanced draw calls. Prepare
 * collects a Ref for each visible copy, adds blob shadows to the caller's list, sorts the refs and
 * folds neighbours into groups that index one shared matrix array. Upload must then send that
 * array to the GPU before DrawOpaque; DrawTransparent comes last because it tests against the
 * opaque depth. Groups keep raw mesh and material pointers, so those objects must live until the
 * draws are done.
 */
#include "platform/render/MeshPass.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/GlShaders.h"
#include "platform/render/GpuCache.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Renderer.h"

namespace engine::gl {
namespace {
constexpr float kShadowDarkness = 0.6f;
// Above the ground, so thin ground details (a road's surface) do not hide the shadow.
constexpr float kShadowLift = 0.12f;

// Gives the axis-aligned box around the transformed one: each column of w, scaled by its extent,
// adds its absolute value to the new half size. Turning extents (1, 2, 3) by 90 degrees about Y
// gives (3, 2, 1).
Bounds Transformed(const Bounds& b, const Matrix4& w) {
    Vector3 c = Vector3(w * Vector4(b.center, 1));
    Vector3 e = glm::abs(Vector3(w[0]) * b.extents.x) + glm::abs(Vector3(w[1]) * b.extents.y) +
                glm::abs(Vector3(w[2]) * b.extents.z);
    return {c, e};
}

void SetCull(const Material& m) {
    // The usual cull setting: 0 off, 1 front, 2 back (the default).
    int cull = static_cast<int>(m.GetFloat("_Cull", 2.f));
    if (cull == 0) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(cull == 1 ? GL_FRONT : GL_BACK);
}

// A dissolving form's shadow goes with it.
float ShadowStrength(const Material& m) {
    return KindOf(m) == ShaderKind::Dissolve ? 1.f - std::clamp(m.GetFloat("Push", 0.f), 0.f, 1.f) : 1.f;
}
}  // namespace

ShaderKind KindOf(const Material& m) {
    // Tested first, so a material that has a Push value is Dissolve whatever its shader name; a
    // name that matches nothing below becomes Standard.
    if (m.shader == "Dissolve" || m.HasFloat("Push")) return ShaderKind::Dissolve;
    if (m.shader == "Water") return ShaderKind::Water;
    if (m.shader == "Unlit" || m.shader == "UI" || m.shader == "Sky" || m.shader == "Particle")
        return ShaderKind::Unlit;
    return ShaderKind::Standard;
}

bool IsTransparent(const Material& m) { return m.transparent || m.renderQueue > 2500; }

bool MeshPass::Init(bool es) {
    using namespace shaders;
    // The slots follow the order of ShaderKind, since Draw indexes programs_ by kind. Build stands
    // before "&& ok" so that a failure does not stop the later programs from being built.
    bool ok = programs_[0].Build("Standard", "", kMeshVertex, kMeshFragment, es);
    ok = programs_[1].Build("Unlit", "#define UNLIT 1\n", kMeshVertex, kMeshFragment, es) && ok;
    ok = programs_[2].Build("Dissolve", "#define DISSOLVE 1\n", kMeshVertex, kMeshFragment, es) && ok;
    ok = programs_[3].Build("Water", "#define WATER 1\n", kMeshVertex, kMeshFragment, es) && ok;
    glGenBuffers(1, &instanceBuffer_);
    defaultMaterial_.name = "Default";
    return ok;
}

void MeshPass::Release() {
    for (auto& p : programs_) p.Release();
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    instanceBuffer_ = 0;
}

void MeshPass::Add(std::vector<Ref>& list, const Mesh* mesh, const Material* material, const Matrix4* m, float depth,
                   bool caster) {
    list.push_back({material->GetInstanceID(), mesh->GetInstanceID(), static_cast<int>(KindOf(*material)), mesh,
                    material, m, depth, caster});
}

void MeshPass::AddShadow(const RenderView& view, const Bounds& b, float strength, std::vector<BlobShadow>& shadows) {
    if (strength <= 0) return;
    Vector3 bottom(b.center.x, b.center.y - b.extents.y, b.center.z);
    // An object whose base is below groundHeight gets its shadow at its own base. A probed height
    // replaces this only when it is at most 0.01 above the base, so a surface higher than that is
    // ignored.
    float ground = std::min(bottom.y, RenderPipeline::groundHeight);
    float probed = 0;
    if (RenderPipeline::groundProbe && RenderPipeline::groundProbe(b.center, probed) && probed <= bottom.y + 0.01f)
        ground = probed;
    // The shadow fades as the object rises above the ground.
    float height = bottom.y - ground;
    // With extents.y = 1 the fade runs over 3 units, so a height of 1.5 gives 0.5; flat objects
    // still get a range of at least 1 unit.
    float fade = std::clamp(1.f - height / std::max(b.extents.y * 3.f, 1.f), 0.f, 1.f);
    if (fade <= 0) return;
    Vector2 radii(std::max(b.extents.x, 0.2f) * 1.2f, std::max(b.extents.z, 0.2f) * 1.2f);
    Vector3 c(b.center.x, ground + kShadowLift, b.center.z);
    if (!view.frustum.IntersectsSphere(c, std::max(radii.x, radii.y))) return;
    shadows.push_back({Vector4(c, kShadowDarkness * fade * strength), radii});
}

void MeshPass::CollectRenderers(const RenderView& view, std::vector<BlobShadow>& shadows) {
    RenderStats& stats = RenderStats::current();
    for (Renderer* r : Renderer::allRenderers()) {
        if (!r->isActiveAndEnabled() || !view.SeesLayer(r->gameObject()->layer)) continue;
        const Mesh* mesh = r->GetMesh();
        if (!mesh || mesh->triangles.empty()) continue;
        const Material* material = r->material() ? r->material().get() : &defaultMaterial_;
        Bounds b = r->worldBounds();
        // Comes before the frustum test because an object outside the view can still have its
        // shadow inside it; AddShadow does its own test on the shadow.
        if (r->castShadows) AddShadow(view, b, ShadowStrength(*material), shadows);
        if (!view.frustum.Intersects(b)) {
            ++stats.renderersCulled;
            continue;
        }
        ++stats.renderersVisible;
        float depth = glm::dot(b.center - view.position, view.forward);
        Add(IsTransparent(*material) ? transparent_ : opaque_, mesh, material, &r->transform()->localToWorldMatrix(),
            depth, r->castShadows);
    }
}

void MeshPass::CollectBatches(const RenderView& view, const std::vector<InstanceBatch>& batches,
                              std::vector<BlobShadow>& shadows) {
    RenderStats& stats = RenderStats::current();
    for (const InstanceBatch& batch : batches) {
        if (!batch.mesh || !batch.matrices || batch.mesh->triangles.empty() || !view.SeesLayer(batch.layer)) continue;
        const Material* material = batch.material ? batch.material : &defaultMaterial_;
        const Bounds& local = batch.mesh->bounds();
        // Half the box diagonal, used as a bounding sphere for each copy. With extents (1, 2, 2)
        // it is 3; a largest axis scale of 2 makes scale2 4 and the tested radius 6.
        float radius = glm::length(local.extents);
        auto& list = IsTransparent(*material) ? transparent_ : opaque_;
        for (std::size_t i = 0; i < batch.count; ++i) {
            const Matrix4& m = batch.matrices[i];
            float scale2 = std::max({glm::dot(Vector3(m[0]), Vector3(m[0])), glm::dot(Vector3(m[1]), Vector3(m[1])),
                                     glm::dot(Vector3(m[2]), Vector3(m[2]))});
            Vector3 c = Vector3(m * Vector4(local.center, 1));
            if (batch.castShadows) AddShadow(view, Transformed(local, m), ShadowStrength(*material), shadows);
            if (!view.frustum.IntersectsSphere(c, radius * std::sqrt(scale2))) {
                ++stats.instancesCulled;
                continue;
            }
            Add(list, batch.mesh, material, &m, glm::dot(c - view.position, view.forward), batch.castShadows);
        }
    }
}

void MeshPass::Prepare(const RenderView& view, const std::vector<InstanceBatch>& batches,
                       std::vector<BlobShadow>& shadows) {
    opaque_.clear();
    transparent_.clear();
    CollectRenderers(view, shadows);
    CollectBatches(view, batches, shadows);
    instances_.clear();
    // Opaque: grouped by shader, material and mesh (one draw each). Transparent: back to front.
    std::stable_sort(opaque_.begin(), opaque_.end(), [](const Ref& a, const Ref& b) {
        if (a.kind != b.kind) return a.kind < b.kind;
        if (a.materialId != b.materialId) return a.materialId < b.materialId;
        if (a.meshId != b.meshId) return a.meshId < b.meshId;
        return a.caster < b.caster;
    });
    // Depth alone decides here, so copies of a mesh merge only where they end up next to each
    // other; equal depths keep the order of collection.
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const Ref& a, const Ref& b) { return a.depth > b.depth; });
    // Both calls append to instances_, so the transparent matrices follow the opaque ones in the
    // same buffer and each group's first counts from the buffer's start.
    BuildGroups(opaque_, opaqueGroups_, instancing_);
    BuildGroups(transparent_, transparentGroups_, instancing_);
}

void MeshPass::Upload() {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Matrix4)), instances_.data(),
                 GL_STREAM_DRAW);
}

// Folds runs of equal refs into groups and copies their matrices. Refs A, A, B on an empty array
// give A with first 0, count 2 and B with first 2, count 1; without merge each ref gets its own
// group.
void MeshPass::BuildGroups(std::vector<Ref>& refs, std::vector<Group>& groups, bool merge) {
    groups.clear();
    for (const Ref& r : refs) {
        bool same = merge && !groups.empty() && groups.back().mesh == r.mesh && groups.back().material == r.material &&
                    groups.back().caster == r.caster;
        if (!same)
            groups.push_back({r.mesh, r.material, static_cast<ShaderKind>(r.kind), r.caster, instances_.size(), 0});
        instances_.push_back(*r.matrix);
        ++groups.back().count;
    }
}

// Writes to the program in use, so Draw must have called Use on p first. Missing properties are
// written as defaults, otherwise values of the previous material would stay in the uniforms.
void MeshPass::ApplyMaterial(const Program& p, const Material& m, ShaderKind kind, GpuCache& cache) {
    Color c = m.GetColor("_Color", Color::White());
    glUniform4f(p[U::Color], c.r, c.g, c.b, c.a);
    Vector4 st = m.GetVector("_MainTex_ST", Vector4(1, 1, 0, 0));
    glUniform4f(p[U::MainTexST], st.x, st.y, st.z, st.w);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cache.Texture(m.mainTexture.get(), true));
    // Image rows go up top first, so mesh UVs (v = 0 at the bottom) flip; a render target is bottom first.
    glUniform1f(p[U::FlipV], dynamic_cast<const RenderTexture*>(m.mainTexture.get()) ? 0.f : 1.f);
    Color e = m.GetColor("_EmissionColor", Color::Black());
    glUniform3f(p[U::Emission], e.r, e.g, e.b);
    glUniform1f(p[U::Gloss], m.GetFloat("_Glossiness", 0.1f));
    if (kind == ShaderKind::Dissolve) {
        glUniform1f(p[U::Push], std::clamp(m.GetFloat("Push", 0.f), 0.f, 1.f));
        Vector4 tiling = m.GetVector("NoiseTiling", Vector4(0));
        // One component at or below zero is enough to replace both: (3, 0) becomes (2.5, 2.5) with
        // the default factor.
        if (tiling.x <= 0 || tiling.y <= 0) {
            float f = m.GetFloat("NoiseScaleFactor", 2.5f);
            tiling = Vector4(f, f, 0, 0);
        }
        glUniform2f(p[U::NoiseTiling], tiling.x, tiling.y);
        Color edge = m.GetColor("_EdgeColor", Color(1.f, 0.72f, 0.25f, 1.f));
        glUniform3f(p[U::EdgeColor], edge.r, edge.g, edge.b);
        glUniform1f(p[U::EdgeWidth], m.GetFloat("_EdgeWidth", 0.12f));
        glUniform1f(p[U::PushDistance], m.GetFloat("_PushDistance", 0.5f));
        // Returns before SetCull, which would turn culling back on with the default _Cull; at Push
        // 0 the material's own setting applies.
        if (m.GetFloat("Push", 0.f) > 0.f) {
            glDisable(GL_CULL_FACE);  // a form with holes shows its inside
            return;
        }
    } else if (kind == ShaderKind::Water) {
        Color d = m.GetColor("_DeepColor", Color(0.04f, 0.32f, 0.58f, 1.f));
        glUniform4f(p[U::DeepColor], d.r, d.g, d.b, d.a);
        glUniform1f(p[U::WaveHeight], m.GetFloat("_WaveHeight", 0.25f));
        glUniform1f(p[U::WaveSpeed], m.GetFloat("_WaveSpeed", 1.f));
    }
    SetCull(m);
}

void MeshPass::Draw(const RenderView& view, GpuCache& cache, const std::vector<Group>& groups) {
    RenderStats& stats = RenderStats::current();
    int program = -1;
    const Material* material = nullptr;
    for (const Group& g : groups) {
        const GpuMesh* mesh = cache.Mesh(*g.mesh);
        if (!mesh) continue;
        const Program& p = programs_[static_cast<int>(g.kind)];
        if (!p.valid()) continue;
        if (program != static_cast<int>(g.kind)) {
            program = static_cast<int>(g.kind);
            p.Use();
            view.Apply(p);
            // Uniforms belong to a program, so after a switch the material must be applied again
            // even if it is the same one.
            material = nullptr;
        }
        if (material != g.material) {
            material = g.material;
            ApplyMaterial(p, *material, g.kind, cache);
        }
        // Opaque surfaces leave 1 in the stencil where a shadow caster is in front, 0 elsewhere.
        glStencilFunc(GL_ALWAYS, g.caster ? 1 : 0, 0xff);
        glBindVertexArray(mesh->vao);
        BindInstanceMatrices(instanceBuffer_, g.first * sizeof(Matrix4));
        glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, mesh->indexType, nullptr,
                                static_cast<GLsizei>(g.count));
        ++stats.drawCalls;
        stats.triangles += static_cast<std::int64_t>(mesh->indexCount / 3) * static_cast<std::int64_t>(g.count);
        stats.instances += static_cast<int>(g.count);
    }
    glBindVertexArray(0);
}

void MeshPass::DrawOpaque(const RenderView& view, GpuCache& cache) {
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xff);
    // The mark is written only where the depth test passes, so the nearest surface decides: a
    // non-caster in front of a caster puts it back to 0.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    Draw(view, cache, opaqueGroups_);
    glDisable(GL_STENCIL_TEST);
}

void MeshPass::DrawTransparent(const RenderView& view, GpuCache& cache) {
    if (transparentGroups_.empty()) return;
    glEnable(GL_BLEND);
    // Alpha uses GL_ONE so coverage accumulates in the target: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5
    // = 0.75, where GL_SRC_ALPHA would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    // Depth is tested but not written, so transparent surfaces do not hide each other; the mask
    // goes back on afterwards because glClear obeys it as well.
    glDepthMask(GL_FALSE);
    Draw(view, cache, transparentGroups_);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace engine::gl
