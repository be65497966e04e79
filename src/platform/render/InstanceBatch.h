#pragma once
// Geometry drawn without a Renderer component: many copies of one mesh with one material
// (frozen debris, scattered city props). A source lists its batches each frame; the renderer
// culls each copy and draws every (mesh, material) pair with one instanced draw call, merged
// with the renderers that use the same pair.
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Mesh;
class Material;

struct InstanceBatch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;  // null draws with the default (white, lit) material
    // World matrices; the memory stays the source's and must be valid until the frame is drawn.
    const Matrix4* matrices = nullptr;
    std::size_t count = 0;
    int layer = 0;  // drawn by cameras whose culling mask holds this layer
    bool castShadows = false;
};

class InstancedGeometry {
public:
    using Source = std::function<void(std::vector<InstanceBatch>& out)>;
    // Returns a token for RemoveSource.
    static int AddSource(Source source);
    static void RemoveSource(int token);
    static std::size_t sourceCount();
    // Appends every source's batches (the renderer calls it once per frame).
    static void Collect(std::vector<InstanceBatch>& out);
};

}  // namespace engine
