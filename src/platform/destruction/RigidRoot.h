#pragma once
// The root of a pre-broken ("voxel") version of a building: its descendants that carry a
// renderer and a solid collider are the pieces. Initialize prepares every piece as a resting
// kinematic body (simulation type Inactive); SetSimulationTypeDynamic releases them all as
// dynamic bodies bursting outward; Activate releases a single piece (the destruction
// activator does this). Released pieces are looked after by the debris budget.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/destruction/DebrisPiece.h"
#include "platform/destruction/Fracture.h"
#include "platform/loop/MonoBehaviour.h"

namespace engine {

enum class SimulationType { Inactive, Dynamic };

class RigidRoot final : public MonoBehaviour {
public:
    RigidRoot() = default;
    RigidRoot(const RigidRoot& other);
    const char* TypeName() const override { return "RigidRoot"; }
    ENGINE_REFERENCES(MonoBehaviour, pieces_)

    // Authored.
    float pieceDensity = 200.f;   // kg per m³ of a piece's box
    float burstSpeed = 4.f;       // m/s outward from the centre of the pieces
    float burstUpSpeed = 2.f;     // m/s upward
    float burstSpin = 3.f;        // rad/s, random axis
    float burstVariation = 0.4f;  // each piece's speeds vary by up to this fraction
    int debrisLayer = -1;         // layer a released piece moves to (-1 keeps its own)
    std::uint32_t seed = 1;

    void Initialize();
    // `push`, when given, adds a velocity to each piece's burst by the piece's world position.
    void SetSimulationTypeDynamic(const std::function<Vector3(const Vector3&)>& push = {});
    // Releases one piece of this root, adding `push` to its burst. False when it was not waiting.
    bool Activate(DebrisPiece* piece, const Vector3& push = Vector3(0));

    bool isInitialized() const { return initialized_; }
    SimulationType simulationType() const { return type_; }
    const std::vector<Ref<DebrisPiece>>& pieces() const { return pieces_; }
    int pieceCount() const { return static_cast<int>(pieces_.size()); }
    // World centre of the pieces the burst pushes away from.
    Vector3 burstCenter() const { return transform()->TransformPoint(localCenter_); }
    fracture::BurstSettings burstSettings() const;
    // The seed of piece `index`'s burst (a plain-physics replay of the same smash uses it).
    std::uint32_t PieceSeed(std::uint32_t index) const;

private:
    void ReleasePiece(DebrisPiece* piece, const Vector3& push, std::uint32_t index);

    std::vector<Ref<DebrisPiece>> pieces_;
    Vector3 localCenter_{0};
    bool initialized_ = false;
    SimulationType type_ = SimulationType::Inactive;
};

}  // namespace engine
