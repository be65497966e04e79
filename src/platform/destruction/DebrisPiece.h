#pragma once
// One piece of a broken building: a renderer, a box collider and a body. It waits in place
// (Inactive: a resting kinematic body), flies and tumbles once released (Live, counted by the
// debris budget), and ends either frozen (Frozen: drawn as a static instance, out of the
// simulation) or hidden (Hidden: out of the simulation and out of sight, for pieces retired in
// mid-air where nobody is looking).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/destruction/StaticInstanceBatches.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

enum class DebrisState { Inactive, Live, Frozen, Hidden };

class DebrisPiece final : public Component {
public:
    DebrisPiece() = default;
    // A copy starts over: same state, no instance, not counted.
    DebrisPiece(const DebrisPiece& other);
    ~DebrisPiece() override;
    const char* TypeName() const override { return "DebrisPiece"; }
    ENGINE_REFERENCES(Component, body_)

    DebrisState state() const { return state_; }
    // Layer the piece moves to when released (-1 keeps its own).
    int releaseLayer = -1;

    // Inactive -> Live: becomes a dynamic body with this velocity change and spin (rad/s).
    bool Release(const Vector3& velocityChange, const Vector3& spin);
    // Live or Frozen -> Frozen at its current placement, or `dropBy` metres lower.
    void Freeze(float dropBy = 0);
    // Live or Frozen -> Hidden.
    void Hide();

    Rigidbody* body() const;
    double releasedAt() const { return releasedAt_; }

    void OnEnable() override;
    void OnDisable() override;

    // Debris budget bookkeeping.
    int budgetIndex = -1;

private:
    void LeaveSimulation();
    void ShowInstance();
    void HideInstance();

    Ref<Rigidbody> body_;
    DebrisState state_ = DebrisState::Inactive;
    double releasedAt_ = 0;
    StaticInstanceBatches::Handle instance_ = 0;
};

}  // namespace engine
