#pragma once
// What a virtual camera wants the real camera to show, and the blend between two of them.
#include "platform/core/Math.h"

namespace engine {

struct CameraState {
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};
    float fieldOfView = 60.f;

    static CameraState Lerp(const CameraState& a, const CameraState& b, float t) {
        return {a.position + (b.position - a.position) * t, glm::slerp(a.rotation, b.rotation, t),
                a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t};
    }
};

}  // namespace engine
