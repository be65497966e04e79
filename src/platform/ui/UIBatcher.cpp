/*
 * Appends canvases to the overlay draw list as vertices, indices and batches. Layout is updated
 * first, then WalkCanvas hands each graphic with its inherited state to an Emitter, which fills a
 * reused mesh, transforms its vertices and assigns its runs to batches. A batch covers one
 * contiguous index range, so indices must be appended in the order the batches are made.
 */
#include "platform/ui/UIBatcher.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/OverlayDrawList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UITraversal.h"

namespace engine {
namespace {

// Clamping first keeps the result within 0 to 255; 0.5 gives 127.5, which rounds to 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(math::Clamp01(v) * 255.f)); }

// The rectangles count only when both sides clip; two unclipped states match whatever their clip
// fields hold.
bool SameClip(const OverlayBatch& b, const UINodeState& s) {
    if (b.clip != s.clipped) return false;
    return !b.clip ||
           (b.clipX == s.clip.x && b.clipY == s.clip.y && b.clipW == s.clip.width && b.clipH == s.clip.height);
}

struct Emitter {
    OverlayDrawList& list;
    size_t firstBatch;  // batches before this belong to other producers
    UIMesh mesh;

    // Call it before appending the run's indices, since a new batch starts at the current end of
    // the index list. Only the last batch is tried: joining an earlier one would change the draw
    // order and break its contiguous range.
    OverlayBatch& BatchFor(const UIMesh::Run& run, const UINodeState& s, float brightness) {
        if (list.batches.size() > firstBatch) {
            OverlayBatch& last = list.batches.back();
            if (last.texture == run.texture && last.alphaTexture == run.alphaTexture && last.brightness == brightness &&
                SameClip(last, s))
                return last;
        }
        OverlayBatch b;
        b.texture = run.texture;
        b.alphaTexture = run.alphaTexture;
        b.brightness = brightness;
        b.firstIndex = static_cast<std::uint32_t>(list.indices.size());
        if (s.clipped) {
            b.clip = true;
            b.clipX = s.clip.x;
            b.clipY = s.clip.y;
            b.clipW = s.clip.width;
            b.clipH = s.clip.height;
        }
        list.batches.push_back(b);
        return list.batches.back();
    }

    void Emit(Graphic* g, const UINodeState& s) {
        if (!s.visible) return;
        const Color& tint = g->tint();
        float alpha = s.alpha * tint.a;
        // The graphic's own colour alpha serves only this test. The alpha written below is the
        // vertex alpha times group and tint alpha: 0.8 * 0.5 * 0.5 = 0.2, stored as 51.
        if (alpha * g->color.a <= 0.f) return;
        if (s.clipped && (s.clip.width <= 0 || s.clip.height <= 0)) return;
        mesh.Clear();
        g->PopulateMesh(mesh);
        if (mesh.indices.empty()) return;
        const Matrix4& m = g->transform()->localToWorldMatrix();
        // Mesh indices count from 0 for each graphic, so they are shifted by the vertices already
        // in the list: with 8 there, index 2 becomes 10.
        auto base = static_cast<std::uint32_t>(list.vertices.size());
        for (const UIVertex& v : mesh.vertices) {
            Vector4 p = m * Vector4(v.position, 0, 1);
            list.vertices.push_back({p.x, p.y, v.uv.x, v.uv.y, ToByte(v.color.r * tint.r), ToByte(v.color.g * tint.g),
                                     ToByte(v.color.b * tint.b), ToByte(v.color.a * alpha)});
        }
        float brightness = g->brightness();
        for (const UIMesh::Run& run : mesh.runs) {
            if (run.indexCount == 0) continue;
            // The reference stays valid through the loop, which grows the indices but not the
            // batches.
            OverlayBatch& b = BatchFor(run, s, brightness);
            for (std::uint32_t i = 0; i < run.indexCount; ++i)
                list.indices.push_back(base + mesh.indices[run.firstIndex + i]);
            b.indexCount += run.indexCount;
        }
    }
};

}  // namespace

void UIBatcher::BuildCanvas(const Canvas* canvas, OverlayDrawList& list) {
    UISystem::UpdateLayout(canvas);
    Emitter e{list, list.batches.size(), {}};
    WalkCanvas(canvas, [&](Graphic* g, const UINodeState& s) { e.Emit(g, s); });
}

void UIBatcher::Build(OverlayDrawList& list) {
    // Taken once before the loop, so the first graphic of one canvas can join the last batch of
    // the canvas before it.
    size_t first = list.batches.size();
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder()) {
        UISystem::UpdateLayout(c);
        Emitter e{list, first, {}};
        WalkCanvas(c, [&](Graphic* g, const UINodeState& s) { e.Emit(g, s); });
    }
}

}  // namespace engine
