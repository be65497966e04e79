#pragma once
// An image: a sprite (or a plain colour without one), drawn whole (Simple), as a 9-slice
// (Sliced: the borders keep their size, the centre stretches) or partly (Filled: the part
// given by `fillAmount`, growing from `fillOrigin` horizontally, vertically or around the
// centre). Health bars and gauges are Filled images whose fill amount the game drives.
#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Fill origins: Horizontal uses Left/Right, Vertical Bottom/Top, Radial360 the four sides.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin360 { Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3 };

    const char* TypeName() const override { return "Image"; }

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.f;
    // Sliced borders are the sprite's pixel borders divided by this.
    float pixelsPerUnitMultiplier = 1.f;

    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();
    void PopulateMesh(UIMesh& mesh) const override;

private:
    Rect DrawingRect() const;
    void AddSimple(UIMesh& mesh, const Rect& r) const;
    void AddSliced(UIMesh& mesh, const Rect& r) const;
    void AddFilled(UIMesh& mesh, const Rect& r) const;
    void AddRadial(UIMesh& mesh, const Rect& r, const Rect& uv) const;
};

}  // namespace engine
