// Pick-ups and barrel clusters.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "game/world/BarrelCluster.h"
#include "game/world/Collectible.h"
#include "game/meta/CharacterType.h"
#include "game/persistence/SaveData.h"
#include "game/world/ParticleScaler.h"
#include "game/world/PlayerMonster.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "platform/loop/Application.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/spline/ObjectPlacer.h"

using namespace engine;
using world_testing::WorldFixture;

namespace {

// The player monster as the world reaches it: only its character matters here.
struct CharacterOnly : public MonoBehaviour, public game::PlayerMonster {
    ENGINE_TYPE_NAME(CharacterOnly)
    game::CharacterType* character = nullptr;
    // The pointer is borrowed, not owned: the test points it at a CharacterType of its own.
    game::CharacterType* Character() const override { return character; }
    void SetCharacter(game::CharacterType* c) override { character = c; }
    void EquipWeapon(game::UnlockableWeapon*) override {}
    // From here on the answers are fixed: idle, not running or morphing, evolution 0, and null for
    // the follower, the roar and the animator. A test that needs one of these to change has to
    // extend this double.
    SplineFollower* TrackFollower() const override { return nullptr; }
    void ToggleSplineFollower(bool) override {}
    void SetRunning(bool) override {}
    void SetDead(bool) override {}
    void SetInvincible(bool) override {}
    bool IsIdling() const override { return true; }
    bool IsRunning() const override { return false; }
    bool IsMorphing() const override { return false; }
    int CurrentEvolution() const override { return 0; }
    std::shared_ptr<AudioClip> EndWinRoar() const override { return nullptr; }
    void GoToLastEvolution(bool, float) override {}
    float StandingHeight() const override { return 1.f; }
    engine::Animator* Animator() const override { return nullptr; }
};

// Plain pointers into the world, valid while the objects live. Once the pick-up is collected they
// must not be followed, so tests take Refs beforehand.
struct Pickup {
    GameObject* object = nullptr;
    game::Collectible* collectible = nullptr;
    ParticleSystem* effect = nullptr;
    std::vector<AudioSource*> sounds;
};

// Builds a pick-up with a trigger sphere, one effect and the given number of sounds, the last two
// as child objects that must leave their parent to outlive it.
Pickup MakePickup(const Vector3& pos, int sounds = 2) {
    Pickup p;
    p.object = GameObject::Create("Gem");
    p.object->SetActive(false);  // wired before it wakes, as a copy of a template is
    p.object->layer = world_testing::kGemLayer;
    p.object->transform()->SetPosition(pos);
    auto* sphere = p.object->AddComponent<SphereCollider>();
    sphere->SetRadius(0.5f);
    // A trigger reports the touch without pushing the toucher off its path.
    sphere->SetTrigger(true);
    auto* fx = GameObject::Create("PickupFX", p.object->transform());
    p.effect = fx->AddComponent<ParticleSystem>();
    // Neither the effect nor the sounds start by themselves, so anything found playing later was
    // started by the collection.
    p.effect->playOnAwake = false;
    for (int i = 0; i < sounds; ++i) {
        auto* s = GameObject::Create("Sound" + std::to_string(i), p.object->transform());
        auto* source = s->AddComponent<AudioSource>();
        source->playOnAwake = false;
        // 4410 silent samples at 44100 Hz make a clip of 0.1 s.
        source->clip = AudioClip::Create("Ding", std::vector<float>(4410, 0.f), 44100);
        p.sounds.push_back(source);
    }
    p.collectible = p.object->AddComponent<game::Collectible>();
    p.collectible->PickupEffect = p.effect;
    for (AudioSource* s : p.sounds) p.collectible->PickupSounds.push_back(s);
    p.object->SetActive(true);
    return p;
}

// A component, so that OnDestroyed can bind to an object and a method. The recorded pointers are
// for counting and comparing addresses, not for following.
struct DestroyedLog : public MonoBehaviour {
    std::vector<GameObject*> seen;
    void Record(GameObject* g) { seen.push_back(g); }
};

}  // namespace

TEST_F(WorldFixture, CollectiblesAreCollectedOnceByTheTagsTheyAllow) {
    struct Case {
        const char* name;
        std::vector<std::string> tags;
        const char* toucher;
        bool ignore;
        bool collected;
    };
    // An empty tag list lets any tag collect, and IgnoreCollisions overrides both an allowed tag
    // and an empty list.
    const Case cases[] = {
        {"allowed tag", {"Player", "Enemy"}, "Player", false, true},
        {"tag not in the list", {"Player", "Enemy"}, "Untagged", false, false},
        {"no list: anything", {}, "Untagged", false, true},
        {"ignoring collisions", {"Player"}, "Player", true, false},
        {"ignoring collisions with no list", {}, "Player", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already called SetUp once, so each case first tears that world down
        // and builds a new one; the last world is left for the framework's own TearDown.
        TearDown();
        SetUp();
        Pickup p = MakePickup({0, 1, 6});
        p.collectible->CollideWithTags = c.tags;
        p.collectible->IgnoreCollisions = c.ignore;
        auto* log = GameObject::Create("Log")->AddComponent<DestroyedLog>();
        p.collectible->OnDestroyed.Add(log, &DestroyedLog::Record);
        // The Ref turns false when the object is destroyed, while the plain pointer beside it
        // keeps the address for comparing with the log.
        Ref<GameObject> pickup = p.object;
        const GameObject* original = p.object;
        Step(1);
        EXPECT_FALSE(p.effect->gameObject()->activeSelf());  // hidden until used
        for (AudioSource* s : p.sounds) EXPECT_FALSE(s->gameObject()->activeSelf());
        EXPECT_EQ(Application::targetFrameRate, 60);

        // Taken before the toucher moves, because the pick-up may be gone after any frame of the
        // drive.
        Ref<ParticleSystem> effect = p.effect;
        std::vector<Ref<AudioSource>> sounds(p.sounds.begin(), p.sounds.end());
        GameObject* toucher = Mover("Toucher", {0, 1, 0}, c.toucher, world_testing::kPlayerLayer);
        // At 12 units a second each frame covers 0.2, so 60 frames carry the toucher 12 units,
        // well past the pick-up at z = 6. The loop stops early on collection, before the short
        // clip can run out.
        for (int frame = 0; frame < 60 && pickup; ++frame) Drive(toucher, {0, 0, 12}, 1.0 / 60.0);
        EXPECT_EQ(!pickup, c.collected);
        ASSERT_EQ(log->seen.size(), c.collected ? 1u : 0u);
        if (!c.collected) continue;
        EXPECT_EQ(log->seen[0], original);
        // The effect and one of the sounds outlive the pick-up and play out.
        ASSERT_TRUE(effect);
        EXPECT_TRUE(effect->gameObject()->activeInHierarchy());
        EXPECT_TRUE(effect->isAlive());
        int playing = 0;
        // The Ref is tested first, since a sound that was not chosen may have been destroyed with
        // the pick-up.
        for (auto& s : sounds) playing += s && s->gameObject()->activeInHierarchy() && s->isPlaying() ? 1 : 0;
        EXPECT_EQ(playing, 1);
        // The last particle can be born at the end of the duration and then live its full
        // lifetime, so the wait covers both plus a 0.2 s margin.
        const double lifetime = effect->duration + effect->startLifetime;
        Run(lifetime + 0.2);
        EXPECT_FALSE(effect) << "the effect goes once it has played";
    }
}

TEST_F(WorldFixture, ThePickupEffectScalesWithItsObject) {
    auto* fx = GameObject::Create("FX");
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->startSize = 0.5f;
    ps->startSpeed = 4.f;
    auto* scaler = fx->AddComponent<game::ParticleScaler>();
    // Capture records the sizes at scale 1, and ApplyScale multiplies those rather than the
    // current values. At scale 3, size 0.5 becomes 1.5 and speed 4 becomes 12; back at scale 1 the
    // size is 0.5 again instead of building on 1.5.
    scaler->Capture();
    fx->transform()->SetLocalScale(Vector3(3));
    scaler->ApplyScale();
    EXPECT_FLOAT_EQ(ps->startSize, 1.5f);
    EXPECT_FLOAT_EQ(ps->startSpeed, 12.f);
    fx->transform()->SetLocalScale(Vector3(1));
    scaler->ApplyScale();
    EXPECT_FLOAT_EQ(ps->startSize, 0.5f);
}

TEST_F(WorldFixture, SetBarrelSwapsOnlyTheToxicBarrelsOfAMixedCluster) {
    World& w = World::Get();
    Scene* previous = w.creationScene();
    // The three originals are made in the template scene, to be copied from rather than to stand
    // in the level. The previous scene has to be restored afterwards, or the track and cluster
    // would land among the templates.
    w.SetCreationScene(w.templateScene());
    GameObject* barrel = GameObject::Create("Barrel");
    barrel->layer = world_testing::kBarrelLayer;
    GameObject* gem = GameObject::Create("Gem");
    gem->layer = world_testing::kGemLayer;
    GameObject* design = GameObject::Create("CharacterBarrel");
    design->layer = world_testing::kBarrelLayer;
    w.SetCreationScene(previous);

    auto* track = GameObject::Create("Track")->AddComponent<SplineComputer>();
    track->SetPoints(std::vector<Vector3>{{0, 0, 0}, {10, 0, 20}, {0, 0, 40}});
    auto* cluster = GameObject::Create("Cluster");
    auto* placer = cluster->AddComponent<ObjectPlacer>();
    placer->objects = {barrel, gem};  // barrel, gem, barrel, gem, barrel
    placer->spawnCount = 5;
    placer->SetSpline(track);
    auto* barrels = cluster->AddComponent<game::BarrelCluster>();
    barrels->controller = placer;
    Step(1);
    std::vector<GameObject*> before = placer->placed();
    ASSERT_EQ(before.size(), 5u);
    // Positions and rotations are copied out as values, because the old barrels are replaced by
    // the swap and their pointers are no use after it.
    std::vector<Vector3> positions;
    std::vector<Quaternion> rotations;
    std::vector<ObjectId> gemIds;
    for (GameObject* g : before) {
        if (g->layer == world_testing::kBarrelLayer) {
            positions.push_back(g->transform()->position());
            rotations.push_back(g->transform()->rotation());
        } else {
            // Instance ids tell a gem that was left alone from a fresh copy in the same place.
            gemIds.push_back(g->GetInstanceID());
        }
    }
    ASSERT_EQ(positions.size(), 3u);

    barrels->SetBarrel(design);
    Step(1);
    std::vector<GameObject*> after = placer->placed();
    ASSERT_EQ(after.size(), 5u);
    std::vector<GameObject*> newBarrels, gems;
    // Splitting by layer keeps the placement order, so newBarrels[i] is compared with the barrel
    // that stood in the same slot.
    for (GameObject* g : after) (g->layer == world_testing::kBarrelLayer ? newBarrels : gems).push_back(g);
    ASSERT_EQ(newBarrels.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NE(newBarrels[i]->name.find("CharacterBarrel"), std::string::npos);
        EXPECT_LT(glm::distance(newBarrels[i]->transform()->position(), positions[i]), 1e-4f);
        // A quaternion and its negative describe the same rotation, so the absolute dot product is
        // what has to be close to 1.
        EXPECT_GT(std::fabs(glm::dot(newBarrels[i]->transform()->rotation(), rotations[i])), 1.f - 1e-5f);
    }
    ASSERT_EQ(gems.size(), 2u);
    EXPECT_EQ(gems[0]->GetInstanceID(), gemIds[0]);
    EXPECT_EQ(gems[1]->GetInstanceID(), gemIds[1]);
}

TEST_F(WorldFixture, AStartingClusterWearsTheMonstersBarrelDesignUnlessTheDebugSwitchKeepsTheToxicOnes) {
    struct Case {
        bool characterDesign, debugSwitch, swapped;
    };
    // The swap needs a character with its own design and the debug switch off; either condition
    // failing keeps the toxic barrels.
    const Case cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.characterDesign ? "a character design" : "no character design") +
                     (c.debugSwitch ? ", debug switch on" : ""));
        TearDown();
        SetUp();
        // A new name for each case keeps one pass from meeting the template registered by another.
        const std::string design = world_testing::UniqueName("CharacterBarrel");
        Templates::Register(design, [] {
            GameObject* g = GameObject::Create("CharacterBarrel");
            g->layer = world_testing::kBarrelLayer;
            return g;
        });
        game::CharacterType character;
        character.changeBarrelDesign = c.characterDesign;
        character.barrelTemplate = design;
        GameObject::Create("Monster")->AddComponent<CharacterOnly>()->character = &character;
        // Saved before the cluster exists, so the setting is in place when the cluster starts.
        game::SaveData::SetBool("UAChangeCollectableDesign", c.debugSwitch);

        World& w = World::Get();
        Scene* previous = w.creationScene();
        w.SetCreationScene(w.templateScene());
        GameObject* barrel = GameObject::Create("Barrel");
        barrel->layer = world_testing::kBarrelLayer;
        w.SetCreationScene(previous);
        auto* track = GameObject::Create("Track")->AddComponent<SplineComputer>();
        track->SetPoints(std::vector<Vector3>{{0, 0, 0}, {0, 0, 40}});
        auto* cluster = GameObject::Create("Cluster");
        auto* placer = cluster->AddComponent<ObjectPlacer>();
        placer->objects = {barrel};
        placer->spawnCount = 3;
        placer->SetSpline(track);
        cluster->AddComponent<game::BarrelCluster>()->controller = placer;
        Step(2);
        int designs = 0;
        // The comparison adds 1 for each copy named after the design. With barrels as the sole
        // placed object, the total must be 3 or 0, never a mixture.
        for (GameObject* g : placer->placed()) designs += g->name.find("CharacterBarrel") != std::string::npos;
        EXPECT_EQ(placer->placed().size(), 3u);
        EXPECT_EQ(designs, c.swapped ? 3 : 0);
    }
}
