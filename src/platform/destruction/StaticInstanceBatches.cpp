/*
 * Keeps the matrices of frozen pieces packed by mesh and material and offers them to the renderer
 * as instance batches. Add finds or opens the batch for a pair and returns a handle; where_ maps
 * that handle to a batch and index, and handles_ maps back from index to handle. Add and Remove
 * must change matrices, handles_ and where_ together, or later removals hit the wrong instance.
 */
#include "platform/destruction/StaticInstanceBatches.h"

#include "platform/loop/Engine.h"
#include "platform/render/InstanceBatch.h"

namespace engine {

StaticInstanceBatches& StaticInstanceBatches::Get() {
    // Never destroyed: pieces torn down at exit can still remove themselves.
    static StaticInstanceBatches* batches = new StaticInstanceBatches();
    return *batches;
}

StaticInstanceBatches::StaticInstanceBatches() {
    Engine::Get().AddResetHandler([this] { Clear(); });
    // The renderer culls each piece and draws each (mesh, material) with one instanced draw.
    InstancedGeometry::AddSource([this](std::vector<InstanceBatch>& out) {
        // The entries point straight into the batch's storage, so they must be used before the
        // next Add, Remove or Clear.
        for (const Batch& b : batches_)
            if (!b.matrices.empty())
                out.push_back({b.mesh.get(), b.material.get(), b.matrices.data(), b.matrices.size(), 0, false});
    });
}

StaticInstanceBatches::Handle StaticInstanceBatches::Add(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                                                         const Matrix4& localToWorld) {
    if (!mesh) return 0;
    // Raw addresses serve as the key because the batch holds both shared pointers, so neither
    // address can be reused while its key exists. A null material makes a key of its own.
    auto key = std::make_pair(static_cast<const Mesh*>(mesh.get()), static_cast<const Material*>(material.get()));
    std::uint32_t b;
    if (auto it = byKey_.find(key); it != byKey_.end()) {
        b = it->second;
    } else {
        if (!freeBatches_.empty()) {
            b = freeBatches_.back();
            freeBatches_.pop_back();
        } else {
            b = static_cast<std::uint32_t>(batches_.size());
            batches_.emplace_back();
            handles_.emplace_back();
        }
        batches_[b].mesh = std::move(mesh);
        batches_[b].material = std::move(material);
        byKey_[key] = b;
    }
    Handle h = next_++;
    Batch& batch = batches_[b];
    where_[h] = Slot{b, static_cast<std::uint32_t>(batch.matrices.size())};
    batch.matrices.push_back(localToWorld);
    handles_[b].push_back(h);
    // The counter is shared by all batches and survives Clear, so a reused batch cannot show a
    // version it had before.
    batch.version = ++version_;
    return h;
}

void StaticInstanceBatches::Remove(Handle handle) {
    auto it = where_.find(handle);
    if (it == where_.end()) return;
    Slot slot = it->second;
    where_.erase(it);
    Batch& batch = batches_[slot.batch];
    auto& hs = handles_[slot.batch];
    // Swap the last instance into the hole.
    std::uint32_t last = static_cast<std::uint32_t>(batch.matrices.size() - 1);
    // Removing index 1 of 4 moves instance 3 into place 1, and that instance's slot must then be
    // corrected to 1.
    if (slot.index != last) {
        batch.matrices[slot.index] = batch.matrices[last];
        hs[slot.index] = hs[last];
        where_[hs[slot.index]].index = slot.index;
    }
    batch.matrices.pop_back();
    hs.pop_back();
    batch.version = ++version_;
    if (batch.matrices.empty()) {
        // An empty batch lets go of its mesh and material and is reused for another pair.
        byKey_.erase(std::make_pair(static_cast<const Mesh*>(batch.mesh.get()),
                                    static_cast<const Material*>(batch.material.get())));
        batch.mesh.reset();
        batch.material.reset();
        // The batch stays in the vector, since erasing it would shift the indices stored in where_
        // and byKey_.
        freeBatches_.push_back(slot.batch);
    }
}

// next_ is not reset, so a handle from before the clear matches nothing and its Remove does
// nothing.
void StaticInstanceBatches::Clear() {
    batches_.clear();
    handles_.clear();
    where_.clear();
    byKey_.clear();
    freeBatches_.clear();
    ++version_;
}

size_t StaticInstanceBatches::CountFor(const Mesh* mesh, const Material* material) const {
    auto it = byKey_.find(std::make_pair(mesh, material));
    return it == byKey_.end() ? 0 : batches_[it->second].matrices.size();
}

size_t StaticInstanceBatches::activeBatchCount() const { return byKey_.size(); }

}  // namespace engine
