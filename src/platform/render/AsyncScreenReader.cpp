/*
 * Reads the screen back through a ring of pixel buffers, so the CPU need not wait for the frame
 * just drawn. Request first takes the oldest frame if the ring is full, then starts a new read in
 * the free slot; frames therefore come out in order and late. With 3 slots, the fourth Request
 * returns the first frame. TakeOldest also fetches the frames left at the end, until it returns
 * false.
 */
#include "platform/render/AsyncScreenReader.h"

#include <cstring>

#include "platform/render/GlCommon.h"
#include "platform/render/RenderPipeline.h"

namespace engine {

AsyncScreenReader::AsyncScreenReader(int ringSize) : slots_(static_cast<size_t>(ringSize < 2 ? 2 : ringSize)) {
    // The frames in flight go with a lost context; the buffers are made again on the next request.
    RenderPipeline::AddContextLossHandler(this, [this] { Release(); });
}

AsyncScreenReader::~AsyncScreenReader() {
    RenderPipeline::RemoveContextLossHandler(this);
    Release();
}

void AsyncScreenReader::Release() {
    for (Slot& s : slots_) {
        // Once the pipeline is gone there is no GL to call, so the buffer names are only
        // forgotten.
        if (s.buffer && RenderPipeline::installed()) glDeleteBuffers(1, &s.buffer);
        s.buffer = 0;
        s.width = s.height = 0;
    }
    head_ = count_ = 0;
}

bool AsyncScreenReader::Request(std::vector<std::uint8_t>& ready, int& width, int& height) {
    if (!RenderPipeline::installed()) return false;
    bool took = false;
    // Has to come before the slot is chosen: in a full ring the next slot is the oldest one, and
    // its unread frame would be overwritten.
    if (count_ == static_cast<int>(slots_.size())) took = TakeOldest(ready, width, height);
    // With 3 slots, head 1 and 2 frames in flight, the next slot is (1 + 2) % 3 = 0.
    Slot& slot = slots_[static_cast<size_t>((head_ + count_) % static_cast<int>(slots_.size()))];
    int x = 0, y = 0, w = 0, h = 0;
    RenderPipeline::GetScreenViewport(x, y, w, h);
    if (!slot.buffer) glGenBuffers(1, &slot.buffer);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, slot.buffer);
    if (slot.width != w || slot.height != h)
        glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(w) * h * 4, nullptr, GL_STREAM_READ);
    slot.width = w;
    slot.height = h;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);  // into the buffer, returns at once
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    ++count_;
    return took;
}

bool AsyncScreenReader::TakeOldest(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (count_ == 0 || !RenderPipeline::installed()) return false;
    Slot& slot = slots_[static_cast<size_t>(head_)];
    // The slot is given up before mapping, so a failed map loses that one frame and the ring moves
    // on.
    head_ = (head_ + 1) % static_cast<int>(slots_.size());
    --count_;
    // The size comes from the slot, because the viewport may have changed since the request.
    width = slot.width;
    height = slot.height;
    const size_t row = static_cast<size_t>(width) * 4;
    rgba.resize(row * static_cast<size_t>(height));
    glBindBuffer(GL_PIXEL_PACK_BUFFER, slot.buffer);
    // Mapping waits if the GPU has not finished this read yet; a longer ring makes that less
    // likely.
    const auto* mapped = static_cast<const std::uint8_t*>(
        glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(rgba.size()), GL_MAP_READ_BIT));
    if (!mapped) {
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        return false;
    }
    // GL's rows run bottom-up; the copy flips them and makes the frame opaque.
    for (int r = 0; r < height; ++r)
        std::memcpy(rgba.data() + static_cast<size_t>(r) * row, mapped + static_cast<size_t>(height - 1 - r) * row,
                    row);
    glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

}  // namespace engine
