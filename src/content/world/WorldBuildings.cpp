/*
 * Turns a building kind into a game object that can be smashed. A layout step computes boxes for
 * body, roof and trim once, and the builder uses the same boxes twice: baked into a few intact
 * meshes, and as separate pieces under a rigid root, so both versions line up. The swap behaviour
 * on the root receives both, along with sound, scatter speeds and burst. Registration only stores
 * a factory per colour, which looks the kind up when it runs.
 */
#include "content/world/WorldBuildings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "content/Layers.h"
#include "content/world/WorldMeshes.h"
#include "content/world/WorldParts.h"
#include "content/world/WorldPickups.h"
#include "game/world/ApplyBrickTheme.h"
#include "game/world/SpawnParticlesOnImpact.h"
#include "game/world/SwapToVoxelOnEnter.h"
#include "platform/audio/AudioSynth.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/destruction/Rigid.h"
#include "platform/destruction/RigidRoot.h"
#include "platform/physics/BoxCollider.h"

namespace content {

using engine::Bounds;
using engine::GameObject;
using engine::Vector3;

namespace {

// A smashed building's pieces fly off to the sides and on ahead with the monster (it runs at
// about 14 m/s), rather than hanging between the monster and the camera.
constexpr float kScatterSideSpeed = 6.f;
constexpr float kScatterForwardSpeed = 9.f;

// Boxes are stored as centre and half size, grouped by the material they will get.
struct Cells {
    std::vector<Bounds> body, roof, trim;
};

// The body as a grid of boxes, then the roof (and trim) on top, in the building's own space
// (origin at the centre of its footprint, on the ground).
Cells Layout(const BuildingKind& k) {
    Cells c;
    // Size of one body box: a 6 x 9 x 6 building cut 2 x 3 x 2 gives 3 x 3 x 3, and the first box
    // is centred at (-1.5, 1.5, -1.5). The counts must be 1 or more, which the asset loader
    // enforces.
    const Vector3 cell =
        k.size / Vector3(static_cast<float>(k.piecesX), static_cast<float>(k.piecesY), static_cast<float>(k.piecesZ));
    const Vector3 corner(-k.size.x * 0.5f, 0.f, -k.size.z * 0.5f);
    for (int x = 0; x < k.piecesX; ++x)
        for (int y = 0; y < k.piecesY; ++y)
            for (int z = 0; z < k.piecesZ; ++z)
                c.body.push_back({corner + cell * Vector3(x + 0.5f, y + 0.5f, z + 0.5f), cell * 0.5f});
    // The roof is at least 0.3 thick, even when the kind asks for zero or less, so its boxes never
    // become flat or inverted.
    const float top = k.size.y, rh = std::max(0.3f, k.roofHeight);
    switch (k.roof) {
        case BuildingKind::Roof::Flat: {
            // A slab a little wider than the walls, cut like the body.
            Vector3 slab(cell.x + 0.15f * 2.f / static_cast<float>(k.piecesX), rh,
                         cell.z + 0.3f / static_cast<float>(k.piecesZ));
            // Slabs are spaced by the cell but are slightly larger, so neighbours overlap and the
            // outer edges overhang. With two pieces across, each slab is 0.15 wider than its cell
            // and the roof sticks out 0.075 on each side.
            for (int x = 0; x < k.piecesX; ++x)
                for (int z = 0; z < k.piecesZ; ++z)
                    c.roof.push_back(
                        {Vector3(corner.x + cell.x * (x + 0.5f), top + rh * 0.5f, corner.z + cell.z * (z + 0.5f)),
                         slab * 0.5f});
            break;
        }
        case BuildingKind::Roof::Pitched: {
            // Steps narrowing toward the ridge, each cut along the depth.
            const int steps = 3;
            for (int s = 0; s < steps; ++s) {
                // A body 6 wide gives steps of 6.6, 4.4 and 2.2. The cast keeps s / steps from
                // being an integer division, which would make every step full width.
                float width = (k.size.x + 0.6f) * (1.f - static_cast<float>(s) / steps);
                float h = rh / steps;
                for (int z = 0; z < k.piecesZ; ++z)
                    c.roof.push_back({Vector3(0, top + h * (s + 0.5f), corner.z + cell.z * (z + 0.5f)),
                                      Vector3(width * 0.5f, h * 0.5f, cell.z * 0.5f + 0.15f)});
            }
            break;
        }
        case BuildingKind::Roof::Spire: {
            float w = std::min(k.size.x, k.size.z) * 0.7f, y = top;
            for (int s = 0; s < 4; ++s) {
                // Three tiers of 22% and a last one of 34% add up to the full roof height. Change
                // one share and the others must follow. A narrower side of 10 gives widths 7, 4.2,
                // 2.52 and about 1.51.
                float h = rh * (s < 3 ? 0.22f : 0.34f);
                c.roof.push_back({Vector3(0, y + h * 0.5f, 0), Vector3(w * 0.5f, h * 0.5f, w * 0.5f)});
                y += h;
                w *= 0.6f;
            }
            break;
        }
        case BuildingKind::Roof::Dome: {
            // Three equal tiers, each 70% as wide as the one below: a narrower side of 10 gives 9,
            // 6.3 and 4.41.
            float w = std::min(k.size.x, k.size.z) * 0.9f, y = top;
            for (int s = 0; s < 3; ++s) {
                float h = rh / 3.f;
                c.roof.push_back({Vector3(0, y + h * 0.5f, 0), Vector3(w * 0.5f, h * 0.5f, w * 0.5f)});
                y += h;
                w *= 0.7f;
            }
            break;
        }
    }
    if (!k.trimMaterial.empty()) {
        // A band under the roof; landmarks also get a face (clock, sign) on each side.
        c.trim.push_back({Vector3(0, top - 0.2f, 0), Vector3(k.size.x * 0.5f + 0.2f, 0.2f, k.size.z * 0.5f + 0.2f)});
        if (k.landmark) {
            // The face's centre sits 15% of the height below the wall top, capped at 2.5: a height
            // of 10 gives 1.5, while 20 would give 3 and is held to 2.5.
            float y = top - std::min(2.5f, k.size.y * 0.15f);
            float f = std::min(k.size.x, k.size.z) * 0.3f;
            // The face reaches 0.02 into the wall and 0.22 out of it, just past the band's 0.2, so
            // the band does not cover it.
            c.trim.push_back({Vector3(0, y, k.size.z * 0.5f + 0.1f), Vector3(f, f, 0.12f)});
            c.trim.push_back({Vector3(0, y, -k.size.z * 0.5f - 0.1f), Vector3(f, f, 0.12f)});
            c.trim.push_back({Vector3(k.size.x * 0.5f + 0.1f, y, 0), Vector3(0.12f, f, f)});
            c.trim.push_back({Vector3(-k.size.x * 0.5f - 0.1f, y, 0), Vector3(0.12f, f, f)});
        }
    }
    return c;
}

void AddBase(const BuildingKind& k, GameObject* root) {
    if (k.base == BuildingKind::Base::None) return;
    const bool island = k.base == BuildingKind::Base::Island;
    // The base extends 1.5 beyond the walls on each side.
    Vector3 size(k.size.x + 3.f, island ? 1.6f : 2.2f, k.size.z + 3.f);
    auto* base = GameObject::Create(island ? "Island" : "CloudBase", root->transform());
    base->layer = layers::kGround;
    if (island) {
        parts::Model("Sand", base->transform(), engine::Mesh::Box(), parts::Mat("IslandSand"),
                     {0, -size.y * 0.5f + 0.05f, 0}, size);
        // The grass is inset 0.8 from each edge and tops out at 0.07 against the sand's 0.05, so
        // the two surfaces do not flicker in one plane.
        parts::Model("Grass", base->transform(), engine::Mesh::Box(), parts::Mat("IslandGrass"), {0, 0.02f, 0},
                     {size.x - 1.6f, 0.1f, size.z - 1.6f});
    } else {
        auto* r =
            parts::Model("Cloud", base->transform(), meshes::Cloud(static_cast<unsigned>(k.size.x * 31 + k.size.z)),
                         parts::Mat("Cloud"), {0, -1.4f, 0}, {size.x * 0.32f, 1.3f, size.z * 0.42f});
        r->castShadows = false;
    }
    auto* floor = base->AddComponent<engine::BoxCollider>();
    floor->SetSize(size);
    // Puts the collider's top exactly at y = 0, where the building stands, whatever the base's
    // thickness.
    floor->SetCenter({0, -size.y * 0.5f, 0});
}

// Null means a silent smash. A kind with no sound gets it quietly; a name that is not found also
// logs a warning, and the building is still built.
std::shared_ptr<engine::AudioClip> SmashClip(const BuildingKind& k) {
    if (k.smashSound.empty()) return nullptr;
    auto* recipe = engine::AssetRegistry::Get().TryFind<engine::SoundRecipeAsset>(k.smashSound);
    if (!recipe) {
        engine::Debug::LogWarningFormat("Building kind '{0}': no sound named '{1}'; it breaks silently", k.name,
                                        k.smashSound);
        return nullptr;
    }
    return recipe->clip;
}

}  // namespace

GameObject* BuildBuilding(const BuildingKind& k, int variant) {
    // The variant wraps around each list separately: with three body and two roof materials,
    // variant 2 takes body 2 and roof 0. Both lists must have entries, or the remainder divides by
    // zero; the loader rejects empty ones.
    const size_t v = static_cast<size_t>(variant);
    auto body = parts::Mat(k.bodyMaterials[v % k.bodyMaterials.size()]);
    auto roof = parts::Mat(k.roofMaterials[v % k.roofMaterials.size()]);
    auto trim = k.trimMaterial.empty() ? nullptr : parts::Mat(k.trimMaterial);
    const Cells cells = Layout(k);

    auto* root = GameObject::Create("Building");
    root->layer = layers::kBuilding;
    // The highest box top, roof included, so the trigger covers the whole building and not just
    // the walls.
    float height = 0;
    for (const auto* list : {&cells.body, &cells.roof, &cells.trim})
        for (const Bounds& b : *list) height = std::max(height, b.max().y);
    auto* volume = root->AddComponent<engine::BoxCollider>();
    volume->SetTrigger(true);
    // The trigger is 0.3 wider than the walls on each side, and its centre at half height puts its
    // bottom on the ground.
    volume->SetSize({k.size.x + 0.6f, height, k.size.z + 0.6f});
    volume->SetCenter({0, height * 0.5f, 0});
    AddBase(k, root);

    auto* brick = root->AddComponent<game::ApplyBrickTheme>();
    auto* intact = GameObject::Create("Mesh", root->transform());
    auto* bodyMesh = parts::Model("Body", intact->transform(), meshes::BakeBoxes(cells.body), body);
    bodyMesh->castShadows = true;
    // Body renderers go to the first theme colour and roof renderers to the second, here and again
    // for the pieces below, so a theme can reach both versions. The intact trim is in neither
    // list.
    brick->color1Renderers.push_back(bodyMesh);
    brick->color2Renderers.push_back(parts::Model("Roof", intact->transform(), meshes::BakeBoxes(cells.roof), roof));
    if (trim && !cells.trim.empty()) parts::Model("Trim", intact->transform(), meshes::BakeBoxes(cells.trim), trim);

    auto* voxels = GameObject::Create("Voxels", root->transform());
    auto* rigidRoot = voxels->AddComponent<engine::RigidRoot>();
    rigidRoot->debrisLayer = layers::kDebris;
    // A wide spread of speeds and spin, so stacked pieces part instead of falling as a column.
    rigidRoot->burstSpeed = 5.5f;
    rigidRoot->burstUpSpeed = 2.5f;
    rigidRoot->burstVariation = 0.85f;
    rigidRoot->burstSpin = 4.f;
    // Offset by one, so variant 0 seeds with 1. The seed depends only on the variant.
    rigidRoot->seed = static_cast<std::uint32_t>(variant + 1);
    auto cube = engine::Rigid::FragmentMesh();
    engine::GameObject* dust = engine::Templates::Get(kDustPuff);
    // Shared by the three addPieces calls, so the dust spacing runs on from body to roof to trim
    // instead of restarting.
    int index = 0;
    auto addPieces = [&](const std::vector<Bounds>& list, const std::shared_ptr<engine::Material>& material,
                         bool roofPieces) {
        for (const Bounds& b : list) {
            auto* r = parts::Model("Piece", voxels->transform(), cube, material, b.center, b.size());
            GameObject* piece = r->gameObject();
            piece->layer = layers::kDebris;
            piece->AddComponent<engine::BoxCollider>();
            // The flag is tested before the material because a roof may share the body's material
            // and must still take the second colour.
            if (roofPieces)
                brick->color2Renderers.push_back(r);
            else if (material == body)
                brick->color1Renderers.push_back(r);
            // With dustEvery 5, pieces 0, 5, 10 and so on raise dust. Zero or less turns it off,
            // and the first test keeps the remainder from dividing by zero.
            if (k.dustEvery > 0 && index++ % k.dustEvery == 0) {
                auto* puff = piece->AddComponent<game::SpawnParticlesOnImpact>();
                // A bit mask, not a layer number: just the ground layer's bit is set.
                puff->spawnLayer = 1u << layers::kGround;
                puff->spawnParticle = dust;
            }
        }
    };
    addPieces(cells.body, body, false);
    addPieces(cells.roof, roof, true);
    if (trim) addPieces(cells.trim, trim, false);

    auto* swap = root->AddComponent<game::SwapToVoxelOnEnter>();
    swap->meshVersion = intact;
    swap->voxelVersion = voxels;
    swap->destructionRoot = rigidRoot;
    swap->sfxOnSmash = SmashClip(k);
    swap->activateAllOnEnter = true;
    swap->scatterSideSpeed = kScatterSideSpeed;
    swap->scatterForwardSpeed = kScatterForwardSpeed;
    swap->playParticleFX = true;
    swap->particleToPlay = engine::Templates::Get(kSmashBurst);
    return root;
}

void RegisterBuildingTemplates() {
    // Reads the declarations rather than loaded assets, because templates are registered before
    // the assets load.
    for (const nlohmann::json& entry : parts::DeclaredEntries("world", "BuildingKind")) {
        const std::string kind = parts::TextMember(entry, "name");
        const auto bodies = entry.value("bodyMaterials", nlohmann::json::array());
        if (kind.empty() || !bodies.is_array()) continue;
        // An entry without body materials still registers index 0. Three materials give
        // "Building/<kind>/0" to "/2", the same names BuildingKind::TemplateNames returns; keep
        // the two in step.
        for (size_t i = 0; i < std::max<size_t>(1, bodies.size()); ++i) {
            std::string name = "Building/" + kind + "/" + std::to_string(i);
            // Captures the name and index by value, since both are gone by the time the factory
            // runs.
            engine::Templates::Register(name, [kind, i] {
                auto* k = engine::AssetRegistry::Get().Find<BuildingKind>(kind);
                return BuildBuilding(*k, static_cast<int>(i));
            });
        }
    }
}

}  // namespace content
