#pragma once
// The layout rectangle of a UI object, kept beside its Transform. Anchors (fractions of the
// parent rectangle), pivot (fraction of this rectangle), anchored position (pivot relative to
// the anchor reference point) and size delta (size beyond the anchor box) decide the
// rectangle in the parent's units; scale and rotation are the Transform's own.
//
// The Transform stays the truth for position: under a canvas one world unit is one screen
// pixel (the canvas puts its centre at the screen centre and scales by its scale factor), so
// `transform()->position()` of any UI object is its pivot in screen pixels, and game code may
// move UI objects through the Transform (Translate, SetPosition) as well as through the
// anchored position. When the parent rectangle changes size (a new screen size), the
// anchored position is kept and the local position follows.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace engine {

class Canvas;

class RectTransform final : public Component {
public:
    const char* TypeName() const override { return "RectTransform"; }

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.f, 100.f};

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& p);
    // Edges of the rectangle relative to its anchor corners.
    Vector2 offsetMin() const { return anchoredPosition() - sizeDelta * pivot; }
    Vector2 offsetMax() const { return anchoredPosition() + sizeDelta * (Vector2(1) - pivot); }
    void SetOffsetMin(const Vector2& v);
    void SetOffsetMax(const Vector2& v);
    // Sets the size along one axis (0 = x, 1 = y) without touching the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Fills the parent: anchors 0..1, no size delta, no offset.
    void StretchToParent();
    // Anchors and pivot at one point of the parent (e.g. {0, 1} top-left), with a size.
    void SetAnchorsAndPivot(const Vector2& anchorAndPivot);

    // The rectangle in this object's local units, relative to the pivot.
    Rect rect() const;
    // Corners in world space (= screen pixels under a canvas): bottom-left, top-left,
    // top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // Screen-aligned bounds of the world corners, in pixels.
    Rect screenRect() const;
    // True when a screen pixel lies on the rectangle (rotation and scale respected).
    // `syncLayout` false skips bringing the layout up to date (the caller just did).
    bool ContainsScreenPoint(const Vector2& screenPoint, bool syncLayout = true) const;
    // The local point of this rectangle under a screen pixel.
    bool ScreenToLocal(const Vector2& screenPoint, Vector2& local, bool syncLayout = true) const;

    RectTransform* parentRect() const;
    // The outermost canvas this object is under (null when none).
    Canvas* rootCanvas() const;

    // Applies a changed parent size or anchors to the local position; the layout pass calls
    // it top-down each frame, and the getters above call it for the object they read.
    void Sync() const;

private:
    friend Vector2 SyncChain(const RectTransform* rt);
    Vector2 ComputeSize() const;
    // The size and rectangle this one has inside a parent of `parentSize` (or with no parent).
    Vector2 SizeWithin(const Vector2& parentSize) const;
    Rect RectOfSize(const Vector2& size) const;
    Vector2 AnchorReference() const;
    // The anchor reference point in a parent `p` (null: none) whose size is known.
    Vector2 AnchorReferenceIn(const RectTransform* p, const Vector2& parentSize) const;
    // Sync with the parent rectangle `p` (null: none) of size `parentSize`.
    void SyncWithin(const RectTransform* p, const Vector2& parentSize) const;
    mutable Vector2 anchoredPosition_{0};
    mutable Vector2 lastLocal_{0};
    mutable bool synced_ = false;
};

// The RectTransform of a component's object (null when it has none).
RectTransform* RectTransformOf(const Component* c);
RectTransform* RectTransformOf(const Transform* t);

}  // namespace engine
