/*
 * Puts a ground slab, a grid of box pieces or a single solid box into the scene; the two building
 * helpers return the component a test then drives. They call neither Initialize nor Demolish, so a
 * test can still change scale or settings first. SetUp makes the mesh and materials afresh for
 * each test, and the buildings share them, which lets a test look up instance counts by the same
 * pointers.
 */
#pragma once
// Buildings for destruction tests: a pre-broken one (a grid of box pieces under a RigidRoot)
// and a solid one (one box with a Rigid).
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/destruction/Destruction.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "support/EngineFixture.h"

namespace destruction_test {

class DestructionFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        cube = engine::Mesh::Box(engine::Vector3(1));
        brick = std::make_shared<engine::Material>();
        glass = std::make_shared<engine::Material>();
    }

    engine::GameObject* Ground() {
        auto* g = engine::GameObject::Create("Ground");
        // The slab is 1 thick, so centring it at -0.5 puts its top at y = 0, where buildings
        // stand.
        g->transform()->SetPosition({0, -0.5f, 0});
        g->AddComponent<engine::BoxCollider>()->SetSize({1000, 1, 1000});
        return g;
    }

    // n x n x n pieces of `piece` metres, the lowest layer resting on y = 0 around `pos`.
    engine::RigidRoot* Voxels(const std::string& name, const engine::Vector3& pos, int n, float piece = 1.f,
                              std::shared_ptr<engine::Mesh> mesh = nullptr,
                              std::shared_ptr<engine::Material> material = nullptr) {
        auto* root = engine::GameObject::Create(name);
        root->transform()->SetPosition(pos);
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y)
                for (int z = 0; z < n; ++z) {
                    auto* p = engine::GameObject::Create("Piece", root->transform());
                    // Centres the grid on the root in x and z: n = 3 gives offsets -1, 0, 1 and n
                    // = 2 gives -0.5, 0.5, each then multiplied by the piece size.
                    float off = (n - 1) * 0.5f;
                    p->transform()->SetLocalPosition(engine::Vector3(x - off, y + 0.5f, z - off) * piece);
                    // The default cube has edge 1, so the scale equals the size in metres; a mesh
                    // passed in is scaled by the same factor.
                    p->transform()->SetLocalScale(engine::Vector3(piece));
                    auto* r = p->AddComponent<engine::MeshRenderer>();
                    r->mesh = mesh ? mesh : cube;
                    r->SetMaterial(material ? material : brick);
                    p->AddComponent<engine::BoxCollider>();
                }
        return root->AddComponent<engine::RigidRoot>();
    }

    engine::Rigid* Solid(const std::string& name, const engine::Vector3& pos, const engine::Vector3& size,
                         int fragments) {
        auto* g = engine::GameObject::Create(name);
        // Here pos is the middle of the base: a height of 12 puts the centre 6 above it. Size goes
        // into mesh and collider, not into the scale.
        g->transform()->SetPosition(pos + engine::Vector3(0, size.y * 0.5f, 0));
        auto* r = g->AddComponent<engine::MeshRenderer>();
        r->mesh = engine::Mesh::Box(size);
        r->SetMaterial(brick);
        g->AddComponent<engine::BoxCollider>()->SetSize(size);
        auto* rigid = g->AddComponent<engine::Rigid>();
        rigid->fragmentCount = fragments;
        return rigid;
    }

    static engine::DebrisBudget& budget() { return engine::DebrisBudget::Get(); }
    static engine::StaticInstanceBatches& batches() { return engine::StaticInstanceBatches::Get(); }
    static engine::PhysicsWorld& physics() { return engine::PhysicsWorld::Get(); }

    std::shared_ptr<engine::Mesh> cube;
    std::shared_ptr<engine::Material> brick;
    std::shared_ptr<engine::Material> glass;
};

}  // namespace destruction_test
