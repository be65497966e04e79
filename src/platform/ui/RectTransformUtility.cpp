/*
 * Moves points between world, screen and rectangle-local space. The hit test builds on the local
 * conversion, which with a camera first finds the world point under the pixel and then brings it
 * into the rectangle's own axes. With a null camera both point conversions rely on `ScreenToLocal`
 * instead. An output point is meaningful after a true result; a null rectangle gives false.
 */
#include "platform/ui/RectTransformUtility.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace engine {

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& p) {
    if (!camera) return {p.x, p.y};
    Vector3 s = camera->WorldToScreenPoint(p);
    return {s.x, s.y};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                              const Camera* camera, Vector3& world) {
    if (!rect) return false;
    if (!camera) {
        Vector2 local;
        if (!rect->ScreenToLocal(screenPoint, local)) return false;
        world = rect->transform()->TransformPoint({local.x, local.y, 0});
        return true;
    }
    // Unprojecting the same pixel at both clip distances gives two points on its viewing ray.
    Vector3 nearP = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, camera->nearClipPlane});
    Vector3 farP = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, camera->farClipPlane});
    Vector3 dir = farP - nearP;
    Vector3 origin = rect->transform()->position();
    Vector3 normal = rect->transform()->forward();
    float denom = glm::dot(dir, normal);
    // A ray parallel to the plane has no single crossing, and the division below would blow up.
    if (std::fabs(denom) < 1e-6f) return false;
    // The fraction of the way from near to far point: depths 1 and 101 with the plane at 11 give
    // 10 / 100 = 0.1.
    float t = glm::dot(origin - nearP, normal) / denom;
    world = nearP + dir * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                              const Camera* camera, Vector2& local) {
    if (!rect) return false;
    if (!camera) return rect->ScreenToLocal(screenPoint, local);
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    Vector3 l = rect->transform()->InverseTransformPoint(world);
    local = {l.x, l.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect->rect().Contains(local);
}

Rect RectTransformUtility::CalculateRelativeRectTransformBounds(const RectTransform* root, const RectTransform* child) {
    if (!root || !child) return {};
    Matrix4 toRoot = root->transform()->worldToLocalMatrix();
    // Inverted limits let the first corner replace both; if no rectangle is visited they stay
    // inverted and the result is empty.
    Vector2 lo(1e30f), hi(-1e30f);
    for (RectTransform* rt : child->GetComponentsInChildren<RectTransform>()) {
        Vector3 corners[4];
        rt->GetWorldCorners(corners);
        for (const Vector3& c : corners) {
            Vector4 l = toRoot * Vector4(c, 1);
            lo = glm::min(lo, Vector2(l.x, l.y));
            hi = glm::max(hi, Vector2(l.x, l.y));
        }
    }
    if (lo.x > hi.x) return {};
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

}  // namespace engine
