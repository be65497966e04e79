/*
 * Turns live particles into camera-facing quads on the CPU and submits them with one upload per
 * camera. Draw culls whole systems by their bounds and sorts them far to near, Build appends each
 * system's quads to a shared vertex array, and a run remembers which quads go with which material.
 * Each run is then one draw call. Init has to succeed before Draw, and both need a current GL
 * context.
 */
#include "platform/render/ParticlePass.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>

#include "platform/core/GameObject.h"
#include "platform/render/GlShaders.h"
#include "platform/render/GpuCache.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderStats.h"

namespace engine::gl {
namespace {
// The clamp keeps out-of-range colours from wrapping in the byte; 0.5 becomes 127.5 and rounds to
// 128.
std::uint8_t ParticleByte(float f) { return static_cast<std::uint8_t>(std::lround(std::clamp(f, 0.f, 1.f) * 255.f)); }

// Either the material's flag or its shader name selects additive blending; no material means alpha
// blending.
bool IsAdditive(const Material* m) {
    return m && (m->GetFloat("_Additive", 0.f) > 0.5f || m->shader.find("Additive") != std::string::npos);
}
}  // namespace

bool ParticlePass::Init(bool es) {
    using namespace shaders;
    bool ok = alpha_.Build("Particle", "", kParticleVertex, kParticleFragment, es);
    // Build stands left of && so the second program is built even when the first one failed.
    ok = additive_.Build("ParticleAdditive", "#define ADDITIVE 1\n", kParticleVertex, kParticleFragment, es) && ok;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    // The attribute pointers below capture the buffer bound here, so Draw can refill it without
    // setting them again.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised, so a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
    // The vertex array records this binding, so it has to happen before the array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBindVertexArray(0);
    return ok;
}

void ParticlePass::Release() {
    alpha_.Release();
    additive_.Release();
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    vao_ = vertexBuffer_ = indexBuffer_ = 0;
    // With the capacity forgotten, the next EnsureIndices after another Init fills the new buffer
    // instead of returning early.
    indexQuads_ = 0;
}

void ParticlePass::EnsureIndices(std::size_t quads) {
    if (quads <= indexQuads_) return;
    // At least doubles, starting from 1024, so slow growth rarely reallocates: with room for 1024,
    // a request for 1500 makes 2048.
    std::size_t capacity = std::max<std::size_t>(quads, std::max<std::size_t>(indexQuads_ * 2, 1024));
    std::vector<std::uint32_t> idx(capacity * 6);
    for (std::uint32_t q = 0; q < capacity; ++q) {
        std::uint32_t b = q * 4;
        std::uint32_t* o = &idx[q * 6];
        // Two triangles share a diagonal: quad 2 uses vertices 8, 9, 10 and 8, 10, 11.
        o[0] = b, o[1] = b + 1, o[2] = b + 2, o[3] = b, o[4] = b + 2, o[5] = b + 3;
    }
    // The element buffer binding belongs to the vertex array, so binding the array directs the
    // upload to indexBuffer_.
    glBindVertexArray(vao_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    indexQuads_ = capacity;
}

void ParticlePass::Build(const RenderView& view, const ParticleSystem& ps, bool additive) {
    const auto& particles = ps.particles();
    const Matrix4* toWorld = ps.worldSpace ? nullptr : &ps.transform()->localToWorldMatrix();
    auto worldOf = [&](const Vector3& p) { return toWorld ? Vector3(*toWorld * Vector4(p, 1)) : p; };
    order_.clear();
    // Depth is measured along the view direction, not as straight-line distance; the index leads
    // back to the particle after sorting.
    for (std::uint32_t i = 0; i < particles.size(); ++i)
        order_.push_back({glm::dot(worldOf(particles[i].position) - view.position, view.forward), i});
    // Additive light adds up in any order; blended particles go far to near.
    if (!additive) std::stable_sort(order_.begin(), order_.end(), [](auto& a, auto& b) { return a.first > b.first; });
    // Each row is x, y, u, v, going round the quad as EnsureIndices expects; v is 1 at the bottom
    // and 0 at the top.
    static const float kCorner[4][4] = {{-1, -1, 0, 1}, {1, -1, 1, 1}, {1, 1, 1, 0}, {-1, 1, 0, 0}};
    for (auto& [depth, index] : order_) {
        const ParticleSystem::Particle& p = particles[index];
        Vector3 c = worldOf(p.position);
        float half = p.size * 0.5f;
        float rad = p.rotation * math::Deg2Rad;
        // Folding half the size into the sine and cosine makes the corner rotation below scale as
        // well.
        float cs = std::cos(rad) * half, sn = std::sin(rad) * half;
        Vertex v{};
        const Color color = ps.ColorOf(p);
        v.r = ParticleByte(color.r), v.g = ParticleByte(color.g), v.b = ParticleByte(color.b),
        v.a = ParticleByte(color.a);
        for (auto& k : kCorner) {
            float ox = k[0] * cs - k[1] * sn, oy = k[0] * sn + k[1] * cs;
            Vector3 w = c + view.right * ox + view.up * oy;
            v.x = w.x, v.y = w.y, v.z = w.z, v.u = k[2], v.v = k[3];
            vertices_.push_back(v);
        }
    }
}

void ParticlePass::Draw(const RenderView& view, GpuCache& cache) {
    auto start = std::chrono::steady_clock::now();
    vertices_.clear();
    runs_.clear();
    std::vector<std::pair<float, const ParticleSystem*>> systems;
    for (const ParticleSystem* ps : ParticleSystem::allSystems()) {
        if (!ps->isActiveAndEnabled() || ps->particles().empty() || !view.SeesLayer(ps->gameObject()->layer)) continue;
        Vector3 mn(1e30f), mx(-1e30f);
        const Matrix4* toWorld = ps->worldSpace ? nullptr : &ps->transform()->localToWorldMatrix();
        for (const auto& p : ps->particles()) {
            Vector3 w = toWorld ? Vector3(*toWorld * Vector4(p.position, 1)) : p.position;
            // A rotated corner lies at most about 0.71 of the size from the centre, so padding by
            // the full size covers every rotation.
            mn = glm::min(mn, w - Vector3(p.size));
            mx = glm::max(mx, w + Vector3(p.size));
        }
        Bounds b = Bounds::FromMinMax(mn, mx);
        if (!view.frustum.Intersects(b)) continue;
        systems.push_back({glm::dot(b.center - view.position, view.forward), ps});
    }
    std::stable_sort(systems.begin(), systems.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (auto& [depth, ps] : systems) {
        bool additive = IsAdditive(ps->material.get());
        // Build only appends, four vertices per quad, so the count before and after gives the
        // run's range.
        std::size_t first = vertices_.size() / 4;
        Build(view, *ps, additive);
        runs_.push_back({ps->material.get(), additive, first, vertices_.size() / 4 - first});
    }
    // Leaves before any GL state is touched.
    if (runs_.empty()) return;
    RenderStats::current().prepareMilliseconds +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    EnsureIndices(vertices_.size() / 4);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glEnable(GL_DEPTH_TEST);
    // Opaque geometry still hides particles through the depth test, but particles write no depth,
    // so they cannot cut holes in one another.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBindVertexArray(vao_);
    glActiveTexture(GL_TEXTURE0);
    RenderStats& stats = RenderStats::current();
    const Program* current = nullptr;
    for (const Run& r : runs_) {
        const Program& p = r.additive ? additive_ : alpha_;
        if (current != &p) {
            current = &p;
            p.Use();
            view.Apply(p);
        }
        // Additive runs leave the destination alpha as it was; blended runs accumulate coverage in
        // it.
        if (r.additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        Color c = r.material ? r.material->GetColor("_Color", Color::White()) : Color::White();
        glUniform4f(p[U::Color], c.r, c.g, c.b, c.a);
        const Texture* tex = r.material ? r.material->mainTexture.get() : nullptr;
        glBindTexture(GL_TEXTURE_2D, tex ? cache.Texture(tex, true) : cache.particleSprite());
        // The last argument is a byte offset into the index buffer: a run starting at quad 10
        // begins at 10 * 6 * 4 = 240.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.quads * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(r.firstQuad * 6 * sizeof(std::uint32_t)));
        ++stats.drawCalls;
        stats.triangles += static_cast<std::int64_t>(r.quads) * 2;
        stats.particles += static_cast<int>(r.quads);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // Depth writes must be on again, because a later depth clear obeys this mask.
    glDepthMask(GL_TRUE);
}

}  // namespace engine::gl
