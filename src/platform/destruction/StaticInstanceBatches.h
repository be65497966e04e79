#pragma once
// Frozen debris, drawn instanced: one batch per (mesh, material), each a dense list of world
// matrices, so the renderer issues one draw call per batch however many pieces froze.
//
// Reading it (the renderer): walk batches(), skip batches whose `matrices` is empty, and
// re-upload a batch's matrices when its `version` differs from the one last uploaded.
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {

class StaticInstanceBatches {
public:
    using Handle = std::uint64_t;  // 0 is no instance

    struct Batch {
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;  // may be null: the renderer's default material
        std::vector<Matrix4> matrices;       // local-to-world of each instance
        std::uint64_t version = 0;           // changes with every edit of this batch, never repeats
    };

    static StaticInstanceBatches& Get();

    Handle Add(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, const Matrix4& localToWorld);
    void Remove(Handle handle);
    void Clear();

    const std::vector<Batch>& batches() const { return batches_; }
    size_t instanceCount() const { return where_.size(); }
    size_t CountFor(const Mesh* mesh, const Material* material) const;
    // Batches that hold at least one instance (draw calls needed).
    size_t activeBatchCount() const;
    // Changes with every edit of any batch.
    std::uint64_t version() const { return version_; }

private:
    StaticInstanceBatches();
    struct Slot {
        std::uint32_t batch;
        std::uint32_t index;
    };
    std::vector<Batch> batches_;
    std::vector<std::vector<Handle>> handles_;  // parallel to each batch's matrices
    std::unordered_map<Handle, Slot> where_;
    std::map<std::pair<const Mesh*, const Material*>, std::uint32_t> byKey_;
    std::vector<std::uint32_t> freeBatches_;
    Handle next_ = 1;
    std::uint64_t version_ = 0;
};

}  // namespace engine
