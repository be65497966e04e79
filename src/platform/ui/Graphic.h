#pragma once
// Base of everything a canvas draws (images, raw images, texts) and of invisible pointer
// targets. A graphic fills a UIMesh in its RectTransform's local units each frame it is drawn;
// the batcher multiplies the vertex colours by the transition tint of a selectable and the
// alpha of the fading groups above it.
//
// `raycastTarget` is on by default, as pointer targets need it: decorative full-screen
// images (a hit vignette, a backdrop) should turn it off, or they take every tap meant for
// the game (see EventSystem::pointerConsumedThisFrame).
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UIMesh.h"

namespace engine {

class Canvas;
class Material;
class RectTransform;

class Graphic : public Component {
public:
    const char* TypeName() const override { return "Graphic"; }

    Color color = Color::White();
    bool raycastTarget = true;
    // Optional material; its "_Brightness" float multiplies the texture colour.
    std::shared_ptr<Material> material;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    Rect GetPixelAdjustedRect() const;

    // Local-unit triangles of this graphic; `color` is already applied to the vertices.
    virtual void PopulateMesh(UIMesh& mesh) const = 0;
    // Whether a screen pixel hits this graphic (its rectangle by default). The raycaster
    // brings the layout up to date before it asks.
    virtual bool Raycast(const Vector2& screenPoint) const;
    float brightness() const;

    // Transition tint set by a selectable: jumps, or fades over `duration` seconds of real time.
    void CrossFadeColor(const Color& target, float duration);
    const Color& tint() const { return tint_; }
    // Advances a running cross-fade (the UI system calls it each frame).
    void AdvanceTint(float unscaledDelta);

private:
    Color tint_ = Color::White();
    Color tintFrom_ = Color::White();
    Color tintTarget_ = Color::White();
    float tintDuration_ = 0.f, tintElapsed_ = 0.f;
};

}  // namespace engine
