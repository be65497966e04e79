#pragma once
// Which graphics lie under a screen pixel: raycast targets of enabled graphics on active
// objects, not under a fading group that lets the pointer through, inside every mask above
// them. Canvases with a higher sorting order come first; within a canvas, what is drawn
// later (on top) comes first.
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

struct RaycastResult {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    Canvas* canvas = nullptr;
    // Whether the fading groups above it let selectables react.
    bool interactable = true;
};

class UIRaycaster {
public:
    static std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint);
    // The topmost hit (graphic null when nothing is hit).
    static RaycastResult Raycast(const Vector2& screenPoint);
};

}  // namespace engine
