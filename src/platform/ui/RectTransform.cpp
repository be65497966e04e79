/*
 * Works out UI rectangles from anchors and keeps the anchored position and the Transform's local
 * position in agreement. Sizes flow down from the root canvas and are computed on demand, not
 * cached. Sync settles positions: a Transform moved since the last sync wins, otherwise the
 * anchored position is written to it. Setters that change the anchored position or anchors
 * therefore sync before the change, to take in such a move, and again after it, to apply the
 * result. World and screen queries need every ancestor in place, which SyncChain sees to.
 */
#include "platform/ui/RectTransform.h"

#include <iterator>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace engine {

RectTransform* RectTransformOf(const Transform* t) {
    return t ? t->gameObject()->GetComponent<RectTransform>() : nullptr;
}
RectTransform* RectTransformOf(const Component* c) {
    return c ? c->gameObject()->GetComponent<RectTransform>() : nullptr;
}

RectTransform* RectTransform::parentRect() const { return RectTransformOf(transform()->parent()); }

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    // Walks to the top without stopping at the first canvas, so the outermost one is kept.
    for (const Transform* t = transform(); t; t = t->parent())
        if (Canvas* c = Canvas::On(t->gameObject())) found = c;
    return found;
}

// Null for a nested canvas, which is then laid out like any other rectangle.
static Canvas* RootCanvasOn(const RectTransform* rt) {
    Canvas* c = Canvas::On(rt->gameObject());
    return c && c->isRootCanvas() ? c : nullptr;
}

Vector2 RectTransform::ComputeSize() const {
    if (Canvas* c = RootCanvasOn(this)) return c->size();
    RectTransform* p = parentRect();
    return SizeWithin(p ? p->ComputeSize() : Vector2(0));
}

Vector2 RectTransform::SizeWithin(const Vector2& parentSize) const {
    if (Canvas* c = RootCanvasOn(this)) return c->size();
    // In a parent 800 wide, anchors 0 to 1 with a delta of -20 give 780; with equal anchors the
    // delta alone is the size.
    return parentSize * (anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::RectOfSize(const Vector2& size) const {
    // A root canvas is centred on its origin, whatever its pivot field says.
    Vector2 p = RootCanvasOn(this) ? Vector2(0.5f) : pivot;
    return {-p.x * size.x, -p.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const { return RectOfSize(ComputeSize()); }

Vector2 RectTransform::AnchorReferenceIn(const RectTransform* p, const Vector2& parentSize) const {
    if (!p) return Vector2(0);
    Rect pr = p->RectOfSize(parentSize);
    // The reference lies between the anchors at the pivot's fraction. Anchors 0 and 0.5 with pivot
    // 0.5 give 0.25, which in a parent spanning -100 to 100 is -50.
    Vector2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
    return pr.min() + pr.size() * anchor;
}

Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    return AnchorReferenceIn(p, p ? p->ComputeSize() : Vector2(0));
}

void RectTransform::Sync() const {
    RectTransform* p = parentRect();
    SyncWithin(p, p && !RootCanvasOn(this) ? p->ComputeSize() : Vector2(0));
}

void RectTransform::SyncWithin(const RectTransform* p, const Vector2& parentSize) const {
    if (Canvas* c = RootCanvasOn(this)) {
        // The canvas places a root itself, so no anchored position is applied here.
        c->ApplyScreen();
        return;
    }
    Transform* t = transform();
    Vector3 local = t->localPosition();
    Vector2 localXY(local.x, local.y);
    const Vector2 reference = AnchorReferenceIn(p, parentSize);
    // Someone moved the Transform directly: the anchored position follows it.
    if (synced_ && localXY != lastLocal_) anchoredPosition_ = localXY - reference;
    // With the reference at -50 and an anchored position of 10 this is -40. If game code then
    // moves the Transform to -30, the next sync makes the anchored position 20. The first sync has
    // nothing to compare with, so there the anchored position wins.
    Vector2 want = reference + anchoredPosition_;
    if (want != localXY) t->SetLocalPosition({want.x, want.y, local.z});
    lastLocal_ = want;
    synced_ = true;
}

// Syncs the rectangle and every one above it, top-down, and gives its size. Sizes do not depend
// on positions, so each is worked out once from its parent's on the way down.
Vector2 SyncChain(const RectTransform* rt) {
    const RectTransform* chain[64];
    size_t n = 0;
    for (const RectTransform* r = rt; r; r = r->parentRect()) {
        if (n == std::size(chain)) {  // deeper than any layout: the plain way
            // Syncs all the ancestors first, since this rectangle's position is measured from its
            // parent's.
            SyncChain(rt->parentRect());
            rt->Sync();
            return rt->ComputeSize();
        }
        chain[n++] = r;
    }
    const RectTransform* parent = nullptr;
    Vector2 parentSize(0);
    // The chain was stored child first, so it is walked backwards to reach parents before
    // children.
    for (size_t i = n; i-- > 0;) {
        chain[i]->SyncWithin(parent, parentSize);
        parentSize = chain[i]->SizeWithin(parentSize);
        parent = chain[i];
    }
    return parentSize;
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(const Vector2& p) {
    // Brings `lastLocal_` up to date. Without it, an earlier move of the Transform would make the
    // second Sync overwrite `p`.
    Sync();
    anchoredPosition_ = p;
    Sync();
}

void RectTransform::SetOffsetMin(const Vector2& v) {
    Vector2 change = v - offsetMin();
    sizeDelta -= change;
    // Keeps the opposite edge still. With size 100, pivot 0.5 and position 0, moving the minimum
    // from -50 to -30 gives size 80 and position 10, so the maximum stays at 50.
    SetAnchoredPosition(anchoredPosition() + change * (Vector2(1) - pivot));
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    Vector2 change = v - offsetMax();
    sizeDelta += change;
    SetAnchoredPosition(anchoredPosition() + change * pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    RectTransform* p = parentRect();
    Vector2 parentSize = p ? p->ComputeSize() : Vector2(0);
    Sync();
    // SizeWithin solved for the delta: a size of 300 under a parent of 800 with anchors 0 to 1
    // needs -500.
    sizeDelta[axis] = size - parentSize[axis] * (anchorMax[axis] - anchorMin[axis]);
    Sync();
}

void RectTransform::StretchToParent() {
    Sync();
    anchorMin = Vector2(0);
    anchorMax = Vector2(1);
    sizeDelta = Vector2(0);
    anchoredPosition_ = Vector2(0);
    Sync();
}

void RectTransform::SetAnchorsAndPivot(const Vector2& point) {
    // A pending move must be measured against the old anchors, so it is taken in before they
    // change. The anchored position is then kept, and the object shifts to the same offset from
    // the new point.
    Sync();
    anchorMin = anchorMax = pivot = point;
    Sync();
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    // Must come before the matrix is read, as it may move this object or its ancestors.
    Rect r = RectOfSize(SyncChain(this));
    const Matrix4& m = transform()->localToWorldMatrix();
    auto at = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0, 1)); };
    corners[0] = at(r.xMin(), r.yMin());
    corners[1] = at(r.xMin(), r.yMax());
    corners[2] = at(r.xMax(), r.yMax());
    corners[3] = at(r.xMax(), r.yMin());
}

Rect RectTransform::screenRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

bool RectTransform::ScreenToLocal(const Vector2& screenPoint, Vector2& local, bool syncLayout) const {
    if (syncLayout) SyncChain(this);
    const Matrix4& m = transform()->localToWorldMatrix();
    // Screen pixels are world x, y; the view looks along +z. Intersect that ray with the
    // rectangle's plane so rotated rectangles map correctly.
    Vector3 origin(m[3]);
    Vector3 normal = glm::normalize(Vector3(m * Vector4(0, 0, 1, 0)));
    // `local` is left unwritten here, so callers must check the result before using it.
    if (std::fabs(normal.z) < 1e-6f) return false;  // seen edge-on
    Vector3 rayOrigin(screenPoint.x, screenPoint.y, 0);
    // Distance along z from the screen pixel to the plane; the ray direction is (0, 0, 1), so its
    // dot product with the normal is just `normal.z`.
    float t = glm::dot(origin - rayOrigin, normal) / normal.z;
    Vector3 hit = rayOrigin + Vector3(0, 0, t);
    Vector4 l = glm::inverse(m) * Vector4(hit, 1);
    local = {l.x, l.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint, bool syncLayout) const {
    Vector2 local;
    return ScreenToLocal(screenPoint, local, syncLayout) && rect().Contains(local);
}

}  // namespace engine
