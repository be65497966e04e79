#pragma once
// Procedural meshes of the world's models: faceted gems, two-tone pills, hazard barrels,
// buoys, rocks, trees, cloud puffs, and a baker that merges boxes into one mesh.
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace content::meshes {

// A brilliant-cut gem about one metre across: a flat table, a crown and a deep pavilion, every
// facet flat-shaded so it glints.
std::shared_ptr<engine::Mesh> Gem(int facets = 8);
// A capsule lying along x whose halves carry two vertex colours.
std::shared_ptr<engine::Mesh> Pill(const engine::Color& left, const engine::Color& right);
// A drum with two darker hoops and a lighter lid, in vertex colours over a white material.
std::shared_ptr<engine::Mesh> Barrel(const engine::Color& body, const engine::Color& hoops, const engine::Color& lid);
// A striped float with a round top.
std::shared_ptr<engine::Mesh> Buoy(const engine::Color& a, const engine::Color& b);
// A lumpy flat-shaded boulder (seeded).
std::shared_ptr<engine::Mesh> Rock(unsigned seed);
// A round-topped tree: trunk and three leafy balls.
std::shared_ptr<engine::Mesh> Tree(const engine::Color& leaves, const engine::Color& trunk);
// A cloud: overlapping squashed spheres (seeded).
std::shared_ptr<engine::Mesh> Cloud(unsigned seed);

// Boxes given by their bounds, merged into one mesh (each keeps its own 0..1 face UVs).
std::shared_ptr<engine::Mesh> BakeBoxes(const std::vector<engine::Bounds>& boxes);

}  // namespace content::meshes
