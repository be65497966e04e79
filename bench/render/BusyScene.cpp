/*
 * Fills the scene with a fixed mix of rendering work: sky, water, buildings, pickups, a monster,
 * instanced debris, particles and an overlay. The constructor does it all, scaled by
 * BusySceneSize, and Parts owns the meshes, materials and matrices used afterwards. The debris and
 * the overlay are not scene objects but callbacks registered with the renderer, so the destructor
 * unregisters them by the tokens kept in Parts. Look only moves the camera.
 */
#include "BusyScene.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/InstanceBatch.h"
#include "platform/render/Mesh.h"
#include "platform/render/OverlayDrawList.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace bench {
using namespace engine;

namespace {
const Color kPalette[] = {
    {0.98f, 0.55f, 0.35f}, {0.99f, 0.82f, 0.38f}, {0.45f, 0.75f, 0.98f}, {0.98f, 0.5f, 0.62f},
    {0.62f, 0.88f, 0.55f}, {0.72f, 0.6f, 0.95f},  {0.97f, 0.95f, 0.9f},  {0.4f, 0.85f, 0.82f},
};
constexpr int kPaletteSize = sizeof(kPalette) / sizeof(kPalette[0]);

// Returns a new material on each call, so a property set on one leaves the others unchanged.
std::shared_ptr<Material> MakeMaterial(const Color& c, const char* shader = "Standard") {
    auto m = std::make_shared<Material>();
    m->shader = shader;
    m->SetColorMain(c);
    return m;
}

// A null parent makes a top-level object. The renderer is returned so that callers can switch on
// castShadows.
MeshRenderer* Part(const char* name, Transform* parent, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m,
                   const Vector3& pos, const Vector3& scale = Vector3(1), const Vector3& euler = Vector3(0)) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetLocalPosition(pos);
    g->transform()->SetLocalScale(scale);
    g->transform()->SetLocalEulerAngles(euler);
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetMaterial(std::move(m));
    return r;
}
}  // namespace

struct BusyScene::Parts {
    std::shared_ptr<Mesh> box = Mesh::Box(), sphere = Mesh::Sphere(0.5f, 20, 14), cylinder = Mesh::Cylinder(),
                          cone = Mesh::Cone(), capsule = Mesh::Capsule(0.5f, 2.f, 20), gem = Mesh::Sphere(0.5f, 4, 2);
    std::vector<std::shared_ptr<Material>> palette, debrisMaterials;
    // debris[k] holds the matrices drawn with debrisMaterials[k].
    std::vector<std::vector<Matrix4>> debris;
    int debrisSource = 0, overlayToken = 0;
    Camera* camera = nullptr;
};

void BusyScene::Look(const Vector3& from, const Vector3& at) {
    parts_->camera->transform()->SetPosition(from);
    parts_->camera->transform()->SetRotation(math::LookRotation(at - from));
}

BusyScene::BusyScene(const BusySceneSize& size) : parts_(std::make_unique<Parts>()) {
    Parts& p = *parts_;
    // A fixed seed repeats the same scene, but positions depend on the order of the draws: one
    // more draw here shifts everything random after it.
    Random::InitState(7);
    for (const Color& c : kPalette) p.palette.push_back(MakeMaterial(c));

    RenderSettings::skybox = MakeMaterial(Color::White(), "Sky");
    RenderSettings::skybox->SetColor("_SkyTint", {0.3f, 0.62f, 1.f});
    RenderSettings::skybox->SetColor("_GroundColor", {0.86f, 0.94f, 1.f});
    RenderSettings::fogColor = {0.84f, 0.92f, 1.f};

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({48, -62, 0});
    sun->AddComponent<Light>();

    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform()->SetPosition({0, 13, -4});
    // Equals Look({0, 13, -4}, {0, 3, 26}), which cannot be used until p.camera is set.
    cam->transform()->SetRotation(math::LookRotation(Vector3(0, 3, 26) - Vector3(0, 13, -4)));
    p.camera = cam->AddComponent<Camera>();
    p.camera->farClipPlane = 400;

    Part("Ground", nullptr, Mesh::Plane({600, 600}), MakeMaterial({0.5f, 0.82f, 0.4f}), {0, 0, 200});
    Part("Road", nullptr, p.box, MakeMaterial({0.56f, 0.58f, 0.68f}), {0, 0.05f, 200}, {10, 0.1f, 420});
    auto water = MakeMaterial({0.35f, 0.78f, 0.95f, 0.85f}, "Water");
    water->SetColor("_DeepColor", {0.05f, 0.38f, 0.7f});
    Part("Water", nullptr, Mesh::Plane({160, 400}, 40), water, {-110, 0.45f, 200});

    // Buildings: stacked boxes in the palette along both sides of the road.
    for (int i = 0; i < size.buildings; ++i) {
        float side = (i % 2) ? 1.f : -1.f;
        // Integer division puts both buildings of a pair at the same z. With 40 buildings, 20
        // pairs stand 20 m apart from z = 12. The max covers a single building, where
        // size.buildings / 2 is 0.
        float z = 12.f + (i / 2) * (400.f / std::max(1, size.buildings / 2));
        float x = side * Random::Range(9.f, 28.f);
        // Declarators run in order, so w, d and h take their draws in that order on any compiler.
        float w = Random::Range(3.f, 6.f), d = Random::Range(3.f, 6.f), h = Random::Range(4.f, 14.f);
        GameObject* b = GameObject::Create("Building");
        b->transform()->SetPosition({x, 0, z});
        auto& body = p.palette[static_cast<size_t>(Random::Range(0, kPaletteSize))];
        Part("Body", b->transform(), p.box, body, {0, h * 0.5f, 0}, {w, h, d})->castShadows = true;
        // The roof rests on the body: for h = 10 it is centered at 10.3, 0.6 thick, and spans 10
        // to 10.6.
        Part("Roof", b->transform(), p.box, p.palette[6], {0, h + 0.3f, 0}, {w * 1.08f, 0.6f, d * 1.08f});
        // Slightly wider than the body, so its faces stand clear of the walls instead of
        // coinciding and flickering.
        Part("Band", b->transform(), p.box, p.palette[(i + 2) % kPaletteSize], {0, h * 0.55f, 0},
             {w * 1.02f, 0.5f, d * 1.02f});
    }

    // Pickups along the road: green barrels and blue gems.
    auto barrel = MakeMaterial({0.35f, 0.95f, 0.3f});
    barrel->SetColor("_EmissionColor", {0.05f, 0.2f, 0.02f});
    auto gem = MakeMaterial({0.3f, 0.55f, 1.f});
    gem->SetFloat("_Glossiness", 0.8f);
    for (int i = 0; i < 40; ++i) {
        float z = 30.f + i * 9.f, x = Random::Range(-3.5f, 3.5f);
        // Every third pickup is a barrel, starting with the first: 14 barrels and 26 gems, from z
        // = 30 to 381.
        if (i % 3)
            Part("Gem", nullptr, p.gem, gem, {x, 1.f, z}, Vector3(1.1f), {0, i * 20.f, 0})->castShadows = true;
        else
            Part("Barrel", nullptr, p.cylinder, barrel, {x, 0.8f, z}, {1.1f, 1.4f, 1.1f})->castShadows = true;
    }

    // The monster, its first form breaking apart.
    GameObject* monster = GameObject::Create("Monster");
    monster->transform()->SetPosition({0, 0, 14});
    auto skin = MakeMaterial({0.58f, 0.35f, 0.95f}, "Dissolve");
    skin->SetFloat("Push", 0.35f);
    skin->SetVector("NoiseTiling", {1.6f, 1.6f, 0, 0});
    auto belly = MakeMaterial({1.f, 0.82f, 0.45f});
    Part("Body", monster->transform(), p.capsule, skin, {0, 2.6f, 0}, {2.2f, 1.6f, 2.f})->castShadows = true;
    Part("Belly", monster->transform(), p.sphere, belly, {0, 2.4f, -0.7f}, {1.6f, 2.f, 0.9f});
    Part("Head", monster->transform(), p.sphere, skin, {0, 5.4f, 0.2f}, Vector3(2.f));
    // s mirrors the limbs: it flips the x offset and, for horns and arms, the tilt.
    for (float s : {-1.f, 1.f}) {
        Part("Horn", monster->transform(), p.cone, p.palette[6], {s * 0.6f, 6.5f, 0.2f}, {0.4f, 0.9f, 0.4f},
             {0, 0, -s * 20});
        Part("Leg", monster->transform(), p.capsule, skin, {s * 0.8f, 0.8f, 0}, {0.9f, 0.8f, 0.9f});
        Part("Arm", monster->transform(), p.capsule, skin, {s * 1.5f, 3.3f, -0.2f}, {0.6f, 0.7f, 0.6f}, {0, 0, s * 35});
    }

    // Frozen debris from smashed buildings, drawn through instance batches.
    p.debris.resize(4);
    for (int k = 0; k < 4; ++k) p.debrisMaterials.push_back(p.palette[static_cast<size_t>(k * 2)]);
    for (int i = 0; i < size.debris; ++i) {
        // Named draws, so every compiler builds the same scene.
        const float x = Random::Range(-14.f, 14.f);
        const float y = Random::Range(0.2f, 1.f);
        const float z = Random::Range(20.f, 160.f);
        const float s = Random::Range(0.4f, 1.1f);
        const float pitch = Random::Range(0.f, 360.f);
        const float yaw = Random::Range(0.f, 360.f);
        // Read from the right: scale, rotate, then move. Another order would swing pieces around
        // the origin or scale their positions.
        Matrix4 m = glm::translate(Matrix4(1), Vector3(x, y, z)) * glm::mat4_cast(math::Euler(pitch, yaw, 0)) *
                    glm::scale(Matrix4(1), Vector3(s));
        p.debris[static_cast<size_t>(i % 4)].push_back(m);
    }
    Parts* raw = parts_.get();
    // Batches hold raw pointers into Parts, which must outlive this source. Pointers and counts
    // are fetched afresh on each call.
    p.debrisSource = InstancedGeometry::AddSource([raw](std::vector<InstanceBatch>& out) {
        for (size_t k = 0; k < raw->debris.size(); ++k)
            out.push_back({raw->box.get(), raw->debrisMaterials[k].get(), raw->debris[k].data(), raw->debris[k].size(),
                           0, false});
    });

    // Smash effects: dust and sparks.
    for (int i = 0; i < size.particleSystems; ++i) {
        GameObject* fx = GameObject::Create("Smash FX");
        fx->transform()->SetPosition({(i % 2 ? 6.f : -6.f), 2.f, 24.f + i * 6.f});
        auto* ps = fx->AddComponent<ParticleSystem>();
        ps->loop = true;
        ps->burstCount = 60;
        ps->startSpeed = 4;
        ps->startLifetime = 1.5f;
        ps->gravityModifier = 0.4f;
        // Odd systems are sparks and even ones dust; both fade to zero alpha.
        ps->startColor = i % 2 ? Color(1.f, 0.85f, 0.4f, 1.f) : Color(0.95f, 0.92f, 0.85f, 0.9f);
        ps->endColor = i % 2 ? Color(1.f, 0.4f, 0.1f, 0.f) : Color(0.9f, 0.88f, 0.8f, 0.f);
        ps->material = MakeMaterial(Color::White(), "Particle");
        if (i % 2) ps->material->SetFloat("_Additive", 1);
        // Starts 0.4 s into a 1.5 s lifetime, so particles are already in the air.
        ps->Simulate(0.4f);
    }

    // A HUD-like overlay: a panel and a progress bar.
    p.overlayToken = Overlay::AddBuilder(0, [](OverlayDrawList& l) {
        auto quad = [&](float x0, float y0, float x1, float y1, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                        std::uint8_t a) {
            // Taken before the vertices are added, since the list may already hold some: with 4
            // present, the indices become 4, 5, 6, 4, 6, 7.
            auto base = static_cast<std::uint32_t>(l.vertices.size());
            l.vertices.push_back({x0, y0, 0, 1, r, g, b, a});
            l.vertices.push_back({x1, y0, 1, 1, r, g, b, a});
            l.vertices.push_back({x1, y1, 1, 0, r, g, b, a});
            l.vertices.push_back({x0, y1, 0, 0, r, g, b, a});
            for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) l.indices.push_back(base + k);
        };
        OverlayBatch batch;
        // Both quads share this batch: the count below comes to 12, two triangles of three indices
        // for each.
        batch.firstIndex = static_cast<std::uint32_t>(l.indices.size());
        float w = static_cast<float>(Camera::screenWidth), h = static_cast<float>(Camera::screenHeight);
        quad(w * 0.15f, h - 70, w * 0.85f, h - 40, 40, 40, 70, 160);
        // The bar is inset 4 pixels: at a width of 1000 it covers 154 to 600 inside a panel from
        // 150 to 850.
        quad(w * 0.15f + 4, h - 66, w * 0.6f, h - 44, 255, 200, 60, 255);
        batch.indexCount = static_cast<std::uint32_t>(l.indices.size()) - batch.firstIndex;
        l.batches.push_back(batch);
    });
}

BusyScene::~BusyScene() {
    // Members are destroyed after this body, so the source is gone before the Parts it points to
    // is freed.
    InstancedGeometry::RemoveSource(parts_->debrisSource);
    Overlay::RemoveBuilder(parts_->overlayToken);
}

}  // namespace bench
