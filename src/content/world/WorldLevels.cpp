/*
 * Turns a level layout into a tree of game objects. BuildLevel lays the track's spline first; the
 * ground, buildings, pick-ups, scenery and end section then read their positions from that same
 * spline, so its points must be set before the other steps run. Repeated things are spread by
 * ObjectPlacer components and single ones are put down by OnTrack, both working from registered
 * templates. Random choices are seeded from the layout's own seed, so one level's result doesn't
 * depend on which others were built before it. RegisterLevelTemplates hands the template registry
 * a function per layout that calls BuildLevel.
 */
#include "content/world/WorldLevels.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "content/Layers.h"
#include "content/world/WorldParts.h"
#include "content/world/WorldPickups.h"
#include "content/world/WorldScenery.h"
#include "game/level/EndSection.h"
#include "game/level/LevelBlock.h"
#include "game/level/SplineEvents.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/physics/BoxCollider.h"
#include "platform/spline/ObjectPlacer.h"
#include "platform/spline/SeededRandom.h"
#include "platform/spline/SplineBoxColliders.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineMeshGenerator.h"

namespace content {

using engine::GameObject;
using engine::ObjectPlacer;
using engine::SplineComputer;
using engine::SplineMeshGenerator;
using engine::Vector2;
using engine::Vector3;

namespace {

// Other ground is set relative to this: a slab one metre thick centred at kRoadTop - 0.5 has its
// top exactly here. The road's own band holds plain numbers that work out to the same height
// (-86.21 + 172.8 / 2 = 0.19), so change both together.
constexpr float kRoadTop = 0.19f;  // the road's surface above the track line

// Adds one box extruded along the spline. The box is one metre wide and high, so scale reads as
// metres and offset as the centre of the cross-section. Equal minimum and maximum values leave no
// random spread, and the fixed upward normal lights the whole band as if it were flat ground,
// sides included.
SplineMeshGenerator::Channel& Band(SplineMeshGenerator* g, const char* name, const Vector3& scale,
                                   const Vector2& offset) {
    auto& c = g->AddChannel(name);
    c.type = SplineMeshGenerator::Channel::Type::Extrude;
    c.AddMesh(engine::Mesh::Box(Vector3(1)));
    c.count = 31;
    c.minScale = c.maxScale = scale;
    c.minOffset = c.maxOffset = offset;
    c.overrideNormal = true;
    c.customNormal = Vector3(0, 1, 0);
    return c;
}

// The ground along the track: the road (the same extrusion the themes rebuild it with) or a
// cloud path, carried by the track object so the track block finds it.
void Surface(const LevelLayout& l, GameObject* track, SplineComputer* spline) {
    // A water level gets no mesh and no colliders on its track object; the spline alone carries
    // the path there.
    if (l.surface == LevelLayout::Surface::Water) return;
    auto* g = track->AddComponent<SplineMeshGenerator>();
    g->SetSpline(spline);
    if (l.surface == LevelLayout::Surface::Road)
        Band(g, "Extrude", {18.34f, 172.8f, 0}, {0, -86.21f});
    else
        Band(g, "Extrude", {17.f, 3.f, 0}, {0, kRoadTop - 1.5f});
    auto* r = track->AddComponent<engine::MeshRenderer>();
    r->SetMaterial(parts::Mat(l.surface == LevelLayout::Surface::Road ? "RoadDefault" : "CloudRoad"));
    g->Rebuild();
    // Boxes along the track, not the mesh: what lands on it (debris, the thrown enemy) meets box
    // against box instead of box against the mesh's triangles.
    track->AddComponent<engine::SplineBoxColliders>()->Rebuild();
}

// Kerbs and lawns on both sides of a road, solid so debris lands on them.
void Verges(GameObject* root, SplineComputer* spline) {
    // The bands meet edge to edge. The road is 18.34 wide, so it ends at 9.17; a kerb 1.6 wide
    // centred at 9.97 runs from 9.17 to 10.77, and a lawn 30 wide centred at 25.77 runs from 10.77
    // to 40.77. Changing one width means moving the centres of its neighbours. Kerb tops stand 0.1
    // above the road and lawns 0.05 below it.
    auto* verge = GameObject::Create("Verges", root->transform());
    verge->layer = layers::kGround;
    auto* g = verge->AddComponent<SplineMeshGenerator>();
    g->SetSpline(spline);
    Band(g, "KerbLeft", {1.6f, 1.f, 0}, {-9.97f, kRoadTop + 0.1f - 0.5f});
    Band(g, "KerbRight", {1.6f, 1.f, 0}, {9.97f, kRoadTop + 0.1f - 0.5f});
    Band(g, "LawnLeft", {30.f, 1.f, 0}, {-25.77f, kRoadTop - 0.05f - 0.5f});
    Band(g, "LawnRight", {30.f, 1.f, 0}, {25.77f, kRoadTop - 0.05f - 0.5f});
    verge->AddComponent<engine::MeshRenderer>()->SetMaterial(parts::Mat("Lawn"));
    g->Rebuild();
    // Built after the channels are in place, as with the road, so the boxes are made for the
    // finished set of bands.
    verge->AddComponent<engine::SplineBoxColliders>()->Rebuild();
}

// Spreads random picks from items along the spline and builds them at once. A caller that changes
// a field on the returned placer must call Rebuild again for it to show. The offset is sideways
// only, with height left at 0, and clipTo stops the row before the end of the track.
ObjectPlacer* Placer(const char* name, engine::Transform* parent, SplineComputer* spline,
                     const std::vector<GameObject*>& items, float spacing, float offset, float jitter, int seed,
                     double clipTo = 1.0) {
    auto* g = GameObject::Create(name, parent);
    auto* p = g->AddComponent<ObjectPlacer>();
    for (GameObject* item : items) p->objects.push_back(item);
    p->order = ObjectPlacer::Order::Random;
    p->mode = ObjectPlacer::Mode::Spacing;
    p->spacing = spacing;
    p->offset = {offset, 0};
    // The spread in z is half that in x: a jitter of 3 gives up to 3 either way in x and 1.5 in z.
    p->minRandomOffset = {-jitter, 0, -jitter * 0.5f};
    p->maxRandomOffset = {jitter, 0, jitter * 0.5f};
    p->randomRotation = {0, 8, 0};
    p->minScale = Vector3(0.85f);
    p->maxScale = Vector3(1.2f);
    p->randomSeed = seed;
    p->clipTo = clipTo;
    p->SetSpline(spline);
    p->Rebuild();
    return p;
}

// Picks one of three sets of scenery; a decor name other than "City" or "Harbour" gets the clouds.
// Rows close to the track are clipped at nearEnd, which on a 200 metre track is the point 165
// metres along, while the far rows run its full length. The max keeps the distance at 0 for tracks
// shorter than 35 metres.
void Decor(const LevelLayout& l, GameObject* root, SplineComputer* spline) {
    auto* decor = GameObject::Create("Scenery", root->transform());
    auto* t = decor->transform();
    auto get = [](const std::string& n) { return engine::Templates::Get(n); };
    // Nothing near the track stands in the last stretch, where the fight camera looks in from the side.
    const double nearEnd = spline->DistanceToPercent(std::max(0.0, spline->CalculateLength() - 35.0));
    if (l.decor == "City") {
        std::vector<GameObject*> blocks;
        blocks.reserve(kCityBlockKinds);
        for (int i = 0; i < kCityBlockKinds; ++i) blocks.push_back(get(kCityBlockPrefix + std::to_string(i)));
        // Each row in a level has its own seed, so the left side isn't a copy of the right: a
        // level seed of 1 gives 4, 5, 6 and 7. Blocks keep to 30 to 36 metres from the track line
        // and trees to 13.5 to 16.5, so the trees start beyond the kerb's outer edge at 10.77.
        Placer("CityLeft", t, spline, blocks, 17.f, -33.f, 3.f, l.seed * 3 + 1);
        Placer("CityRight", t, spline, blocks, 17.f, 33.f, 3.f, l.seed * 3 + 2);
        Placer("TreesLeft", t, spline, {get(kTree)}, 12.f, -15.f, 1.5f, l.seed * 3 + 3, nearEnd);
        Placer("TreesRight", t, spline, {get(kTree)}, 12.f, 15.f, 1.5f, l.seed * 3 + 4, nearEnd);
    } else if (l.decor == "Harbour") {
        Placer("IsletsLeft", t, spline, {get(kIslet)}, 38.f, -42.f, 8.f, l.seed * 3 + 1);
        Placer("IsletsRight", t, spline, {get(kIslet)}, 44.f, 46.f, 8.f, l.seed * 3 + 2);
        Placer("RocksLeft", t, spline, {get(kRock)}, 23.f, -24.f, 3.f, l.seed * 3 + 3, nearEnd);
    } else {
        for (float side : {-1.f, 1.f}) {
            ObjectPlacer* puffs = Placer(side < 0 ? "PuffsLeft" : "PuffsRight", t, spline, {get(kCloud)}, 7.f,
                                         side * 10.5f, 0.6f, l.seed * 3 + (side < 0 ? 1 : 2), nearEnd);
            // Placer sets no height, so the puffs are lowered here and built a second time. The
            // sideways part has to be repeated because the whole offset is replaced.
            puffs->offset = {side * 10.5f, -1.2f};
            puffs->Rebuild();
        }
        ObjectPlacer* far = Placer("FarLeft", t, spline, {get(kCloud)}, 30.f, -48.f, 10.f, l.seed * 3 + 3);
        // These replace the 0.85 to 1.2 range set in Placer. The far clouds are much larger and
        // sit well below the track, and the second Rebuild is what applies the new size and
        // height.
        far->minScale = Vector3(3.f);
        far->maxScale = Vector3(5.f);
        far->offset = {-48.f, -14.f};
        far->Rebuild();
        ObjectPlacer* farRight = Placer("FarRight", t, spline, {get(kCloud)}, 34.f, 52.f, 10.f, l.seed * 3 + 4);
        farRight->minScale = Vector3(3.f);
        farRight->maxScale = Vector3(5.f);
        farRight->offset = {52.f, -20.f};
        farRight->Rebuild();
    }
}

// A copy of a template placed on the track at a percentage, `offset` metres to the side.
GameObject* OnTrack(GameObject* original, engine::Transform* parent, const SplineComputer& spline, double at,
                    float offset, float along = 0.f) {
    // The track's directions are flattened to the horizontal before use, so on a slope the copy
    // still stands upright and the sideways offset stays level. Its height is that of the track
    // line at this point, not of the road's surface.
    engine::SplineSample s = spline.Evaluate(at);
    Vector3 right = engine::math::Normalized(Vector3(s.right.x, 0, s.right.z));
    Vector3 forward = engine::math::Normalized(Vector3(s.forward.x, 0, s.forward.z));
    return engine::Instantiate(original, s.position + right * offset + forward * along,
                               engine::math::LookRotation(forward), parent);
}

// Places every row's buildings from one generator, in row order. Each building takes two draws,
// first its template and then its sideways jitter, so adding a building or a draw changes the look
// of those after it, but not of those before.
void Buildings(const LevelLayout& l, GameObject* root, const SplineComputer& spline) {
    auto* parent = GameObject::Create("Buildings", root->transform());
    engine::SeededRandom rng(static_cast<std::uint64_t>(l.seed) * 31u + 7u);
    for (const BuildingRow& row : l.buildingRows) {
        for (int i = 0; i < row.count; ++i) {
            // Spreads the row evenly with both ends included: from 0.2 to 0.8 with a count of 4
            // gives 0.2, 0.4, 0.6 and 0.8. A single building goes to the middle instead, 0.5 here,
            // which also avoids dividing by count - 1 when that is zero.
            double at =
                row.count == 1 ? (row.from + row.to) * 0.5 : row.from + (row.to - row.from) * i / (row.count - 1);
            // Kinds and lanes cycle separately by the same index, so two lanes and three kinds
            // repeat as a pair only after six buildings. Both lists need at least one entry, since
            // the index is taken modulo their size.
            const std::string& kind = row.kinds[static_cast<size_t>(i) % row.kinds.size()];
            auto* k = engine::AssetRegistry::Get().Find<BuildingKind>(kind);
            std::vector<std::string> names = k->TemplateNames();
            const std::string& name = names[static_cast<size_t>(rng.Index(static_cast<int>(names.size())))];
            float lane = row.lanes[static_cast<size_t>(i) % row.lanes.size()] + rng.Range(-row.jitter, row.jitter);
            OnTrack(engine::Templates::Get(name), parent->transform(), spline, at, lane);
        }
    }
}

// Clusters are template copies that carry their own placer, which is pointed at this level's
// spline and rebuilt. Pills and weapons are single copies put down by OnTrack.
void Pickups(const LevelLayout& l, GameObject* root, SplineComputer* spline) {
    auto* parent = GameObject::Create("Pickups", root->transform());
    for (const ClusterSpot& c : l.clusters) {
        // A kind other than "Barrels" or "Gems" takes the mixed cluster.
        const char* name = c.kind == "Barrels" ? kBarrelCluster : c.kind == "Gems" ? kGemCluster : kMixedCluster;
        auto* copy = engine::Instantiate(engine::Templates::Get(name), parent->transform());
        auto* placer = copy->GetComponent<ObjectPlacer>();
        // The copy has no track until SetSpline, so Rebuild comes last, once the range, count and
        // offset are this level's own.
        placer->clipFrom = c.from;
        placer->clipTo = c.to;
        placer->spawnCount = c.count;
        placer->offset = {c.offset, 0};
        placer->SetSpline(spline);
        placer->Rebuild();
    }
    GameObject* pill = engine::Templates::Get(kPill);
    for (const TrackSpot& s : l.pills) OnTrack(pill, parent->transform(), *spline, s.at, s.offset);
    if (l.weapons.empty()) return;
    // Looked up with TryGet because a level can do without it: when the template is absent the
    // level is still built, with a warning. Layouts that list no weapons have returned by now and
    // log nothing.
    GameObject* weapon = engine::Templates::TryGet("WeaponPickup");
    if (!weapon) {
        engine::Debug::LogWarningFormat("Level '{0}': no \"WeaponPickup\" template; its weapon pick-ups are left out",
                                        l.templateName);
        return;
    }
    for (const TrackSpot& s : l.weapons) OnTrack(weapon, parent->transform(), *spline, s.at, s.offset);
}

// A solid ground box. Callers centre a slab one metre thick at kRoadTop - 0.5 so that its top is
// level with the road.
GameObject* Slab(const char* name, engine::Transform* parent, const char* material, const Vector3& center,
                 const Vector3& size) {
    auto* r = parts::Model(name, parent, engine::Mesh::Box(), parts::Mat(material), center, size);
    GameObject* g = r->gameObject();
    g->layer = layers::kGround;
    g->AddComponent<engine::BoxCollider>();
    return g;
}

// Beyond the end of the track, along +z: the arena where the enemy waits, then the zones the
// launched enemy flies through, each with a higher multiplier and buildings in the way.
void EndOfTrack(const LevelLayout& l, GameObject* root, const Vector3& end) {
    auto* arena = GameObject::Create("Arena", root->transform());
    // The arena and the end section are moved to the track's end but not turned, so their local +z
    // is the world's. This is why the track has to finish heading along +z.
    arena->transform()->SetPosition(end);
    Slab("Floor", arena->transform(), "ArenaFloor", {0, kRoadTop - 0.5f, 14}, {60, 1, 30});
    auto* spot = GameObject::Create(kEnemySpot, arena->transform());
    spot->transform()->SetLocalPosition({0, kRoadTop, 8});
    // Turned half round, so the marker looks back down the track at whoever arrives.
    spot->transform()->SetLocalRotation(engine::math::Euler(0, 180, 0));
    for (float x : {-26.f, 26.f})
        for (float z : {2.f, 14.f, 26.f})
            parts::Model("Lamp", arena->transform(), engine::Mesh::Cylinder(0.35f, 7.f, 10), parts::Mat("TrimWhite"),
                         {x, kRoadTop + 3.5f, z});

    auto* section = GameObject::Create("EndSection", root->transform());
    section->transform()->SetPosition(end);
    auto* endSection = section->AddComponent<game::EndSection>();
    const float zoneLength = 16.f, first = 30.f;
    engine::SeededRandom rng(static_cast<std::uint64_t>(l.seed) * 13u + 5u);
    for (size_t k = 0; k < l.zones.size(); ++k) {
        // Zones follow one another without gaps: the first runs from 30 to 46 metres past the
        // track's end with its middle at 38, the second from 46 to 62 with its middle at 54.
        const float z0 = first + zoneLength * static_cast<float>(k), mid = z0 + zoneLength * 0.5f;
        // There are five tints, so a sixth zone starts again with the first one's colour.
        const std::string tint = "Zone" + std::to_string(k % 5);
        Slab("ZoneFloor", section->transform(), tint.c_str(), {0, kRoadTop - 0.5f, mid}, {52, 1, zoneLength});
        auto* zone = GameObject::Create("Zone x" + std::to_string(l.zones[k]), section->transform());
        zone->tag = "ScoreMultiplier";
        zone->layer = layers::kScoreMultiplier;
        // The trigger is 40 high and centred at 20, so it reaches from the track line up to 40
        // metres and catches an enemy flying over the floor as well as one sliding along it. It
        // matches the floor's width and length.
        zone->transform()->SetLocalPosition({0, 20, mid});
        auto* volume = zone->AddComponent<engine::BoxCollider>();
        volume->SetTrigger(true);
        volume->SetSize({52, 40, zoneLength});
        auto* multiplier = zone->AddComponent<game::ScoreMultiplier>();
        multiplier->scoreMultiplierAmount = l.zones[k];
        // Added in the order of the layout's zones, so the list stays nearest first.
        endSection->multipliers.push_back(multiplier);
        // An arch at the zone's entrance, taller for every step up.
        const float h = 12.f + 2.5f * static_cast<float>(k);
        for (float x : {-24.f, 24.f})
            parts::Model("Pillar", section->transform(), engine::Mesh::Box(), parts::Mat(tint), {x, h * 0.5f, z0},
                         {2, h, 2});
        parts::Model("Beam", section->transform(), engine::Mesh::Box(), parts::Mat(tint), {0, h, z0}, {50, 1.6f, 2});
        // Skips only the buildings; the floor, trigger and arch of this zone are already made.
        if (l.arenaKinds.empty()) continue;
        const std::string& kind = l.arenaKinds[k % l.arenaKinds.size()];
        auto* bk = engine::AssetRegistry::Get().Find<BuildingKind>(kind);
        std::vector<std::string> names = bk->TemplateNames();
        for (float x : {-7.f, 7.f}) {
            const std::string& name = names[static_cast<size_t>(rng.Index(static_cast<int>(names.size())))];
            // The position is given in world space, so the end point is added here, unlike the
            // floor and pillars, whose positions are local to the section. One building stands on
            // each side, 5 to 9 metres from the centre line.
            engine::Instantiate(engine::Templates::Get(name), end + Vector3(x + rng.Range(-2.f, 2.f), kRoadTop, mid),
                                engine::Quaternion(1, 0, 0, 0), section->transform());
        }
    }
}

}  // namespace

GameObject* BuildLevel(const LevelLayout& l) {
    auto* root = GameObject::Create(l.templateName);
    // The track first: the game takes the first immediate child tagged "LevelSpline".
    auto* track = GameObject::Create("Track", root->transform());
    track->tag = "LevelSpline";
    track->layer = layers::kGround;
    auto* spline = track->AddComponent<SplineComputer>();
    std::vector<Vector3> points;
    // The layout's height is added to the points themselves, so whatever is placed from the spline
    // rises with it.
    for (const Vector3& p : l.points) points.push_back(p + Vector3(0, l.height, 0));
    spline->SetPoints(points);
    auto* events = track->AddComponent<game::SplineEvents>();
    const double length = spline->CalculateLength();
    // The trigger sits 3 metres before the end, at 197 on a 200 metre track, so it is crossed
    // while there is still track ahead. It fires once, going forward only.
    engine::SplineTrigger& end = spline->AddTrigger(spline->DistanceToPercent(length - 3.0),
                                                    engine::SplineTrigger::Type::Forward, kEndOfLevelTrigger);
    end.workOnce = true;
    end.onCross.Add(events, &game::SplineEvents::ReachedEndOfLevel);
    Surface(l, track, spline);

    auto* blockObject = GameObject::Create("Block", root->transform());
    auto* block = blockObject->AddComponent<game::LevelBlock>();
    block->blockPath = spline;
    // Water has no kerbs or lawns to mark its edges, so the block gets borders of buoys and rocks
    // made from the placers on these templates. A template without a placer is passed over.
    if (l.surface == LevelLayout::Surface::Water)
        for (const char* border : {kBuoysLeft, kBuoysRight, kBorderRocks})
            if (auto* placer = engine::Templates::Get(border)->GetComponent<ObjectPlacer>()) {
                ObjectPlacer* copy = block->CreatePathBorder(placer);
                copy->Rebuild();
            }
    if (l.surface == LevelLayout::Surface::Road) Verges(root, spline);

    Buildings(l, root, *spline);
    Pickups(l, root, spline);
    Decor(l, root, spline);
    EndOfTrack(l, root, spline->EvaluatePosition(1.0));
    return root;
}

// Entries lacking a layout name or a template name are skipped. The function keeps its own copy of
// the layout's name and looks the asset up when it runs, so the layouts needn't be loaded yet when
// this is called.
void RegisterLevelTemplates() {
    for (const nlohmann::json& entry : parts::DeclaredEntries("levels", "LevelLayout")) {
        const std::string layout = parts::TextMember(entry, "name"), name = parts::TextMember(entry, "template");
        if (layout.empty() || name.empty()) continue;
        engine::Templates::Register(
            name, [layout] { return BuildLevel(*engine::AssetRegistry::Get().Find<LevelLayout>(layout)); });
    }
}

}  // namespace content
