/*
 * Turns the existing children of an object into debris pieces and releases them, all together or
 * singly. Initialize collects the pieces and their mean position once; SetSimulationTypeDynamic
 * and Activate both go through ReleasePiece, which ignores pieces that are no longer Inactive. A
 * piece's index in pieces_ feeds its burst seed, so the order of that list must stay fixed after
 * Initialize.
 */
#include "platform/destruction/RigidRoot.h"

#include "platform/core/GameObject.h"
#include "platform/destruction/Fracture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"

namespace engine {

namespace {

// Multiplies the scaled side lengths. A box collider gives its full size; other shapes use their
// local bounds, whose extents are half sizes and so are doubled. Absolute values keep a mirrored
// scale from making the volume negative.
float PieceVolume(Collider* c) {
    Vector3 s = glm::abs(c->transform()->lossyScale());
    if (auto* box = dynamic_cast<BoxCollider*>(c)) {
        Vector3 v = glm::abs(box->size()) * s;
        return v.x * v.y * v.z;
    }
    Vector3 e = c->localBounds().extents * s * 2.f;
    return e.x * e.y * e.z;
}

Collider* SolidCollider(GameObject* g) {
    for (Collider* c : g->GetComponents<Collider>())
        if (!c->isTrigger()) return c;
    return nullptr;
}

}  // namespace

// The copy takes over the piece list, centre and initialized_, so Initialize on a copy of a
// prepared root does not search the children again.
RigidRoot::RigidRoot(const RigidRoot& o)
    : MonoBehaviour(o),
      pieceDensity(o.pieceDensity),
      burstSpeed(o.burstSpeed),
      burstUpSpeed(o.burstUpSpeed),
      burstSpin(o.burstSpin),
      burstVariation(o.burstVariation),
      debrisLayer(o.debrisLayer),
      seed(o.seed),
      pieces_(o.pieces_),
      localCenter_(o.localCenter_),
      initialized_(o.initialized_),
      type_(o.type_) {}

void RigidRoot::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    pieces_.clear();
    Vector3 sum(0);
    for (Transform* t : gameObject()->GetComponentsInChildren<Transform>(true)) {
        GameObject* g = t->gameObject();
        if (g == gameObject() || !g->GetComponent<Renderer>()) continue;
        Collider* solid = SolidCollider(g);
        if (!solid) continue;
        auto* rb = g->GetOrAddComponent<Rigidbody>();
        rb->SetKinematic(true);
        rb->SetMass(std::max(1.f, PieceVolume(solid) * pieceDensity));
        auto* piece = g->GetOrAddComponent<DebrisPiece>();
        piece->releaseLayer = debrisLayer;
        pieces_.push_back(piece);
        // Summed in the root's local space, so burstCenter follows the root if it moves later.
        sum += transform()->InverseTransformPoint(t->position());
    }
    if (!pieces_.empty()) localCenter_ = sum / static_cast<float>(pieces_.size());
}

void RigidRoot::SetSimulationTypeDynamic(const std::function<Vector3(const Vector3&)>& push) {
    Initialize();
    type_ = SimulationType::Dynamic;
    for (std::uint32_t i = 0; i < pieces_.size(); ++i)
        if (DebrisPiece* p = pieces_[i].get()) ReleasePiece(p, push ? push(p->transform()->position()) : Vector3(0), i);
}

bool RigidRoot::Activate(DebrisPiece* piece, const Vector3& push) {
    if (!piece || piece->state() != DebrisState::Inactive) return false;
    // The search proves the piece belongs to this root and finds the index its seed needs.
    for (std::uint32_t i = 0; i < pieces_.size(); ++i) {
        if (pieces_[i].get() != piece) continue;
        ReleasePiece(piece, push, i);
        return true;
    }
    return false;
}

void RigidRoot::ReleasePiece(DebrisPiece* piece, const Vector3& push, std::uint32_t index) {
    if (piece->state() != DebrisState::Inactive) return;
    fracture::Burst b =
        fracture::BurstOf(burstSettings(), PieceSeed(index), piece->transform()->position(), burstCenter());
    piece->Release(b.velocity + push, b.spin);
}

std::uint32_t RigidRoot::PieceSeed(std::uint32_t index) const {
    // Neighbouring seeds get separate salt ranges: seed 1 starts at 7919 and seed 2 at 15838, so
    // they overlap only beyond 7919 pieces.
    return fracture::SeedFrom(transform()->position(), seed * 7919u + index);
}

fracture::BurstSettings RigidRoot::burstSettings() const {
    return {burstSpeed, burstUpSpeed, burstSpin, burstVariation};
}

}  // namespace engine
