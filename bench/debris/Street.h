#pragma once
// A synthetic street: buildings along +z, each an intact box with a smash trigger and a hidden
// pre-broken version (a RigidRoot of box pieces) that bursts when the monster walks in. The
// layout is plain data, so a plain-physics replay can rebuild exactly the same pieces.
#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/destruction/RigidRoot.h"

namespace bench {

struct StreetParams {
    int buildings = 40;
    float length = 400.f;  // metres of street the buildings are spread over
    float firstZ = 10.f;
    float sideOffset = 3.f;  // buildings alternate left and right of the path by this much
    engine::Vector3 footprint{6.f, 12.f, 6.f};
    int piecesX = 2, piecesY = 5, piecesZ = 4;  // 40 pieces each
    float pieceDensity = 200.f;
    std::uint32_t seed = 1;
};

struct PieceLayout {
    engine::Vector3 position{0};  // world centre
    engine::Vector3 size{1};
};

struct BuildingLayout {
    engine::Vector3 position{0};  // centre of the footprint on the ground
    std::vector<PieceLayout> pieces;
};

struct StreetLayers {
    int player = 8, building = 9, debris = 10;
};

std::vector<BuildingLayout> LayoutStreet(const StreetParams& params);

struct StreetBuilding {
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::RigidRoot> voxels;
};

// Registers the layer names and the collision matrix the street uses.
StreetLayers SetUpStreetLayers();
engine::GameObject* BuildGround(float length);
// Builds the street in the active scene; each building's pieces are initialised and hidden.
std::vector<StreetBuilding> BuildStreet(const StreetParams& params, const StreetLayers& layers);
// The monster: a kinematic capsule trigger tagged "Player".
engine::GameObject* BuildMonster(float radius, const engine::Vector3& position, const StreetLayers& layers);

}  // namespace bench
