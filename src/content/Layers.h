#pragma once
// The game's named physics layers and which of them never touch. Names are what game code and
// data look up ("Player", "Enemy", "ToxicBarrel", "Gem", "Pill", ...), so the numbers can move.
namespace content {

namespace layers {
constexpr int kPlayer = 8;
constexpr int kEnemy = 9;
constexpr int kToxicBarrel = 10;
constexpr int kGem = 11;
constexpr int kPill = 12;
constexpr int kBuilding = 13;          // smash trigger volumes of buildings
constexpr int kDebris = 14;            // pieces of broken buildings
constexpr int kGround = 15;            // road, arena floor, ocean floor
constexpr int kScoreMultiplier = 16;   // end-section zones
constexpr int kScenery = 17;           // backdrop, never simulated against anything that moves
constexpr int kAssetProgression = 18;  // models of the unlock screens' stage (filmed into a texture)
}  // namespace layers

// Names the layers and sets the layer collision matrix. Safe to call again (after a physics
// reset, say).
void RegisterLayers();

}  // namespace content
