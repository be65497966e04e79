/*
 * Turns meshes, textures and render targets held in CPU memory into GL objects and hands back
 * their handles. A request looks up the entry by instance id, rebuilds it if it no longer matches
 * the asset, and stamps it with the current frame; ReleaseUnused() reads the mesh and texture
 * stamps to drop idle copies. Init() has to run first, because its white texture stands in for
 * null or malformed ones. The GL work needs a current context, and an upload changes the bound
 * texture or buffers.
 */
#include "platform/render/GpuCache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderStats.h"

namespace engine::gl {
namespace {
// One vertex as it lies in the vertex buffer. Upload() takes its attribute offsets from this
// struct, so a field added here reaches a shader only with a matching attribute there.
struct PackedVertex {
    float px, py, pz, nx, ny, nz, u, v;
    std::uint8_t r, g, b, a;
};
// This size is also the stride given to GL: 8 floats of 4 bytes plus 4 colour bytes make 36, with
// no padding.
static_assert(sizeof(PackedVertex) == 36);

// Rounds to the nearest step, so 0.5 becomes 127.5 and then 128. Clamping first keeps a value such
// as 1.2 from wrapping round in the byte.
std::uint8_t Byte(float f) { return static_cast<std::uint8_t>(std::lround(std::clamp(f, 0.f, 1.f) * 255.f)); }

// Fills level 0 only, so the minifying filter must be one that reads no mipmaps; GL's default does
// read them and would leave the texture incomplete. Null pixels reserve storage with undefined
// content, as Target() needs. The new texture stays bound on the active unit.
GLuint MakeTexture(int w, int h, const void* pixels, bool linear) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}
}  // namespace

void GpuCache::Init() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = MakeTexture(1, 1, white, false);
    // A soft round sprite for particles without a texture of their own.
    constexpr int kSize = 64;
    // All channels start at 255 and only alpha is shaped below, so filtering across the soft edge
    // mixes in no dark colour.
    std::vector<std::uint8_t> disc(kSize * kSize * 4, 255);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Samples pixel centres mapped to -1..1: column 0 gives 0.5 / 64 * 2 - 1, about -0.98,
            // and column 63 gives about 0.98.
            float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            // Full up to distance 0.4, then falling to 0 at distance 1; the corners lie further
            // out and clamp to 0.
            float a = std::clamp((1.f - d) / 0.6f, 0.f, 1.f);
            // The cubic eases both ends of the ramp: a = 0.25 gives 0.0625 * 2.5, about 0.156,
            // stored as 40.
            disc[(y * kSize + x) * 4 + 3] = Byte(a * a * (3 - 2 * a));
        }
    sprite_ = MakeTexture(kSize, kSize, disc.data(), true);
}

// Mesh, texture and target entries come back on their next request, but white_ and sprite_ only
// through another Init().
void GpuCache::ReleaseAll() {
    for (auto& [id, g] : meshes_) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
    for (auto& [id, t] : targets_) {
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.color);
        glDeleteRenderbuffers(1, &t.depth);
    }
    meshes_.clear();
    textures_.clear();
    targets_.clear();
    if (white_) glDeleteTextures(1, &white_);
    if (sprite_) glDeleteTextures(1, &sprite_);
    white_ = sprite_ = 0;
}

// The pointer survives the adding of other meshes, because unordered_map does not move its
// elements, but not the release of this entry.
const GpuMesh* GpuCache::Mesh(const engine::Mesh& mesh) {
    if (mesh.triangles.empty() || mesh.vertices.empty()) return nullptr;
    GpuMesh& g = meshes_[mesh.GetInstanceID()];
    if (g.version != mesh.version()) Upload(g, mesh);
    g.lastUsed = frame_;
    // A mesh rejected by Upload() keeps its entry with a zero count and its version, so the error
    // is logged once per version and not on every request.
    return g.indexCount > 0 ? &g : nullptr;
}

// The first upload records the attribute layout in the vertex array; later ones refill the same
// buffers, so that layout stays valid.
void GpuCache::Upload(GpuMesh& g, const engine::Mesh& mesh) {
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, px)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, nx)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, u)));
        glEnableVertexAttribArray(3);
        // GL_TRUE makes the shader see the bytes as 0..1, undoing Byte().
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(PackedVertex, r)));
        // Divisor 1 advances these four columns once per instance instead of once per vertex.
        // Their pointers are not set here: BindInstanceMatrices() must do that before a draw.
        for (GLuint i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(kInstanceAttribute + i);
            glVertexAttribDivisor(kInstanceAttribute + i, 1);
        }
        // The index buffer binding is part of the vertex array's state, so it is made while the
        // array is bound, and binding the array later brings it back.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    } else {
        glBindVertexArray(g.vao);
    }
    std::vector<PackedVertex> packed(mesh.vertices.size());
    for (size_t i = 0; i < packed.size(); ++i) {
        const Vector3& p = mesh.vertices[i];
        Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3(0, 1, 0);
        Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2(0);
        Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
        packed[i] = {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    }
    // Unlike the index buffer, this binding is not restored by the vertex array, so it is made
    // again on each upload.
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)), packed.data(),
                 GL_STATIC_DRAW);
    // Indices past the vertex array would read out of bounds on the GPU: such a mesh draws nothing.
    bool valid = true;
    for (auto t : mesh.triangles) valid = valid && t < mesh.vertices.size();
    if (!valid) Debug::LogError("Mesh '" + mesh.name + "' has triangle indices past its vertices; it is not drawn");
    // Drops an incomplete last triangle: 8 indices give 8 / 3 * 3 = 6.
    std::size_t count = valid ? mesh.triangles.size() / 3 * 3 : 0;
    // With at most 65535 vertices the largest valid index is 65534, so 16 bits hold it and the
    // index buffer takes half the memory.
    if (mesh.vertices.size() <= 0xffff) {
        std::vector<std::uint16_t> idx(mesh.triangles.begin(),
                                       mesh.triangles.begin() + static_cast<std::ptrdiff_t>(count));
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 2), idx.data(), GL_STATIC_DRAW);
        g.indexType = GL_UNSIGNED_SHORT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * 4), mesh.triangles.data(),
                     GL_STATIC_DRAW);
        g.indexType = GL_UNSIGNED_INT;
    }
    // Unbinding keeps later index buffer binds from altering this mesh's vertex array.
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(count);
    g.version = mesh.version();
    ++RenderStats::current().meshUploads;
}

GLuint GpuCache::Texture(const engine::Texture* texture, bool mipmapped) {
    if (!texture) return white_;
    // Has to come before the pixel check: a RenderTexture's constructor sets a size but no pixels,
    // so it would count as malformed.
    if (auto* rt = dynamic_cast<const RenderTexture*>(texture)) {
        GpuTarget* t = Target(*rt);
        return t ? t->color : white_;
    }
    if (texture->width <= 0 || texture->height <= 0 ||
        texture->pixels.size() != static_cast<size_t>(texture->width) * texture->height * 4)
        return white_;
    GpuTexture& g = textures_[texture->GetInstanceID()];
    // A new entry has version 0 while a Texture starts at 1, so first use uploads. Mipmaps once
    // asked for are kept, so a texture requested both with and without them is not rebuilt at each
    // switch.
    if (g.version != texture->version || (mipmapped && !g.mipmaps) || g.linear != texture->filterLinear ||
        g.repeat != texture->repeat)
        Upload(g, *texture, mipmapped || g.mipmaps);
    g.lastUsed = frame_;
    return g.id;
}

void GpuCache::Upload(GpuTexture& g, const engine::Texture& t, bool mipmapped) {
    if (!g.id) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    // A change of filter, wrap or mipmaps alone skips the pixel transfer and falls through to the
    // parameters. Equal size reuses the existing storage.
    if (g.version != t.version) {
        // Rows go up top row first, so texture coordinate t = 0 is the image's top row.
        if (g.width == t.width && g.height == t.height)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels.data());
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels.data());
        ++RenderStats::current().textureUploads;
    }
    if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
    GLint minFilter = t.filterLinear ? (mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR)
                                     : (mipmapped ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t.filterLinear ? GL_LINEAR : GL_NEAREST);
    GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    g.version = t.version;
    g.width = t.width;
    g.height = t.height;
    g.linear = t.filterLinear;
    g.repeat = t.repeat;
    g.mipmaps = mipmapped;
}

// Returns the target at the texture's present size. A resize keeps the framebuffer and depth
// handles but replaces the colour texture, so a colour handle saved earlier becomes invalid and
// the old picture is lost.
GpuTarget* GpuCache::Target(const RenderTexture& rt) {
    if (rt.width <= 0 || rt.height <= 0) return nullptr;
    GpuTarget& t = targets_[rt.GetInstanceID()];
    t.lastUsed = frame_;
    if (t.fbo && t.width == rt.width && t.height == rt.height) return &t;
    if (!t.fbo) {
        glGenFramebuffers(1, &t.fbo);
        glGenRenderbuffers(1, &t.depth);
    }
    if (t.color) glDeleteTextures(1, &t.color);
    t.color = MakeTexture(rt.width, rt.height, nullptr, true);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, rt.width, rt.height);
    // A target may be created while another framebuffer is in use, so that binding is saved here
    // and put back below.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    // A fresh target shows transparent until its camera draws.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Debug::LogError("Render target '" + rt.name + "' is incomplete");
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    t.width = rt.width;
    t.height = rt.height;
    return &t;
}

void GpuCache::ReleaseUnused(std::int64_t maxIdleFrames) {
    auto stale = [&](ObjectId id, std::int64_t lastUsed) {
        // With a limit of 300 at frame 1000, a copy last used at 700 stays and one from 699 goes.
        // A negative limit leaves only the check for destroyed assets.
        return ObjectRegistry::Lookup(id) == nullptr || (maxIdleFrames >= 0 && frame_ - lastUsed > maxIdleFrames);
    };
    std::erase_if(meshes_, [&](auto& e) {
        if (!stale(e.first, e.second.lastUsed)) return false;
        glDeleteVertexArrays(1, &e.second.vao);
        glDeleteBuffers(1, &e.second.vbo);
        glDeleteBuffers(1, &e.second.ibo);
        return true;
    });
    std::erase_if(textures_, [&](auto& e) {
        if (!stale(e.first, e.second.lastUsed)) return false;
        glDeleteTextures(1, &e.second.id);
        return true;
    });
    // A target keeps its camera's picture while its texture lives, however long it is not shown.
    std::erase_if(targets_, [&](auto& e) {
        if (ObjectRegistry::Lookup(e.first) != nullptr) return false;
        glDeleteFramebuffers(1, &e.second.fbo);
        glDeleteTextures(1, &e.second.color);
        glDeleteRenderbuffers(1, &e.second.depth);
        return true;
    });
}

// The mesh's vertex array must be bound, as it stores these pointers. Each matrix takes 64 bytes
// and its columns start 0, 16, 32 and 48 bytes in, so a batch beginning at matrix 10 passes
// byteOffset 640.
void BindInstanceMatrices(GLuint buffer, std::size_t byteOffset) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(kInstanceAttribute + i, 4, GL_FLOAT, GL_FALSE, 64,
                              reinterpret_cast<void*>(byteOffset + i * 16));
}

}  // namespace engine::gl
