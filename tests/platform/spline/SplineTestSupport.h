#pragma once
// Splines the spline tests share.
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/spline/SplineComputer.h"

namespace spline_test {

// Points on a quarter circle of `radius` around the origin in the XZ plane, from +Z to +X.
inline std::vector<engine::Vector3> QuarterCircle(float radius, int points) {
    std::vector<engine::Vector3> out;
    for (int i = 0; i < points; ++i) {
        float a = 1.5707963f * i / (points - 1);
        out.emplace_back(radius * std::sin(a), 0.f, radius * std::cos(a));
    }
    return out;
}

inline engine::SplineComputer* MakeSpline(const std::vector<engine::Vector3>& points, const char* name = "Spline") {
    auto* g = engine::GameObject::Create(name);
    auto* s = g->AddComponent<engine::SplineComputer>();
    s->SetPoints(points);
    return s;
}

}  // namespace spline_test
