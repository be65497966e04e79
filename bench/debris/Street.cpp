/*
 * Builds a synthetic street whose buildings break when a monster enters them. LayoutStreet does
 * the arithmetic and returns plain data in world coordinates; BuildStreet turns that into objects,
 * with a trigger and an intact box beside hidden pieces. SetUpStreetLayers supplies the layer
 * numbers that BuildStreet and BuildMonster take, and BuildMonster makes the tagged trigger that
 * SmashOnEnter waits for.
 */
#include "Street.h"

#include <memory>

#include "SmashOnEnter.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"

namespace bench {

using namespace engine;

std::vector<BuildingLayout> LayoutStreet(const StreetParams& p) {
    std::vector<BuildingLayout> out;
    // The defaults give (400 - 10) / 39 = 10 m, and a lone building avoids the division by zero.
    float spacing = p.buildings > 1 ? (p.length - p.firstZ) / static_cast<float>(p.buildings - 1) : 0.f;
    // A 6 x 12 x 6 footprint cut 2 x 5 x 4 makes pieces of 3 x 2.4 x 1.5 m.
    Vector3 piece = p.footprint / Vector3(static_cast<float>(p.piecesX), static_cast<float>(p.piecesY),
                                          static_cast<float>(p.piecesZ));
    for (int b = 0; b < p.buildings; ++b) {
        BuildingLayout layout;
        // Even buildings stand at negative x, odd ones at positive x.
        layout.position = Vector3((b % 2 ? 1.f : -1.f) * p.sideOffset, 0, p.firstZ + spacing * static_cast<float>(b));
        for (int x = 0; x < p.piecesX; ++x)
            for (int y = 0; y < p.piecesY; ++y)
                for (int z = 0; z < p.piecesZ; ++z) {
                    // x and z are centered on the building while y starts at the ground: the first
                    // default piece sits at (-1.5, 1.2, -2.25).
                    Vector3 local((x + 0.5f) * piece.x - p.footprint.x * 0.5f, (y + 0.5f) * piece.y,
                                  (z + 0.5f) * piece.z - p.footprint.z * 0.5f);
                    layout.pieces.push_back({layout.position + local, piece});
                }
        out.push_back(std::move(layout));
    }
    return out;
}

StreetLayers SetUpStreetLayers() {
    StreetLayers l;
    LayerMask::SetLayerName(l.player, "Player");
    LayerMask::SetLayerName(l.building, "Building");
    LayerMask::SetLayerName(l.debris, "Debris");
    // Debris falls on the ground and on itself; the monster and the smash triggers ignore it.
    Physics::IgnoreLayerCollision(l.debris, l.player);
    Physics::IgnoreLayerCollision(l.debris, l.building);
    return l;
}

GameObject* BuildGround(float length) {
    auto* g = GameObject::Create("Ground");
    g->transform()->SetPosition({0, -0.5f, length * 0.5f});
    // The top lies at y = 0, and the slab runs 200 m past both ends of the street.
    g->AddComponent<BoxCollider>()->SetSize({200.f, 1.f, length + 400.f});
    return g;
}

std::vector<StreetBuilding> BuildStreet(const StreetParams& p, const StreetLayers& layers) {
    // One unit cube serves all the boxes; the local scale gives each its size.
    auto cube = Mesh::Box(Vector3(1));
    std::shared_ptr<Material> materials[2] = {std::make_shared<Material>(), std::make_shared<Material>()};
    materials[1]->SetColorMain(Color(0.6f, 0.7f, 0.9f));
    std::vector<StreetBuilding> out;
    auto layouts = LayoutStreet(p);
    for (size_t b = 0; b < layouts.size(); ++b) {
        const BuildingLayout& layout = layouts[b];
        auto* root = GameObject::Create("Building " + std::to_string(b));
        root->layer = layers.building;
        root->transform()->SetPosition(layout.position);
        auto* trigger = root->AddComponent<BoxCollider>();
        trigger->SetTrigger(true);
        trigger->SetCenter({0, p.footprint.y * 0.5f, 0});
        trigger->SetSize(p.footprint);

        auto* intact = GameObject::Create("Mesh", root->transform());
        intact->transform()->SetLocalPosition({0, p.footprint.y * 0.5f, 0});
        intact->transform()->SetLocalScale(p.footprint);
        auto* ir = intact->AddComponent<MeshRenderer>();
        ir->mesh = cube;
        ir->SetMaterial(materials[b % 2]);

        auto* voxelObject = GameObject::Create("Voxels", root->transform());
        for (const PieceLayout& piece : layout.pieces) {
            auto* g = GameObject::Create("Piece", voxelObject->transform());
            g->layer = layers.debris;
            // Layout positions are in world space, so SetPosition is used, not SetLocalPosition.
            g->transform()->SetPosition(piece.position);
            g->transform()->SetLocalScale(piece.size);
            auto* r = g->AddComponent<MeshRenderer>();
            r->mesh = cube;
            r->SetMaterial(materials[b % 2]);
            g->AddComponent<BoxCollider>();
        }
        // Pieces, density, layer and seed are in place before Initialize, and the object is hidden
        // only after it. Every building gets the same seed.
        auto* voxels = voxelObject->AddComponent<RigidRoot>();
        voxels->pieceDensity = p.pieceDensity;
        voxels->debrisLayer = layers.debris;
        voxels->seed = p.seed;
        voxels->Initialize();
        voxelObject->SetActive(false);

        auto* smash = root->AddComponent<SmashOnEnter>();
        smash->intact = intact;
        smash->voxels = voxels;
        out.push_back({root, voxels});
    }
    return out;
}

// Height follows the radius: 2 m gives 5 m. The body is kinematic, so moving it is left to the
// caller.
GameObject* BuildMonster(float radius, const Vector3& position, const StreetLayers& layers) {
    auto* g = GameObject::Create("Monster");
    g->tag = "Player";
    g->layer = layers.player;
    g->transform()->SetPosition(position);
    auto* capsule = g->AddComponent<CapsuleCollider>();
    capsule->SetRadius(radius);
    capsule->SetHeight(radius * 2.5f);
    capsule->SetTrigger(true);
    g->AddComponent<Rigidbody>()->SetKinematic(true);
    return g;
}

}  // namespace bench
