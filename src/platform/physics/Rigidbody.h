#pragma once
// A simulated body. Dynamic bodies are moved by the simulation, which writes their Transform
// after each step; kinematic bodies follow their Transform (game code moves them, and they push
// dynamic bodies with the velocity of that motion). The body's shape is every collider on its
// object and below it that has no other Rigidbody in between; the body collides as the layer
// of its own object.
//
// Disabling a Rigidbody takes it and its colliders out of the simulation until it is enabled.
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

namespace physics_internal {
struct BodyRuntime;
struct Access;
}  // namespace physics_internal

enum class ForceMode {
    Force,           // newtons, applied over the step (mass matters)
    Acceleration,    // m/s², applied over the step (mass ignored)
    Impulse,         // N·s, at once (mass matters)
    VelocityChange,  // m/s, at once (mass ignored)
};

// Axes (world axes) along which the body may not move or about which it may not turn.
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) == static_cast<std::uint32_t>(flag);
}

class Rigidbody final : public Component {
public:
    Rigidbody();
    // A copy carries the settings and velocities, never the simulation state.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;
    const char* TypeName() const override { return "Rigidbody"; }

    float mass() const { return mass_; }
    void SetMass(float kilograms);
    // Linear and angular damping per second (0 = none).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // Switchable at run time (a ragdoll goes from kinematic to dynamic when it is hit).
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    // Radians per second.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);

    // The body's placement; setting it teleports the body (and its Transform).
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 worldCenterOfMass() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);
    // A push away from `center` that fades linearly to nothing at `radius`; `upwardsModifier`
    // moves the centre down so the push also lifts.
    void AddExplosionForce(float force, const Vector3& center, float radius, float upwardsModifier = 0.f,
                           ForceMode mode = ForceMode::Force);
    // Kinematic: moves there over the next step with the matching velocity. Dynamic: teleports.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    void Sleep();
    void WakeUp();
    // A body outside the simulation counts as sleeping.
    bool IsSleeping() const;
    bool isSimulated() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct physics_internal::Access;
    void MoveTo(const Vector3* p, const Quaternion* q, bool smooth);

    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    std::unique_ptr<physics_internal::BodyRuntime> runtime_;
};

}  // namespace engine
