/*
 * Draws the 2D overlay list into one viewport. Init records the vertex layout and index buffer in
 * a vertex array; Draw uploads the whole list at once, then issues one indexed draw per batch,
 * skipping batches that are empty, clipped to nothing or out of range. Depth testing and culling
 * stay off after a draw, so a pass that follows must set its own state.
 */
#include "platform/render/OverlayPass.h"

#include <cmath>
#include <cstddef>

#include "platform/core/Log.h"
#include "platform/render/GlShaders.h"
#include "platform/render/GpuCache.h"
#include "platform/render/RenderStats.h"

namespace engine::gl {

bool OverlayPass::Init(bool es) {
    bool ok = program_.Build("Overlay", "", shaders::kOverlayVertex, shaders::kOverlayFragment, es);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(OverlayVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised, so a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, r)));
    // This binding is stored in the bound vertex array, which is why Draw uploads indices without
    // binding the buffer again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBindVertexArray(0);
    return ok;
}

void OverlayPass::Release() {
    program_.Release();
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    vao_ = vertexBuffer_ = indexBuffer_ = 0;
}

void OverlayPass::Draw(const OverlayDrawList& list, int x, int y, int w, int h, GpuCache& cache) {
    if (list.batches.empty() || list.indices.empty() || !program_.valid()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(OverlayVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    glViewport(x, y, w, h);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    glUniform2f(program_[U::Screen], static_cast<float>(w), static_cast<float>(h));
    glActiveTexture(GL_TEXTURE0);
    RenderStats& stats = RenderStats::current();
    const auto vertexCount = static_cast<std::uint32_t>(list.vertices.size());
    for (const OverlayBatch& b : list.batches) {
        if (b.indexCount == 0) continue;
        // Widened to size_t before adding, because a 32-bit sum could wrap to a small number and
        // pass the test on 64-bit targets.
        if (static_cast<std::size_t>(b.firstIndex) + b.indexCount > list.indices.size()) {
            Debug::LogError("Overlay batch reaches past the index list; it is skipped");
            continue;
        }
        // Each index is checked on the CPU, since one past the vertex data would make the GPU read
        // outside the buffer.
        bool inRange = true;
        for (std::uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; ++i)
            inRange = inRange && list.indices[i] < vertexCount;
        if (!inRange) {
            Debug::LogError("Overlay batch names vertices past the vertex list; it is skipped");
            continue;
        }
        if (b.clip) {
            // The edges are rounded, not the width, so touching rectangles stay touching: x 10.4
            // with width 10.4 covers 10 to 21, and a neighbour starting at 20.8 begins at 21.
            auto x0 = static_cast<GLint>(std::lround(b.clipX)), y0 = static_cast<GLint>(std::lround(b.clipY));
            auto x1 = static_cast<GLint>(std::lround(b.clipX + b.clipW)),
                 y1 = static_cast<GLint>(std::lround(b.clipY + b.clipH));
            if (x1 <= x0 || y1 <= y0) continue;
            glEnable(GL_SCISSOR_TEST);
            // glScissor counts from the window's corner, not the viewport's, so the viewport
            // origin is added.
            glScissor(x + x0, y + y0, x1 - x0, y1 - y0);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        bool target = dynamic_cast<const RenderTexture*>(b.texture.get()) != nullptr;
        glBindTexture(GL_TEXTURE_2D, cache.Texture(b.texture.get(), false));
        // Overlay v = 0 is an image's top row; a render target's first row is its bottom.
        glUniform1f(program_[U::FlipV], target ? 1.f : 0.f);
        glUniform1f(program_[U::Brightness], b.brightness);
        glUniform1f(program_[U::AlphaOnly], b.alphaTexture && b.texture ? 1.f : 0.f);
        // With an index buffer bound, the last argument is a byte offset: firstIndex 6 gives 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::size_t>(b.firstIndex) * sizeof(std::uint32_t)));
        ++stats.drawCalls;
        stats.triangles += b.indexCount / 3;
    }
    // The scissor test and the depth mask also limit glClear, so both are reset for whatever is
    // drawn next.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace engine::gl
