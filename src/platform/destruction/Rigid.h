#pragma once
// One solid destructible object (a building's intact mesh). Initialize pre-breaks it: the
// object's mesh bounds are cut into `fragmentCount` jittered boxes, built now as hidden pieces
// beside the object so the break itself costs little. Demolish hides the intact object's
// renderers and solid colliders and releases the pieces, bursting outward; the debris budget
// looks after them from there.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/destruction/DebrisPiece.h"
#include "platform/loop/MonoBehaviour.h"
#include "platform/render/Mesh.h"

namespace engine {

class Rigid final : public MonoBehaviour {
public:
    Rigid() = default;
    Rigid(const Rigid& other);
    const char* TypeName() const override { return "Rigid"; }
    ENGINE_REFERENCES(MonoBehaviour, fragmentRoot_, fragments_)

    // Authored.
    int fragmentCount = 24;
    float splitJitter = 0.35f;    // 0 cuts every box in half
    float density = 200.f;        // kg per m³
    float burstSpeed = 4.f;       // m/s outward
    float burstUpSpeed = 2.f;     // m/s upward
    float burstSpin = 3.f;        // rad/s
    float burstVariation = 0.4f;  // each piece's speeds vary by up to this fraction
    int debrisLayer = -1;         // layer of the pieces (-1: the object's own)
    std::uint32_t seed = 1;

    void Initialize();
    // False when it was demolished already.
    bool Demolish();

    bool isInitialized() const { return fragmentRoot_ != nullptr; }
    bool isDemolished() const { return demolished_; }
    GameObject* fragmentRoot() const { return fragmentRoot_.get(); }
    const std::vector<Ref<DebrisPiece>>& fragments() const { return fragments_; }

    // The unit cube every fragment draws (one mesh, so frozen fragments share batches).
    static std::shared_ptr<Mesh> FragmentMesh();

private:
    Bounds SourceBounds() const;

    Ref<GameObject> fragmentRoot_;
    std::vector<Ref<DebrisPiece>> fragments_;
    bool demolished_ = false;
};

}  // namespace engine
