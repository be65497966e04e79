#pragma once
// A screen-space overlay canvas: the root of a UI tree, drawn over the 3D scene. It scales a
// reference resolution (1080 x 1920 portrait) to the screen (`Camera::screenWidth/Height`):
// the scale factor is 2^lerp(log2(screen w / ref w), log2(screen h / ref h), matchWidthOrHeight),
// so with match 0 the canvas is always 1080 units wide and with match 1 always 1920 units tall.
// In `Expand` mode the factor is the smaller of the two ratios, so the whole reference always
// fits and a tall or wide screen adds room on the long side. A canvas that fits the safe area
// lays out inside the screen minus the safe area's insets (`SafeArea`) and scales to that.
// The canvas centre sits at the centre of its area and one canvas unit is `scaleFactor()` pixels.
// Canvases draw in ascending `sortingOrder` (equal orders in the order they were enabled); a
// canvas under another canvas is part of its parent's tree and draws in its hierarchy order.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace engine {

enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

class Canvas : public Component {
public:
    Canvas();
    Canvas(const Canvas& other);
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas() override;
    const char* TypeName() const override { return "Canvas"; }
    void OnEnable() override;
    void OnDisable() override;

    int sortingOrder = 0;
    // Scale with the screen size (the built-in scaler); otherwise `constantScaleFactor`.
    bool scaleWithScreenSize = true;
    Vector2 referenceResolution{1080.f, 1920.f};
    // 0 = match the width, 1 = match the height, in between = a logarithmic blend.
    float matchWidthOrHeight = 0.f;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float constantScaleFactor = 1.f;
    // Keeps a root canvas out of the safe area's top and bottom insets.
    bool fitSafeArea = false;

    float scaleFactor() const;
    // Canvas size in canvas units.
    Vector2 size() const;
    // No canvas above it.
    bool isRootCanvas() const;
    // The pixels the canvas covers (origin bottom-left): the screen, or its safe part.
    Rect screenArea() const;
    // Puts the canvas at the centre of its area with its scale (done each frame by the layout pass).
    void ApplyScreen() const;

    // Enabled root canvases, ascending sorting order (draw order).
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    static const std::vector<Canvas*>& allCanvases();
    // The canvas on `g`, enabled or not (nullptr when it has none). The layout asks this for
    // every rectangle and its parents each frame, so it looks among the few canvases that
    // exist instead of through the object's components.
    static Canvas* On(const GameObject* g);
};

}  // namespace engine
