#pragma once
// Walks the active objects under a canvas in hierarchy (draw) order and visits each enabled
// graphic with what the objects above it impose: the product of the fading groups, whether
// selectables may react and the pointer may hit, and the clipping rectangle of the masks.
#include <functional>

#include "platform/ui/Rect.h"

namespace engine {

class Canvas;
class Graphic;
class GameObject;

struct UINodeState {
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;  // pixels, valid when clipped
    // Whether the graphic is to be drawn (a mask may hide its own graphic).
    bool visible = true;
};

using GraphicVisitor = std::function<void(Graphic* graphic, const UINodeState& state)>;
void WalkCanvas(const Canvas* canvas, const GraphicVisitor& visit);

}  // namespace engine
