#pragma once
// The data content builds the world from: building kinds and level layouts. Both are JSON
// assets; their loaders check every field so a broken file names itself.
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Math.h"
#include "platform/destruction/DebrisBudget.h"

namespace content {

// One kind of destructible building: its size, how it breaks, its colours and sound.
class BuildingKind : public engine::Asset {
public:
    ENGINE_TYPE_NAME(BuildingKind)
    enum class Roof { Flat, Pitched, Spire, Dome };
    enum class Base { None, Island, Cloud };

    engine::Vector3 size{6, 6, 6};              // metres: width, height, depth of the body
    int piecesX = 2, piecesY = 3, piecesZ = 2;  // the body's grid of pieces
    Roof roof = Roof::Flat;
    float roofHeight = 1.f;
    Base base = Base::None;
    std::vector<std::string> bodyMaterials;  // one template per entry
    std::vector<std::string> roofMaterials;  // cycled along with the bodies
    std::string trimMaterial;                // awnings, clock faces, lanterns (may be empty)
    std::string smashSound;                  // a "SoundRecipe" asset, when there is one
    bool landmark = false;
    int dustEvery = 5;  // one piece in this many puffs dust where it lands

    // Template names, one per body material: "Building/<kind>/<n>".
    std::vector<std::string> TemplateNames() const;
};

// Where something sits along the track: a percentage and a sideways offset in metres.
struct TrackSpot {
    double at = 0;
    float offset = 0;
};

struct BuildingRow {
    double from = 0, to = 1;
    int count = 1;
    std::vector<float> lanes{0};     // sideways offsets cycled along the row
    std::vector<std::string> kinds;  // building kinds cycled along the row
    float jitter = 0.f;              // metres, sideways, seeded
};

struct ClusterSpot {
    std::string kind;  // "Barrels", "Gems", "Mixed"
    double from = 0, to = 0;
    int count = 5;
    float offset = 0;
};

class LevelLayout : public engine::Asset {
public:
    ENGINE_TYPE_NAME(LevelLayout)
    std::string templateName;
    int seed = 1;
    enum class Surface { Road, Water, Cloud };
    Surface surface = Surface::Road;
    float height = 0.f;                   // the track's height above the sea
    std::vector<engine::Vector3> points;  // the track, level space, ending along +z
    std::vector<BuildingRow> buildingRows;
    std::vector<ClusterSpot> clusters;
    std::vector<TrackSpot> pills;
    std::vector<TrackSpot> weapons;
    std::vector<int> zones{1, 2, 3, 4, 5};  // end-section multipliers, nearest first
    std::vector<std::string> arenaKinds;    // buildings the launched enemy blasts through
    std::string decor = "City";             // "City", "Harbour", "Clouds"
};

// The light and air of the main scene.
class SceneryLook : public engine::Asset {
public:
    ENGINE_TYPE_NAME(SceneryLook)
    engine::Vector3 sunEuler{50, -35, 0};
    engine::Color sunColor{1, 0.96f, 0.88f, 1};
    float sunIntensity = 0.8f;
    float fogStart = 90.f, fogEnd = 480.f;
    engine::Color ambientSky{0.62f, 0.72f, 0.9f, 1}, ambientEquator{0.6f, 0.62f, 0.66f, 1},
        ambientGround{0.45f, 0.42f, 0.4f, 1};
    engine::Color shadowColor{0.42f, 0.48f, 0.63f, 1};
    float seaLevel = -1.2f;      // the sea around land and sky tracks
    float lagoonLevel = -0.35f;  // the water of water levels
    float sandLevel = -0.9f;
    float oceanFloorLevel = -9.f;
};

// How much debris may fly at once in the main scene, and when it freezes (the debris budget).
class DebrisTuning : public engine::Asset {
public:
    ENGINE_TYPE_NAME(DebrisTuning)
    engine::DebrisBudgetSettings settings;
};

// Registers "BuildingKind", "LevelLayout", "SceneryLook" and "DebrisTuning".
void RegisterWorldContentAssetTypes();

}  // namespace content
