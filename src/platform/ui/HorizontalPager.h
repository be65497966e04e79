#pragma once
// A snapping horizontal pager (the gallery's rarity pages). It sits on the viewport (give it
// a RectMask2D to clip, and a transparent image so a drag on empty space reaches it); the
// pages are the active children of `content` (or the list given to SetPages), each sized to
// the viewport and laid side by side with `spacing` between them. Dragging scrolls them;
// on release the pager snaps to the nearest page, or to the next one in the direction of a
// quick flick. `GoToPage` moves there (animated over `snapDuration` seconds of real time, or
// at once). `onPageChanged(page)` is raised whenever `currentPage` changes.
#include <vector>

#include "platform/core/Callback.h"
#include "platform/core/Component.h"
#include "platform/ui/EventData.h"

namespace engine {

class RectTransform;

class HorizontalPager : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    const char* TypeName() const override { return "HorizontalPager"; }
    ENGINE_REFERENCES(Component, content, onPageChanged, explicitPages_)

    Ref<RectTransform> content;
    float spacing = 0.f;
    float snapDuration = 0.25f;
    // Release speed (canvas units per second) above which a drag turns a page.
    float flickVelocity = 1500.f;
    CallbackList<int> onPageChanged;

    int currentPage() const { return currentPage_; }
    int pageCount() const;
    // Uses these objects as the pages, in order (they are moved under `content`).
    void SetPages(const std::vector<GameObject*>& pages);
    // Lays the pages out again and settles on the current page (clamped to the page count).
    void Rebuild();
    void GoToPage(int page, bool animate = true);
    void NextPage() { GoToPage(currentPage_ + 1); }
    void PreviousPage() { GoToPage(currentPage_ - 1); }
    bool isMoving() const { return animating_ || dragging_; }
    // Content offset in canvas units (0 at the first page, -stride per page).
    float contentOffset() const;

    void OnEnable() override;
    void Update() override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    std::vector<RectTransform*> Pages() const;
    void LayoutPages();
    float Stride() const;
    void SetOffset(float offset);
    void SetCurrentPage(int page);
    float UnitsPerPixel() const;

    std::vector<Ref<GameObject>> explicitPages_;
    int currentPage_ = 0;
    bool dragging_ = false, animating_ = false;
    float dragStartOffset_ = 0.f, animFrom_ = 0.f, animTo_ = 0.f, animElapsed_ = 0.f;
    float velocity_ = 0.f;
};

}  // namespace engine
