#pragma once
// One evaluated point of a spline: where it is, which way it runs and its frame.
#include "platform/core/Math.h"

namespace engine {

struct SplineSample {
    Vector3 position{0};
    Vector3 forward{0, 0, 1};  // unit tangent, direction of travel
    Vector3 up{0, 1, 0};       // unit, perpendicular to forward
    Vector3 right{1, 0, 0};    // unit, cross(up, forward)
    float size = 1.f;          // interpolated per-point size
    double percent = 0.0;      // travelled fraction of the length, 0..1

    Quaternion rotation() const { return math::LookRotation(forward, up); }
    // A point offset in this sample's frame: x sideways (right), y up, z forward.
    Vector3 Offset(const Vector3& local) const { return position + right * local.x + up * local.y + forward * local.z; }
};

}  // namespace engine
