/*
 * Shows one page at a time by sliding `content` sideways under a viewport. currentPage_ is the
 * resting page, and the offset comes from one of three sources: a drag, a snap animation, or the
 * hold at currentPage_ when neither runs. A drag's end feeds GoToPage, which sets the animation
 * that Update plays out. Page indices refer to the list from Pages(), which is built anew on each
 * call, so activating or hiding a page shifts the indices after it.
 */
#include "platform/ui/HorizontalPager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/loop/Time.h"
#include "platform/ui/RectTransform.h"

namespace engine {

std::vector<RectTransform*> HorizontalPager::Pages() const {
    std::vector<RectTransform*> out;
    // A non-empty explicit list wins even if none of its entries is usable; the children of
    // `content` are then not consulted. Inactive pages are skipped: with A, hidden B and C, page 1
    // is C.
    if (!explicitPages_.empty()) {
        for (auto& r : explicitPages_)
            if (GameObject* g = r.get(); g && g->activeSelf())
                if (auto* rt = g->GetComponent<RectTransform>()) out.push_back(rt);
        return out;
    }
    if (RectTransform* c = content.get())
        for (Transform* t : c->transform()->children())
            if (t->gameObject()->activeSelf())
                if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) out.push_back(rt);
    return out;
}

int HorizontalPager::pageCount() const { return static_cast<int>(Pages().size()); }

float HorizontalPager::Stride() const {
    RectTransform* viewport = GetComponent<RectTransform>();
    // The distance from one page start to the next: a viewport of 800 with spacing 20 gives 820.
    return (viewport ? viewport->rect().width : 0.f) + spacing;
}

float HorizontalPager::UnitsPerPixel() const {
    RectTransform* c = content.get();
    Transform* p = c ? c->transform()->parent() : nullptr;
    // Pointer positions are in screen pixels and offsets in the parent's units: at scale 2, one
    // pixel is 0.5 units. A zero scale falls back to 1 to avoid the division.
    float s = p ? std::fabs(p->lossyScale().x) : 1.f;
    return s > 0 ? 1.f / s : 1.f;
}

float HorizontalPager::contentOffset() const {
    RectTransform* c = content.get();
    return c ? c->anchoredPosition().x : 0.f;
}

void HorizontalPager::SetOffset(float offset) {
    RectTransform* c = content.get();
    if (!c) return;
    c->SetAnchoredPosition({offset, 0.f});
}

void HorizontalPager::LayoutPages() {
    RectTransform* c = content.get();
    RectTransform* viewport = GetComponent<RectTransform>();
    if (!c || !viewport) return;
    std::vector<RectTransform*> pages = Pages();
    float width = viewport->rect().width, stride = Stride();
    // Content: the height of the viewport, pinned to its left edge.
    Vector2 ap = c->anchoredPosition();
    c->anchorMin = {0, 0};
    c->anchorMax = {0, 1};
    c->pivot = {0, 0.5f};
    // There is no gap after the last page: three pages of 800 with spacing 20 take 2460 - 20 =
    // 2440. The lower bound covers zero pages with a positive spacing.
    c->sizeDelta = {std::max(0.f, stride * static_cast<float>(pages.size()) - spacing), 0.f};
    // Keeps the horizontal scroll, since Update runs this layout each frame, even in the middle of
    // a drag.
    c->SetAnchoredPosition({ap.x, 0.f});
    for (size_t i = 0; i < pages.size(); ++i) {
        RectTransform* p = pages[i];
        p->anchorMin = {0, 0};
        p->anchorMax = {0, 1};
        p->pivot = {0.5f, 0.5f};
        p->sizeDelta = {width, 0.f};
        // The pivot is the page's centre, hence the half width: page 1 sits at 820 + 400 = 1220.
        p->SetAnchoredPosition({stride * static_cast<float>(i) + width * 0.5f, 0.f});
    }
}

void HorizontalPager::SetPages(const std::vector<GameObject*>& pages) {
    // An empty list hands the choice of pages back to the children of `content`.
    explicitPages_.clear();
    for (GameObject* g : pages) {
        if (!g) continue;
        explicitPages_.emplace_back(g);
        if (RectTransform* c = content.get(); c && g->transform()->parent() != c->transform())
            g->transform()->SetParent(c->transform(), false);
    }
    Rebuild();
}

void HorizontalPager::Rebuild() {
    LayoutPages();
    int count = pageCount();
    // Ends any drag or snap, so the offset set below is not overwritten by a movement still under
    // way.
    animating_ = dragging_ = false;
    SetCurrentPage(std::clamp(currentPage_, 0, std::max(0, count - 1)));
    SetOffset(-Stride() * static_cast<float>(currentPage_));
}

void HorizontalPager::SetCurrentPage(int page) {
    if (page == currentPage_) return;
    // Stored before the callbacks run, so a listener that reads currentPage() sees the new page.
    currentPage_ = page;
    onPageChanged.Invoke(page);
}

void HorizontalPager::GoToPage(int page, bool animate) {
    int count = pageCount();
    if (count == 0) return;
    // This clamp is what lets NextPage and PreviousPage go past the ends without a check of their
    // own.
    page = std::clamp(page, 0, count - 1);
    dragging_ = false;
    float target = -Stride() * static_cast<float>(page);
    if (animate && snapDuration > 0) {
        animFrom_ = contentOffset();
        animTo_ = target;
        animElapsed_ = 0;
        // Already at the target means no animation, and the offset is then simply set.
        animating_ = animFrom_ != animTo_;
    } else {
        animating_ = false;
    }
    if (!animating_) SetOffset(target);
    // The page changes when the move starts, so listeners hear of it before the animation ends.
    SetCurrentPage(page);
}

void HorizontalPager::OnEnable() { Rebuild(); }

void HorizontalPager::Update() {
    LayoutPages();  // follows a changed viewport size
    if (animating_) {
        animElapsed_ += Time::unscaledDeltaTime();
        // snapDuration was above zero when GoToPage started this animation.
        float t = math::Clamp01(animElapsed_ / snapDuration);
        // Fast at first, then slowing: halfway through the time, 1 - 0.125 = 0.875 of the distance
        // is covered.
        float eased = 1.f - (1.f - t) * (1.f - t) * (1.f - t);  // ease out
        SetOffset(animFrom_ + (animTo_ - animFrom_) * eased);
        if (t >= 1.f) animating_ = false;
    } else if (!dragging_) {
        // Hold the page exactly (the viewport may have changed size).
        SetOffset(-Stride() * static_cast<float>(currentPage_));
    }
}

void HorizontalPager::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
    // A press can catch a page in mid-snap; the drag then goes on from the offset it had reached.
    animating_ = false;
    velocity_ = 0;
    // The content follows the finger from where the press began, threshold pixels included.
    dragStartOffset_ = contentOffset();
}

void HorizontalPager::OnDrag(PointerEventData& e) {
    // Rebuild and GoToPage clear the flag, so later events of a drag they interrupted have no
    // effect.
    if (!dragging_) return;
    float units = UnitsPerPixel();
    float maxOffset = 0.f, minOffset = -Stride() * static_cast<float>(std::max(0, pageCount() - 1));
    // The content stops at the first and last page: three pages with stride 820 allow -1640 to 0.
    float offset = std::clamp(dragStartOffset_ + (e.position.x - e.pressPosition.x) * units, minOffset, maxOffset);
    float dt = Time::unscaledDeltaTime();
    // A zero-length frame keeps the previous speed. OnEndDrag compares the last value with
    // flickVelocity.
    if (dt > 0) velocity_ = e.delta.x * units / dt;
    SetOffset(offset);
}

void HorizontalPager::OnEndDrag(PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    float stride = Stride();
    if (stride <= 0) return;
    // An offset of -1100 with stride 820 is position 1.34, which rounds to page 1.
    float position = -contentOffset() / stride;
    int page = static_cast<int>(std::lround(position));
    if (std::fabs(velocity_) > flickVelocity) {
        // A flick turns at least one page in its direction (dragging left shows the next page).
        int from = currentPage_;
        if (velocity_ < 0)
            page = std::max(page, from + 1);
        else
            page = std::min(page, from - 1);
    }
    // Also run when the page stays the same, to slide the content back into place. A flick beyond
    // either end is clamped there.
    GoToPage(page, true);
}

}  // namespace engine
