/*
 * Tracks canvases in two lists and fits root canvases to the screen. Existing holds a canvas from
 * construction to destruction and answers On, while Registry holds the enabled ones in the order
 * they were enabled and feeds the draw order. Placement runs from screenArea through scaleFactor
 * to ApplyScreen, which writes the result into the transform.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/SafeArea.h"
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
      screenMatchMode(other.screenMatchMode),
      constantScaleFactor(other.constantScaleFactor),
      fitSafeArea(other.fitSafeArea) {
    // The copy has to register itself, because the default constructor does not run for it and On
    // would otherwise miss it.
    Existing().push_back(this);
}

Canvas::~Canvas() {
    std::erase(Existing(), this);
    std::erase(Registry(), this);
}

Canvas* Canvas::On(const GameObject* g) {
    if (!g) return nullptr;
    // A canvas already marked for destruction counts as absent, even though it stays listed until
    // its destructor runs.
    for (Canvas* c : Existing())
        if (c->gameObject() == g && !c->IsDestroyRequested()) return c;
    return nullptr;
}

const std::vector<Canvas*>& Canvas::allCanvases() { return Registry(); }

void Canvas::OnEnable() {
    UISystem::EnsureInstalled();
    auto& r = Registry();
    // The search keeps a repeated enable from listing the canvas twice, which would also make it
    // draw twice.
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Canvas::OnDisable() { std::erase(Registry(), this); }

Rect Canvas::screenArea() const {
    const float w = static_cast<float>(std::max(Camera::screenWidth, 1));
    const float h = static_cast<float>(std::max(Camera::screenHeight, 1));
    if (!fitSafeArea) return {0, 0, w, h};
    const float bottom = SafeArea::BottomPixels(Camera::screenHeight);
    const float top = SafeArea::TopPixels(Camera::screenHeight);
    // The origin is bottom-left, so the bottom inset raises y and both insets shorten the height.
    return {0, bottom, w, h - top - bottom};
}

float Canvas::scaleFactor() const {
    if (!scaleWithScreenSize) return constantScaleFactor;
    const Rect area = screenArea();
    // With the default reference, an area of 1080 x 2400 gives ratios 1 and 1.25. Match 0.5 yields
    // their geometric mean, about 1.118, while Expand takes the smaller, 1.
    float logW = std::log2(std::max(area.width, 1.f) / referenceResolution.x);
    float logH = std::log2(std::max(area.height, 1.f) / referenceResolution.y);
    if (screenMatchMode == ScreenMatchMode::Expand) return std::exp2(std::min(logW, logH));
    return std::exp2(logW + (logH - logW) * math::Clamp01(matchWidthOrHeight));
}

Vector2 Canvas::size() const { return screenArea().size() / scaleFactor(); }

bool Canvas::isRootCanvas() const {
    // On also finds disabled canvases, so a disabled canvas above still makes this one nested.
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (On(p->gameObject())) return false;
    return true;
}

void Canvas::ApplyScreen() const {
    if (!isRootCanvas()) return;
    Transform* t = transform();
    float s = scaleFactor();
    const Vector2 middle = screenArea().center();
    Vector3 centre(middle.x, middle.y, 0.f);
    Vector3 scale(s);
    // Divides out the parent's world scale, so that one canvas unit covers `s` pixels wherever the
    // root hangs.
    if (Transform* p = t->parent()) scale /= p->lossyScale();
    // Each setter runs only on a difference, so a frame with an unchanged screen leaves the
    // transform untouched.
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
