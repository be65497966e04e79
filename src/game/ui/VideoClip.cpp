#include "game/ui/VideoClip.h"

#include "platform/render/Material.h"

namespace game {

std::shared_ptr<engine::Texture> VideoClip::Frame(int index) {
    if (!source || frameCount <= 0 || width <= 0 || height <= 0) return nullptr;
    index = ((index % frameCount) + frameCount) % frameCount;
    if (_frames.size() != static_cast<size_t>(frameCount)) _frames.assign(static_cast<size_t>(frameCount), nullptr);
    auto& slot = _frames[static_cast<size_t>(index)];
    if (!slot) {
        slot = std::make_shared<engine::Texture>();
        slot->Resize(width, height);
        slot->repeat = false;
        source(index, *slot);
        ++slot->version;
    }
    return slot;
}

int VideoClip::PaintedFrames() const {
    int n = 0;
    for (const auto& f : _frames) n += f ? 1 : 0;
    return n;
}

}  // namespace game
