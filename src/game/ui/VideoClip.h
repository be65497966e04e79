#pragma once
// A short looping clip for a raw image: a fixed number of frames at a frame rate, each frame
// painted by the clip's source when it is shown (the try screen's environment previews are
// painted in code, so the game ships no video files). Only the frame shown keeps its pixels: a
// whole clip kept was 2 MB while the try screen showed; the source keeps what it painted where
// reading it back is cheaper than painting it again (the data folder).
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Assets.h"

namespace engine {
class Texture;
}

namespace game {

class VideoClip : public engine::Asset {
public:
    ENGINE_TYPE_NAME(VideoClip)
    // Paints frame `index` (0 .. frameCount - 1) into a texture already sized width x height.
    using FrameSource = std::function<void(int index, engine::Texture& frame)>;

    int width = 320, height = 240;
    int frameCount = 24;
    float frameRate = 12.f;
    FrameSource source;

    float length() const { return frameRate > 0 ? static_cast<float>(frameCount) / frameRate : 0.f; }
    // The frame, painted when shown (null without a source or frames); the frame shown before it
    // lets its pixels go.
    std::shared_ptr<engine::Texture> Frame(int index);
    // Frames holding pixels (at most one).
    int PaintedFrames() const;
    // Lets go of the painted frames (a player stopped showing the clip); they are painted again
    // when next shown.
    void ReleaseFrames() {
        _frames.clear();
        _shown = -1;
    }

private:
    std::vector<std::shared_ptr<engine::Texture>> _frames;
    int _shown = -1;
};

}  // namespace game
