/*
 * Approximates each extruded band with a row of straight boxes. Rebuild drops the old holder
 * child, takes the spline and channels from the SplineMeshGenerator on the same object, and lets
 * AddBoxes fill a new holder. The holder is found by its name, so no reference to it is stored.
 */
#include "platform/spline/SplineBoxColliders.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/spline/SplineMeshGenerator.h"

namespace engine {

namespace {

constexpr const char* kHolderName = "Colliders";
constexpr float kOverlap = 0.3f;  // metres each box reaches past its stretch, so neighbours close up

Transform* Holder(const GameObject* owner) {
    for (Transform* child : owner->transform()->children())
        if (child->gameObject()->name == kHolderName) return child;
    return nullptr;
}

void AddBoxes(const SplineComputer& spline, const SplineMeshGenerator::Channel& c, Transform* holder, int layer,
              float segmentLength, float maxDepth) {
    const double from = std::clamp(c.clipFrom, 0.0, 1.0), to = std::clamp(c.clipTo, 0.0, 1.0);
    const double length = std::fabs(to - from) * spline.CalculateLength();
    if (length <= 0 || c.minScale.x <= 0 || c.minScale.y <= 0) return;
    // Rounds up so no stretch exceeds the wanted length: 10 m at 4 m gives 3 boxes of about 3.33
    // m. The 0.5 m floor also keeps a zero or negative setting from reaching the division.
    const int count = std::max(1, static_cast<int>(std::ceil(length / std::max(0.5f, segmentLength))));
    const float width = c.minScale.x, top = c.minOffset.y + c.minScale.y * 0.5f;
    // With offset 0 and height 6 the top is at 3; a maxDepth of 4 puts the middle at 1, so the box
    // runs from 3 down to -1.
    const float depth = std::min(c.minScale.y, maxDepth), middle = top - depth * 0.5f;
    for (int i = 0; i < count; ++i) {
        const SplineSample a = SplineMeshGenerator::FrameAt(spline, c, from + (to - from) * i / count);
        const SplineSample b = SplineMeshGenerator::FrameAt(spline, c, from + (to - from) * (i + 1) / count);
        auto at = [&](const SplineSample& f, float side) {
            return f.position + f.right * (side * f.size + c.minOffset.x) + f.up * middle;
        };
        const Vector3 centreA = at(a, 0), centreB = at(b, 0);
        Vector3 forward = centreB - centreA;
        // Ends that coincide give no direction to normalise.
        if (math::SqrMagnitude(forward) < 1e-8f) continue;
        forward = math::Normalized(forward);
        // Long enough for its outer edge on a bend.
        float span =
            std::max({math::Magnitude(centreB - centreA), math::Magnitude(at(b, -width * 0.5f) - at(a, -width * 0.5f)),
                      math::Magnitude(at(b, width * 0.5f) - at(a, width * 0.5f))});
        const Vector3 up = math::Normalized(a.up + b.up);
        auto* box = GameObject::Create(c.name + " box " + std::to_string(i), holder);
        box->layer = layer;
        box->transform()->SetPositionAndRotation((centreA + centreB) * 0.5f, math::LookRotation(forward, up));
        // The width follows the mean size of both ends. The box is centred, so the overlap adds
        // 0.15 m at each end.
        box->AddComponent<BoxCollider>()->SetSize({width * (a.size + b.size) * 0.5f, depth, span + kOverlap});
    }
}

}  // namespace

// Detaching at once matters: destruction is deferred, and Holder would otherwise still find the
// old child by name.
void SplineBoxColliders::Clear() {
    if (Transform* holder = Holder(gameObject())) {
        holder->SetParent(nullptr, false);  // gone from the hierarchy now, destroyed at the end of the frame
        Object::Destroy(holder->gameObject());
    }
}

// Without a generator or spline this ends after Clear, leaving no boxes.
void SplineBoxColliders::Rebuild() {
    Clear();
    auto* generator = GetComponent<SplineMeshGenerator>();
    SplineComputer* spline = generator ? generator->spline() : nullptr;
    if (!spline) return;
    auto* holder = GameObject::Create(kHolderName, transform());
    holder->layer = gameObject()->layer;
    for (const SplineMeshGenerator::Channel& c : generator->channels)
        if (c.type == SplineMeshGenerator::Channel::Type::Extrude)
            AddBoxes(*spline, c, holder->transform(), gameObject()->layer, segmentLength, maxDepth);
}

int SplineBoxColliders::boxCount() const {
    Transform* holder = Holder(gameObject());
    return holder ? static_cast<int>(holder->children().size()) : 0;
}

}  // namespace engine
