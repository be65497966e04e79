/*
 * Figures gather in thisFrame while drawing; EndFrame publishes them as lastFrame and starts again
 * from zero.
 */
#include "platform/render/RenderStats.h"

namespace engine {
namespace {
RenderStats lastFrame, thisFrame;
}

const RenderStats& RenderStats::last() { return lastFrame; }
RenderStats& RenderStats::current() { return thisFrame; }
void RenderStats::EndFrame() {
    lastFrame = thisFrame;
    thisFrame = RenderStats{};
}

}  // namespace engine
