#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/UISystem.h"

namespace engine {
namespace {
// The registries outlive every canvas: they are never destroyed, since the world (and the
// canvases in it) may be torn down by static destructors after these would have been.
std::vector<Canvas*>& Registry() {
    static auto* c = new std::vector<Canvas*>();
    return *c;
}

// Every canvas that exists, enabled or not.
std::vector<Canvas*>& Existing() {
    static auto* c = new std::vector<Canvas*>();
    return *c;
}
}  // namespace

Canvas::Canvas() { Existing().push_back(this); }

Canvas::Canvas(const Canvas& other)
    : Component(other),
      sortingOrder(other.sortingOrder),
      scaleWithScreenSize(other.scaleWithScreenSize),
      referenceResolution(other.referenceResolution),
      matchWidthOrHeight(other.matchWidthOrHeight),
      constantScaleFactor(other.constantScaleFactor) {
    Existing().push_back(this);
}

Canvas::~Canvas() {
    std::erase(Existing(), this);
    std::erase(Registry(), this);
}

Canvas* Canvas::On(const GameObject* g) {
    if (!g) return nullptr;
    for (Canvas* c : Existing())
        if (c->gameObject() == g && !c->IsDestroyRequested()) return c;
    return nullptr;
}

const std::vector<Canvas*>& Canvas::allCanvases() { return Registry(); }

void Canvas::OnEnable() {
    UISystem::EnsureInstalled();
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Canvas::OnDisable() { std::erase(Registry(), this); }

float Canvas::scaleFactor() const {
    if (!scaleWithScreenSize) return constantScaleFactor;
    float w = static_cast<float>(std::max(Camera::screenWidth, 1));
    float h = static_cast<float>(std::max(Camera::screenHeight, 1));
    float logW = std::log2(w / referenceResolution.x);
    float logH = std::log2(h / referenceResolution.y);
    return std::exp2(logW + (logH - logW) * math::Clamp01(matchWidthOrHeight));
}

Vector2 Canvas::size() const {
    float s = scaleFactor();
    return Vector2(static_cast<float>(Camera::screenWidth), static_cast<float>(Camera::screenHeight)) / s;
}

bool Canvas::isRootCanvas() const {
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (On(p->gameObject())) return false;
    return true;
}

void Canvas::ApplyScreen() const {
    if (!isRootCanvas()) return;
    Transform* t = transform();
    float s = scaleFactor();
    Vector3 centre(Camera::screenWidth * 0.5f, Camera::screenHeight * 0.5f, 0.f);
    Vector3 scale(s);
    if (Transform* p = t->parent()) scale /= p->lossyScale();
    if (t->localScale() != scale) t->SetLocalScale(scale);
    if (t->rotation() != Quaternion(1, 0, 0, 0)) t->SetRotation(Quaternion(1, 0, 0, 0));
    if (glm::length(t->position() - centre) > 1e-4f) t->SetPosition(centre);
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> out;
    for (Canvas* c : Registry())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

}  // namespace engine
