/*
 * Builds pick-ups, their clusters and two world effects as template objects, and registers a
 * builder for each under its template name. A pick-up is put together in layers: Pickup makes the
 * root and its trigger, the specific builder adds the model, motion and particles, and
 * MakeCollectible attaches the collecting behaviour with its burst. Cluster builders fetch their
 * pick-ups by name from the template registry, so those names must be registered by the time a
 * cluster is built.
 */
#include "content/world/WorldPickups.h"

#include "content/Layers.h"
#include "content/world/WorldMeshes.h"
#include "content/world/WorldParts.h"
#include "game/world/BarrelCluster.h"
#include "game/world/Collectible.h"
#include "game/world/ParticleScaler.h"
#include "game/world/ReturnToPoolAfter.h"
#include "game/world/Spinner.h"
#include "platform/core/Templates.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/spline/ObjectPlacer.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;

namespace {

// Sets up a one-shot emitter that stays silent until something plays it. Callers adjust the
// returned system afterwards: DustPuff turns playOnAwake back on and SmashBurst widens the radius.
// With a null material the component keeps the one it has.
ParticleSystem* Burst(GameObject* g, const Color& from, const Color& to, int count, float size, float speed, float life,
                      float gravity = 0.f, const char* material = nullptr) {
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = false;
    ps->duration = 0.1f;
    ps->burstCount = count;
    ps->startSize = size;
    ps->startSizeRandom = 0.4f;
    ps->startSpeed = speed;
    ps->startLifetime = life;
    ps->startColor = from;
    ps->endColor = to;
    ps->gravityModifier = gravity;
    ps->shape = ParticleSystem::Shape::Sphere;
    ps->shapeRadius = 0.4f;
    if (material) ps->material = parts::Mat(material);
    return ps;
}

// The effect a collectible plays when it goes: a child, hidden until used, that scales with
// the pick-up.
ParticleSystem* PickupEffect(GameObject* root, const Color& c) {
    auto* fx = GameObject::Create("PickupFX", root->transform());
    // The end colour repeats the start colour with alpha 0, so the particles fade out without
    // changing hue.
    auto* ps = Burst(fx, c, Color(c.r, c.g, c.b, 0), 24, 0.5f, 6.f, 0.6f, 0.5f, "ParticleGlow");
    // Capture has to follow Burst, which sets the sizes and speeds of the system on this object.
    fx->AddComponent<game::ParticleScaler>()->Capture();
    return ps;
}

// Makes the root of a pick-up, tagged with the name it is given. The trigger's centre is raised by
// its radius, so the sphere rests on the root's origin: a radius of 1.1 reaches from y 0 to 2.2.
GameObject* Pickup(const char* name, int layer, float radius) {
    auto* root = GameObject::Create(name);
    root->layer = layer;
    root->tag = name;
    auto* trigger = root->AddComponent<engine::SphereCollider>();
    trigger->SetTrigger(true);
    trigger->SetRadius(radius);
    trigger->SetCenter({0, radius, 0});
    return root;
}

game::Collectible* MakeCollectible(GameObject* root, const Color& effect) {
    auto* c = root->AddComponent<game::Collectible>();
    c->PickupEffect = PickupEffect(root, effect);
    c->CollideWithTags = {"Player"};
    return c;
}

// A toxic barrel painted in a design's colours (the capture tools swap designs on the clusters).
GameObject* ToxicBarrel(const char* name, const Color& body, const Color& hoops, const Color& lid, float scale) {
    // The root is created as a plain barrel and only renamed afterwards, so every design keeps the
    // same tag and layer and code that tests those treats them alike.
    GameObject* root = Pickup(kToxicBarrel, layers::kToxicBarrel, 1.1f);
    root->name = name;
    // The design's colours go into the mesh, which lets all designs use the one ToxicBarrel
    // material.
    auto mesh = meshes::Barrel(body, hoops, lid);
    auto* model =
        parts::Model("Model", root->transform(), mesh, parts::Mat("ToxicBarrel"), {0, 1.2f, 0}, Vector3(scale));
    model->castShadows = true;
    // The spinner sits on the model, not the root, so the trigger and the fumes do not turn with
    // it. At 40 degrees per second a turn takes 9 seconds.
    auto* spin = model->gameObject()->AddComponent<game::Spinner>();
    spin->degreesPerSecond = {0, 40, 0};
    // A green shimmer rising from the open lid.
    auto* fumes = GameObject::Create("Fumes", root->transform());
    fumes->transform()->SetLocalPosition({0, 2.5f, 0});
    auto* ps = fumes->AddComponent<ParticleSystem>();
    ps->loop = true;
    // Six particles a second living 0.9 seconds keep about 5 alive at once, well under the cap of
    // 12.
    ps->rateOverTime = 6.f;
    ps->burstCount = 0;
    ps->startLifetime = 0.9f;
    ps->startSpeed = 1.2f;
    ps->startSize = 0.45f;
    ps->startColor = {0.55f, 1.f, 0.3f, 0.8f};
    ps->endColor = {0.55f, 1.f, 0.3f, 0.f};
    ps->shape = ParticleSystem::Shape::Cone;
    ps->coneAngle = 15.f;
    ps->shapeRadius = 0.3f;
    ps->maxParticles = 12;
    ps->material = parts::Mat("ParticleGlow");
    MakeCollectible(root, {0.5f, 1.f, 0.3f, 1});
    return root;
}

GameObject* Gem() {
    GameObject* root = Pickup(kGem, layers::kGem, 1.0f);
    auto* model =
        parts::Model("Model", root->transform(), meshes::Gem(8), parts::Mat("Gem"), {0, 1.5f, 0}, Vector3(2.0f));
    model->castShadows = true;
    // Spin and bob move only the model; the trigger on the root stays where it is.
    auto* spin = model->gameObject()->AddComponent<game::Spinner>();
    spin->degreesPerSecond = {0, 120, 0};
    spin->bobHeight = 0.25f;
    spin->bobSpeed = 3.f;
    // Sparkles: a few quick white glints around the stone.
    auto* sparkle = GameObject::Create("Sparkle", root->transform());
    sparkle->transform()->SetLocalPosition({0, 1.5f, 0});
    auto* ps = sparkle->AddComponent<ParticleSystem>();
    ps->loop = true;
    ps->rateOverTime = 5.f;
    ps->burstCount = 0;
    ps->startLifetime = 0.45f;
    ps->startSpeed = 0.3f;
    ps->startSize = 0.35f;
    ps->startSizeRandom = 0.5f;
    ps->startColor = {1, 1, 1, 1};
    ps->endColor = {0.6f, 0.95f, 1.f, 0};
    ps->shape = ParticleSystem::Shape::Sphere;
    ps->shapeRadius = 0.8f;
    ps->maxParticles = 8;
    ps->material = parts::Mat("ParticleGlow");
    MakeCollectible(root, {0.4f, 0.95f, 1.f, 1});
    return root;
}

GameObject* Pill() {
    GameObject* root = Pickup(kPill, layers::kPill, 1.0f);
    auto mesh = meshes::Pill({0.95f, 0.2f, 0.3f}, {1.f, 1.f, 1.f});
    // The holder spins and bobs while the model inside keeps a fixed lean of 28 degrees. Putting
    // the spinner on the model itself would mix the spin with the lean.
    auto* holder = GameObject::Create("Tilt", root->transform());
    holder->transform()->SetLocalPosition({0, 1.4f, 0});
    auto* spin = holder->AddComponent<game::Spinner>();
    spin->degreesPerSecond = {0, 70, 0};
    spin->bobHeight = 0.2f;
    auto* model = parts::Model("Model", holder->transform(), mesh, parts::Mat("Pill"), Vector3(0), Vector3(2.0f));
    model->transform()->SetLocalRotation(engine::math::Euler(0, 0, 28));
    model->castShadows = true;
    MakeCollectible(root, {1.f, 0.3f, 0.35f, 1});
    return root;
}

GameObject* Cluster(const char* name, std::initializer_list<const char*> items, engine::ObjectPlacer::Order order) {
    auto* root = GameObject::Create(name);
    auto* placer = root->AddComponent<engine::ObjectPlacer>();
    // Templates are looked up by name while the cluster is being built, and their order in the
    // list is the order the placer receives.
    for (const char* item : items) placer->objects.push_back(engine::Templates::Get(item));
    placer->order = order;
    placer->mode = engine::ObjectPlacer::Mode::Count;
    placer->spawnCount = 5;
    placer->applyRotation = true;
    root->AddComponent<game::BarrelCluster>()->controller = placer;
    return root;
}

GameObject* SmashBurst() {
    auto* root = GameObject::Create(kSmashBurst);
    auto* dust = GameObject::Create("Dust", root->transform());
    dust->transform()->SetLocalPosition({0, 3, 0});
    // Slightly negative gravity lets the dust drift upwards, while the chips below have 1.2 and
    // fall.
    auto* a =
        Burst(dust, {0.93f, 0.88f, 0.8f, 0.9f}, {0.93f, 0.88f, 0.8f, 0.f}, 26, 3.2f, 7.f, 1.1f, -0.05f, "ParticleDust");
    a->shapeRadius = 2.5f;
    auto* sparks = GameObject::Create("Chips", root->transform());
    sparks->transform()->SetLocalPosition({0, 4, 0});
    auto* b = Burst(sparks, {1.f, 0.85f, 0.4f, 1}, {1.f, 0.6f, 0.2f, 0}, 18, 0.7f, 12.f, 0.8f, 1.2f, "ParticleGlow");
    b->shapeRadius = 2.f;
    // The lifetime must outlast the slowest particles: dust is emitted within 0.1 seconds and
    // lives 1.1, so it is gone before 1.6.
    root->AddComponent<game::ReturnToPoolAfter>()->lifetime = 1.6f;
    return root;
}

GameObject* DustPuff() {
    auto* root = GameObject::Create(kDustPuff);
    auto* ps =
        Burst(root, {0.9f, 0.86f, 0.78f, 0.8f}, {0.9f, 0.86f, 0.78f, 0.f}, 7, 1.3f, 1.6f, 0.8f, -0.02f, "ParticleDust");
    // Burst switched this off; the puff starts by itself when it appears.
    ps->playOnAwake = true;
    ps->shapeRadius = 0.5f;
    root->AddComponent<game::ReturnToPoolAfter>()->lifetime = 1.5f;
    return root;
}

}  // namespace

void RegisterPickupTemplates() {
    engine::Templates::Register(kToxicBarrel, [] {
        return ToxicBarrel(kToxicBarrel, {0.35f, 0.85f, 0.2f}, {0.12f, 0.4f, 0.1f}, {1.f, 0.86f, 0.15f}, 1.8f);
    });
    // The alternative collectable designs of the capture tools.
    engine::Templates::Register(kBarrelDesignPurple, [] {
        return ToxicBarrel(kBarrelDesignPurple, {0.62f, 0.2f, 0.9f}, {0.95f, 0.9f, 0.95f}, {0.3f, 1.f, 0.6f}, 1.8f);
    });
    engine::Templates::Register(kBarrelDesignGold, [] {
        return ToxicBarrel(kBarrelDesignGold, {1.f, 0.78f, 0.1f}, {0.55f, 0.3f, 0.05f}, {1.f, 0.95f, 0.6f}, 2.1f);
    });
    engine::Templates::Register(kBarrelDesignIce, [] {
        return ToxicBarrel(kBarrelDesignIce, {0.55f, 0.9f, 1.f}, {0.15f, 0.35f, 0.8f}, {1.f, 1.f, 1.f}, 1.8f);
    });
    engine::Templates::Register(kGem, Gem);
    engine::Templates::Register(kPill, Pill);
    engine::Templates::Register(
        kBarrelCluster, [] { return Cluster(kBarrelCluster, {kToxicBarrel}, engine::ObjectPlacer::Order::Ordered); });
    engine::Templates::Register(kGemCluster,
                                [] { return Cluster(kGemCluster, {kGem}, engine::ObjectPlacer::Order::Ordered); });
    engine::Templates::Register(kMixedCluster, [] {
        return Cluster(kMixedCluster, {kToxicBarrel, kGem}, engine::ObjectPlacer::Order::Ordered);
    });
}

// Neither of these builders fetches another template, so this can run before or after the pick-up
// registration.
void RegisterWorldEffectTemplates() {
    engine::Templates::Register(kSmashBurst, SmashBurst);
    engine::Templates::Register(kDustPuff, DustPuff);
}

}  // namespace content
