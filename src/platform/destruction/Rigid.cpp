/*
 * Cuts an object's local box into fragment objects ahead of time, then swaps them for the intact
 * object when it breaks. Initialize builds the fragments as kinematic bodies under an inactive
 * root; Demolish calls it if needed, disables the intact object's renderers and solid colliders,
 * moves the root to the object's current pose, activates it and releases each piece. fragments_
 * links the two steps: a piece's place in that list also picks its burst seed. The cut and the
 * bursts follow from position and seed, so they repeat from run to run.
 */
#include "platform/destruction/Rigid.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/destruction/Fracture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"

namespace engine {

Rigid::Rigid(const Rigid& o)
    : MonoBehaviour(o),
      fragmentCount(o.fragmentCount),
      splitJitter(o.splitJitter),
      density(o.density),
      burstSpeed(o.burstSpeed),
      burstUpSpeed(o.burstUpSpeed),
      burstSpin(o.burstSpin),
      burstVariation(o.burstVariation),
      debrisLayer(o.debrisLayer),
      seed(o.seed) {}  // the pieces live outside the copied tree: a copy breaks its own

std::shared_ptr<Mesh> Rigid::FragmentMesh() {
    static std::shared_ptr<Mesh> cube = Mesh::Box(Vector3(1));
    return cube;
}

// Tries the rendered mesh first, then the box collider, and finally a unit cube around the origin,
// so there is a box to cut even on an object with neither.
Bounds Rigid::SourceBounds() const {
    if (auto* r = GetComponent<MeshRenderer>())
        if (const Mesh* m = r->GetMesh()) return m->bounds();
    if (auto* box = GetComponent<BoxCollider>()) return box->localBounds();
    return {Vector3(0), Vector3(0.5f)};
}

void Rigid::Initialize() {
    if (isInitialized()) return;
    Transform* self = transform();
    Vector3 scale = glm::abs(self->lossyScale());
    std::shared_ptr<Material> material;
    if (auto* r = GetComponent<Renderer>()) material = r->material();
    int layer = debrisLayer >= 0 ? debrisLayer : gameObject()->layer;

    // The pieces live beside the object (same parent, same scene) so they outlive its motion.
    World& w = World::Get();
    Scene* previous = w.creationScene();
    // Creation goes to the world's current creation scene, so it is switched to the object's scene
    // for this one call and then put back for other callers.
    w.SetCreationScene(gameObject()->scene());
    GameObject* root = GameObject::Create(gameObject()->name + " Fragments");
    w.SetCreationScene(previous);
    root->SetActive(false);
    root->transform()->SetParent(self->parent(), false);
    root->transform()->SetPositionAndRotation(self->position(), self->rotation());
    fragmentRoot_ = root;

    std::uint32_t s = fracture::SeedFrom(self->position(), seed);
    auto cells = fracture::SplitBox(SourceBounds(), std::max(fragmentCount, 1), splitJitter, s);
    fragments_.clear();
    for (size_t i = 0; i < cells.size(); ++i) {
        const Bounds& cell = cells[i];
        GameObject* g = GameObject::Create("Fragment " + std::to_string(i), root->transform());
        g->layer = layer;
        g->transform()->SetLocalPosition(cell.center * scale);
        // A flat source, such as a plane, would give cells of zero thickness; each side is kept at
        // 0.001 or more.
        Vector3 size = glm::max(cell.size() * scale, Vector3(1e-3f));
        g->transform()->SetLocalScale(size);
        auto* mr = g->AddComponent<MeshRenderer>();
        mr->mesh = FragmentMesh();
        mr->SetMaterial(material);
        g->AddComponent<BoxCollider>();
        auto* rb = g->AddComponent<Rigidbody>();
        rb->SetKinematic(true);
        // A 2 x 1 x 0.5 piece at density 200 weighs 200 kg; a 0.1 cube would weigh 0.2 kg and is
        // raised to 1.
        rb->SetMass(std::max(1.f, size.x * size.y * size.z * density));
        fragments_.push_back(g->AddComponent<DebrisPiece>());
    }
}

bool Rigid::Demolish() {
    if (demolished_) return false;
    Initialize();
    demolished_ = true;
    for (Renderer* r : GetComponents<Renderer>()) r->SetEnabled(false);
    for (Collider* c : GetComponents<Collider>())
        if (!c->isTrigger()) c->SetEnabled(false);
    GameObject* root = fragmentRoot_.get();
    if (!root) return true;
    Transform* self = transform();
    // The object may have moved or turned since Initialize placed the root.
    root->transform()->SetPositionAndRotation(self->position(), self->rotation());
    root->SetActive(true);
    Vector3 center = self->TransformPoint(SourceBounds().center);
    fracture::BurstSettings burst{burstSpeed, burstUpSpeed, burstSpin, burstVariation};
    std::uint32_t base = fracture::SeedFrom(self->position(), seed);
    for (size_t i = 0; i < fragments_.size(); ++i) {
        DebrisPiece* piece = fragments_[i].get();
        if (!piece) continue;
        // The multiplier is odd, so under 32-bit wraparound each index gets a different seed.
        // Skipped null pieces still use up their index, which leaves the other bursts unchanged.
        fracture::Burst b = fracture::BurstOf(burst, base + static_cast<std::uint32_t>(i) * 2654435761u,
                                              piece->transform()->position(), center);
        piece->Release(b.velocity, b.spin);
    }
    return true;
}

}  // namespace engine
