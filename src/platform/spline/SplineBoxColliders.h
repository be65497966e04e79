#pragma once
// Simple colliders for a band extruded along a spline: for each Extrude channel of the
// SplineMeshGenerator on this object, one box per stretch of about `segmentLength` metres,
// covering the channel's cross-section (its smallest scale and offset) from its top down to at
// most `maxDepth`. Box against box is far cheaper for debris than box against the render mesh's
// triangles. The boxes sit on child objects of a "Colliders" child, on this object's layer;
// Rebuild replaces them (call it after the generator's Rebuild), Clear removes them.
#include "platform/core/Component.h"

namespace engine {

class SplineBoxColliders final : public Component {
public:
    const char* TypeName() const override { return "SplineBoxColliders"; }

    float segmentLength = 4.f;  // metres along the spline
    float maxDepth = 4.f;       // metres below the band's top

    void Rebuild();
    void Clear();
    int boxCount() const;
};

}  // namespace engine
