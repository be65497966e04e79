/*
 * Moves a piece through its states and keeps the debris budget's counts in step. Release makes the
 * body dynamic and registers the piece; Freeze and Hide take it out of the simulation through
 * LeaveSimulation. ShowInstance and HideInstance own the static instance handle and change the
 * frozen count along with it, so the two must not be separated.
 */
#include "platform/destruction/DebrisPiece.h"

#include "platform/core/GameObject.h"
#include "platform/destruction/DebrisBudget.h"
#include "platform/loop/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"

namespace engine {

// The body reference, budget index and instance handle keep their defaults, so the copy finds its
// own body and registers itself in OnEnable. A hidden copy is counted here because its destructor
// will subtract it.
DebrisPiece::DebrisPiece(const DebrisPiece& o)
    : Component(o), releaseLayer(o.releaseLayer), state_(o.state_), releasedAt_(o.releasedAt_) {
    if (state_ == DebrisState::Hidden) DebrisBudget::Get().CountHidden(1);
}

DebrisPiece::~DebrisPiece() {
    // Normal teardown has run OnDisable already; this covers objects freed without it.
    if (budgetIndex >= 0) DebrisBudget::Get().Remove(this);
    HideInstance();
    if (state_ == DebrisState::Hidden) DebrisBudget::Get().CountHidden(-1);
}

Rigidbody* DebrisPiece::body() const {
    if (Rigidbody* rb = body_.get()) return rb;
    return GetComponent<Rigidbody>();
}

void DebrisPiece::OnEnable() {
    if (state_ == DebrisState::Live)
        DebrisBudget::Get().Add(this);
    else if (state_ == DebrisState::Frozen)
        ShowInstance();
}

// Leaves the state alone, so OnEnable can register a live piece again or redraw a frozen one.
void DebrisPiece::OnDisable() {
    DebrisBudget::Get().Remove(this);
    HideInstance();
}

bool DebrisPiece::Release(const Vector3& velocityChange, const Vector3& spin) {
    if (state_ != DebrisState::Inactive) return false;
    Rigidbody* rb = GetComponent<Rigidbody>();
    if (!rb) return false;
    body_ = rb;
    if (releaseLayer >= 0) gameObject()->layer = releaseLayer;
    rb->SetKinematic(false);
    rb->WakeUp();
    rb->AddForce(velocityChange, ForceMode::VelocityChange);
    rb->AddTorque(spin, ForceMode::VelocityChange);
    // Must be set before Add: with a cap of 0 the budget freezes this very piece inside that call,
    // and Freeze ignores a piece that is still Inactive.
    state_ = DebrisState::Live;
    releasedAt_ = Time::time();
    DebrisBudget::Get().CountReleased();
    if (isActiveAndEnabled()) DebrisBudget::Get().Add(this);
    return true;
}

void DebrisPiece::LeaveSimulation() {
    DebrisBudget::Get().Remove(this);
    for (Renderer* r : GetComponents<Renderer>()) r->SetEnabled(false);
    for (Collider* c : GetComponents<Collider>()) c->SetEnabled(false);
    if (Rigidbody* rb = body()) rb->SetEnabled(false);
}

// A frozen piece is touched again only when it has to drop, as when the cap froze it in mid-air
// and the next budget pass finds a surface below. Without a drop the call does nothing.
void DebrisPiece::Freeze(float dropBy) {
    if (state_ == DebrisState::Live)
        LeaveSimulation();
    else if (state_ == DebrisState::Frozen && dropBy > 0)
        HideInstance();
    else
        return;
    // The move comes before ShowInstance, which passes the current matrix to the batch; the old
    // instance is already gone by then.
    if (dropBy > 0) transform()->Translate({0, -dropBy, 0}, true);
    state_ = DebrisState::Frozen;
    ShowInstance();
}

void DebrisPiece::Hide() {
    if (state_ == DebrisState::Live)
        LeaveSimulation();
    else if (state_ == DebrisState::Frozen)
        HideInstance();
    else
        return;
    state_ = DebrisState::Hidden;
    DebrisBudget::Get().CountHidden(1);
}

void DebrisPiece::ShowInstance() {
    // An existing handle is kept, so repeated calls cannot count the piece twice. A disabled piece
    // gets its instance later, from OnEnable.
    if (instance_ || !isActiveAndEnabled()) return;
    auto* r = GetComponent<MeshRenderer>();
    if (!r) return;
    std::shared_ptr<Mesh> mesh = r->mesh;
    if (!mesh)
        if (auto* f = GetComponent<MeshFilter>()) mesh = f->mesh;
    instance_ = StaticInstanceBatches::Get().Add(mesh, r->material(), transform()->localToWorldMatrix());
    if (instance_) DebrisBudget::Get().CountFrozen(1);
}

void DebrisPiece::HideInstance() {
    if (!instance_) return;
    StaticInstanceBatches::Get().Remove(instance_);
    instance_ = 0;
    DebrisBudget::Get().CountFrozen(-1);
}

}  // namespace engine
