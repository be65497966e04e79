#pragma once
// Conversions between the 3D world, the screen and UI rectangles, for UI that follows things
// in the scene (floating damage numbers, gem icons flying to the wallet).
//   WorldToScreenPoint(camera, p): the pixel where a camera sees a 3D point; with a null
//     camera, p is taken as a UI world position (under a canvas those are pixels already).
//   ScreenPointToLocalPointInRectangle(rect, pixel, camera, local): the point of a rectangle
//     under a pixel, in its local units. Canvases are screen overlays: pass a null camera.
//     A camera is only for rectangles placed in the 3D world; the pixel's ray from that
//     camera is intersected with the rectangle's plane.
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPosition);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    // The world position on the rectangle's plane under a pixel (for a null camera, the
    // pixel itself at the rectangle's depth).
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint,
                                             const Camera* camera = nullptr);
    // Bounds of `child` and the active rectangles below it, in the local space of `root`
    // (the reward bar compares its marks and cursor this way).
    static Rect CalculateRelativeRectTransformBounds(const RectTransform* root, const RectTransform* child);
};

}  // namespace engine
