#include "platform/spline/ObjectPlacer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/spline/SeededRandom.h"

namespace engine {

namespace {
Vector3 DrawBetween(SeededRandom& rng, const Vector3& lo, const Vector3& hi) {
    const float x = rng.Range(lo.x, hi.x);
    const float y = rng.Range(lo.y, hi.y);
    const float z = rng.Range(lo.z, hi.z);
    return Vector3(x, y, z);
}
}  // namespace

void ObjectPlacer::SetSpline(SplineComputer* spline) {
    spline_ = spline;
    if (hasAwoken()) Rebuild();
}

void ObjectPlacer::Awake() {
    if (buildOnAwake && transform()->childCount() == 0 && spline()) Rebuild();
}

std::vector<GameObject*> ObjectPlacer::placed() const {
    std::vector<GameObject*> out;
    for (Transform* child : transform()->children()) out.push_back(child->gameObject());
    return out;
}

void ObjectPlacer::Clear() {
    // Copy the list: taking a child out of the hierarchy changes it.
    std::vector<Transform*> children = transform()->children();
    for (Transform* child : children) {
        GameObject* g = child->gameObject();
        g->SetActive(false);
        child->SetParent(nullptr, true);
        Object::Destroy(g);
    }
}

std::vector<double> ObjectPlacer::Percentages(const SplineComputer& spline) const {
    std::vector<double> out;
    const double from = std::clamp(clipFrom, 0.0, 1.0), to = std::clamp(clipTo, 0.0, 1.0);
    if (mode == Mode::Count) {
        if (spawnCount <= 0) return out;
        if (spawnCount == 1) return {(from + to) * 0.5};
        // A closed spline's ends meet: spread the copies so the first and last do not coincide.
        const bool loop = spline.isClosed() && from == 0.0 && to == 1.0;
        const int gaps = loop ? spawnCount : spawnCount - 1;
        for (int i = 0; i < spawnCount; ++i) out.push_back(from + (to - from) * i / gaps);
        return out;
    }
    if (spacing <= 0) {
        Debug::LogWarningFormat("ObjectPlacer on '{0}': spacing must be above 0", gameObject()->name);
        return out;
    }
    const double start = spline.PercentToDistance(from), end = spline.PercentToDistance(to);
    for (double d = start; d <= end + 1e-6; d += spacing) out.push_back(spline.DistanceToPercent(d));
    return out;
}

void ObjectPlacer::Rebuild() {
    Clear();
    SplineComputer* s = spline();
    if (!s) return;
    std::vector<GameObject*> templates;
    for (const auto& o : objects)
        if (GameObject* g = o.get()) templates.push_back(g);
    if (templates.empty()) return;

    SeededRandom rng(static_cast<std::uint64_t>(randomSeed) * 104729u + 3u);
    const std::vector<double> percentages = Percentages(*s);
    for (size_t i = 0; i < percentages.size(); ++i) {
        GameObject* source = order == Order::Random ? templates[rng.Index(static_cast<int>(templates.size()))]
                                                    : templates[i % templates.size()];
        // Every draw is a statement of its own, x before y before z: the order of a call's
        // arguments differs between compilers, and the placement must not.
        const Vector3 jitter = DrawBetween(rng, minRandomOffset, maxRandomOffset);
        const Vector3 turn = DrawBetween(rng, -randomRotation, randomRotation);
        Vector3 scale;
        if (uniformScale) {
            float f = rng.Value();
            scale = minScale + (maxScale - minScale) * f;
        } else {
            scale = DrawBetween(rng, minScale, maxScale);
        }
        // Jitter along the track moves the point itself, so the copy still sits on the curve.
        double percent = jitter.z != 0 ? s->Travel(percentages[i], jitter.z) : percentages[i];
        const SplineSample f = s->Evaluate(percent);
        Vector3 position = f.Offset(Vector3(offset.x + jitter.x, offset.y + jitter.y, 0));
        Quaternion rotation =
            (applyRotation ? f.rotation() : source->transform()->rotation()) * math::Euler(rotationOffset + turn);
        GameObject* copy = Instantiate(source, position, rotation, transform());
        copy->transform()->SetLocalScale(source->transform()->localScale() * scale);
    }
}

}  // namespace engine
