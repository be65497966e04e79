/*
 * Paints a clip's frames on demand and keeps pixels for one at a time. A frame that is left gives
 * up its pixels but keeps its texture object, which is painted again when the frame returns.
 */
#include "game/ui/VideoClip.h"

#include <cstdint>

#include "platform/render/Material.h"

namespace game {

std::shared_ptr<engine::Texture> VideoClip::Frame(int index) {
    if (!source || frameCount <= 0 || width <= 0 || height <= 0) return nullptr;
    // The second step brings negative indices into range: with 24 frames, -1 becomes 23 and 24
    // becomes 0.
    index = ((index % frameCount) + frameCount) % frameCount;
    if (_frames.size() != static_cast<size_t>(frameCount)) {
        _frames.assign(static_cast<size_t>(frameCount), nullptr);
        // The old index may lie outside the resized list.
        _shown = -1;
    }
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    if (_shown >= 0 && _shown != index)
        if (auto& previous = _frames[static_cast<size_t>(_shown)])
            std::vector<std::uint8_t>().swap(previous->pixels);  // drawn as nothing until painted again
    _shown = index;
    auto& slot = _frames[static_cast<size_t>(index)];
    if (!slot) {
        slot = std::make_shared<engine::Texture>();
        slot->repeat = false;
    }
    if (slot->pixels.empty()) {
        slot->Resize(width, height);
        source(index, *slot);
        ++slot->version;
    }
    return slot;
}

int VideoClip::PaintedFrames() const {
    int n = 0;
    for (const auto& f : _frames) n += f && !f->pixels.empty() ? 1 : 0;
    return n;
}

}  // namespace game
