#pragma once
// Lays copies of one or more templates along a spline: a given number evenly spread over the
// clipped range (both ends included), or one every `spacing` metres. Each copy sits in the
// spline's frame at its point, shifted by `offset` (x sideways, y up) plus a seeded random
// jitter, optionally facing along the track with a seeded random turn, and is a child of the
// placer. The placer owns its children: Rebuild replaces them all (the old ones are taken out
// of the hierarchy, switched off and destroyed at the end of the frame), so a rebuilt placer
// lists only the new copies. The same seed always gives the same layout.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/spline/SplineComputer.h"

namespace engine {

class ObjectPlacer final : public Component {
public:
    enum class Mode { Count, Spacing };
    enum class Order { Ordered, Random };  // which template each copy is made from

    const char* TypeName() const override { return "ObjectPlacer"; }
    ENGINE_REFERENCES(Component, objects, spline_)

    SplineComputer* spline() const { return spline_.get(); }
    // Drives the placer with another spline and, once the placer is awake, rebuilds.
    void SetSpline(SplineComputer* spline);

    std::vector<Ref<GameObject>> objects;  // the templates
    Order order = Order::Ordered;
    Mode mode = Mode::Count;
    int spawnCount = 1;
    float spacing = 5.f;  // metres, in Spacing mode
    double clipFrom = 0.0, clipTo = 1.0;

    Vector2 offset{0};                               // x sideways, y up
    Vector3 minRandomOffset{0}, maxRandomOffset{0};  // x sideways, y up, z along the track
    bool applyRotation = true;                       // face along the track
    Vector3 rotationOffset{0};                       // Euler degrees
    Vector3 randomRotation{0};                       // up to +- these Euler degrees
    Vector3 minScale{1}, maxScale{1};
    bool uniformScale = true;  // one random factor for all axes
    int randomSeed = 0;
    // Build when the placer wakes and holds no copies yet (a level copied from its template
    // arrives with its copies already made).
    bool buildOnAwake = true;

    void Rebuild();
    // Removes every copy.
    void Clear();
    // The current copies (the placer's children, in order).
    std::vector<GameObject*> placed() const;

    void Awake() override;

private:
    std::vector<double> Percentages(const SplineComputer& spline) const;
    Ref<SplineComputer> spline_;
};

}  // namespace engine
