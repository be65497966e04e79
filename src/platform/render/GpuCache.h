#pragma once
// Internal: GPU copies of meshes, textures and render targets, uploaded on first use and again
// when their `version` changes, keyed by object id so a destroyed asset's copy can be found
// and released.
#include <cstdint>
#include <unordered_map>

#include "platform/core/Object.h"
#include "platform/render/GlCommon.h"

namespace engine {
class Mesh;
class Texture;
class RenderTexture;
}  // namespace engine

namespace engine::gl {

// Instance attributes (a world matrix as four vec4 columns) start at this location.
constexpr GLuint kInstanceAttribute = 4;

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    GLenum indexType = GL_UNSIGNED_SHORT;
    std::uint64_t version = 0;
    std::int64_t lastUsed = 0;
};

struct GpuTexture {
    GLuint id = 0;
    std::uint64_t version = 0;
    int width = 0, height = 0;
    bool linear = true, repeat = true, mipmaps = false;
    std::int64_t lastUsed = 0;
};

struct GpuTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    std::int64_t lastUsed = 0;
};

class GpuCache {
public:
    void Init();
    void ReleaseAll();
    void BeginFrame() { ++frame_; }
    std::int64_t frame() const { return frame_; }

    // Null for a mesh without triangles.
    const GpuMesh* Mesh(const engine::Mesh& mesh);
    // The texture to sample: white for null or malformed pixels, a target's colour for a
    // RenderTexture. `mipmapped` asks for mipmaps (textures on 3D surfaces).
    GLuint Texture(const engine::Texture* texture, bool mipmapped);
    GpuTarget* Target(const RenderTexture& target);
    // The target of a render texture that has one already (null otherwise).
    const GpuTarget* FindTarget(ObjectId id) const {
        auto it = targets_.find(id);
        return it == targets_.end() ? nullptr : &it->second;
    }
    GLuint white() const { return white_; }
    GLuint particleSprite() const { return sprite_; }

    // Releases copies whose asset is gone and, when `maxIdleFrames` >= 0, copies not used for
    // more than that many frames (they upload again on their next use).
    void ReleaseUnused(std::int64_t maxIdleFrames);
    std::size_t meshCount() const { return meshes_.size(); }
    std::size_t textureCount() const { return textures_.size(); }
    std::size_t targetCount() const { return targets_.size(); }

private:
    void Upload(GpuMesh& g, const engine::Mesh& mesh);
    void Upload(GpuTexture& g, const engine::Texture& texture, bool mipmapped);
    std::unordered_map<ObjectId, GpuMesh> meshes_;
    std::unordered_map<ObjectId, GpuTexture> textures_;
    std::unordered_map<ObjectId, GpuTarget> targets_;
    GLuint white_ = 0, sprite_ = 0;
    std::int64_t frame_ = 0;
};

// Points the instance attributes of the bound vertex array at `byteOffset` in `buffer`.
void BindInstanceMatrices(GLuint buffer, std::size_t byteOffset);

}  // namespace engine::gl
