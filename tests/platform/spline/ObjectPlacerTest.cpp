/*
 * Checks how ObjectPlacer spreads copies of template objects along a spline and rebuilds them. The
 * fixture makes two templates in the template scene and a straight track of 100 units in the live
 * scene. MakePlacer then returns a placer on that track, and a test changes the fields it cares
 * about, calls Rebuild and reads placed(). The copy test differs: it prepares placers inside a
 * template and lets instantiation decide which of them still has to build.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/spline/ObjectPlacer.h"
#include "platform/spline/SeededRandom.h"
#include "SplineTestSupport.h"
#include "support/EngineFixture.h"

using namespace engine;
using spline_test::MakeSpline;

namespace {
class ObjectPlacerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        World& w = World::Get();
        // Objects created here land in the template scene, where they never wake. The creation
        // scene is switched back below so that the track and the placers are live.
        w.SetCreationScene(w.templateScene());
        barrel = GameObject::Create("Barrel");
        gem = GameObject::Create("Gem");
        w.SetCreationScene(scene);
        track = MakeSpline({{0, 0, 0}, {0, 0, 100}});
    }
    ObjectPlacer* MakePlacer(int count) {
        auto* g = GameObject::Create("Cluster");
        auto* p = g->AddComponent<ObjectPlacer>();
        p->objects = {barrel, gem};
        p->spawnCount = count;
        // Objects and count are set before this call because giving an awake placer a spline
        // builds at once. Fields a test changes afterwards need another Rebuild.
        p->SetSpline(track);
        return p;
    }
    GameObject* barrel = nullptr;
    GameObject* gem = nullptr;
    SplineComputer* track = nullptr;
};

TEST_F(ObjectPlacerTest, PlacesCountCopiesEvenlyAsChildren) {
    ObjectPlacer* p = MakePlacer(5);
    p->offset = {3, 1};
    p->Rebuild();
    auto placed = p->placed();
    ASSERT_EQ(placed.size(), 5u);
    for (size_t i = 0; i < placed.size(); ++i) {
        Vector3 pos = placed[i]->transform()->position();
        // Five copies cover 100 units with one on either end, so the step is 100 / (5 - 1) = 25: z
        // = 0, 25, 50, 75, 100.
        EXPECT_NEAR(pos.z, 25.f * i, 1e-3f);
        EXPECT_NEAR(pos.x, 3.f, 1e-4f);
        EXPECT_NEAR(pos.y, 1.f, 1e-4f);
        EXPECT_EQ(placed[i]->transform()->parent(), p->transform());
        // The objects are taken in turn by default, so even indices are barrels and odd ones gems.
        EXPECT_EQ(placed[i]->name, i % 2 == 0 ? "Barrel(Clone)" : "Gem(Clone)");
    }
}

TEST_F(ObjectPlacerTest, SpacingModePlacesOneCopyPerInterval) {
    // A count of 0 shows that Spacing mode works out the number itself.
    ObjectPlacer* p = MakePlacer(0);
    p->mode = ObjectPlacer::Mode::Spacing;
    p->spacing = 10.f;
    // The clip starts at 0.2 * 100 = 20, leaving 80 units. That makes 8 intervals of 10, and 9
    // copies with both ends counted.
    p->clipFrom = 0.2;
    p->Rebuild();
    auto placed = p->placed();
    ASSERT_EQ(placed.size(), 9u);  // 20, 30, ... 100
    EXPECT_NEAR(placed.front()->transform()->position().z, 20.f, 1e-3f);
    EXPECT_NEAR(placed.back()->transform()->position().z, 100.f, 1e-3f);
}

TEST_F(ObjectPlacerTest, RebuildReplacesTheOldCopies) {
    ObjectPlacer* p = MakePlacer(6);
    p->Rebuild();
    // The Ref turns false once its object is destroyed. Right after the rebuild the old copy is
    // inactive but still exists, and it goes during the next frame.
    Ref<GameObject> old = p->placed()[0];
    p->spawnCount = 3;
    p->Rebuild();
    EXPECT_EQ(p->placed().size(), 3u);  // the old copies are out of the hierarchy at once
    EXPECT_FALSE(old->activeSelf());
    Step(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(p->placed().size(), 3u);
    // A new spline rebuilds an awake placer.
    SplineComputer* longer = MakeSpline({{0, 0, 0}, {0, 0, 300}});
    p->SetSpline(longer);
    EXPECT_NEAR(p->placed().back()->transform()->position().z, 300.f, 1e-3f);
}

TEST_F(ObjectPlacerTest, RandomLayoutIsSeededAndBounded) {
    auto layout = [&](int seed) {
        // A new placer for each call makes equal results depend on the seed and not on state left
        // from an earlier build.
        ObjectPlacer* p = MakePlacer(8);
        p->order = ObjectPlacer::Order::Random;
        p->randomSeed = seed;
        p->minRandomOffset = {-2, 0, -1};
        p->maxRandomOffset = {2, 0.5f, 1};
        p->randomRotation = {0, 45, 0};
        p->Rebuild();
        std::vector<Vector3> out;
        for (GameObject* g : p->placed()) {
            Vector3 pos = g->transform()->position();
            EXPECT_LE(std::fabs(pos.x), 2.f);
            EXPECT_GE(pos.y, 0.f);
            EXPECT_LE(pos.y, 0.5f);
            // eulerAngles may report a turn of -30 as 330. DeltaAngle brings it back to the signed
            // value, so one bound covers both directions.
            float yaw = math::DeltaAngle(0, g->transform()->eulerAngles().y);
            EXPECT_LE(std::fabs(yaw), 45.01f);
            out.push_back(pos);
        }
        return out;
    };
    auto a = layout(7), b = layout(7), c = layout(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(ObjectPlacerTest, CopiedPlacerKeepsItsCopiesAndAnEmptyOneBuildsOnAwake) {
    World& w = World::Get();
    w.SetCreationScene(w.templateScene());
    auto* levelTemplate = GameObject::Create("Level");
    auto* path = GameObject::Create("Path", levelTemplate->transform());
    path->AddComponent<SplineComputer>()->SetPoints({{0, 0, 0}, {0, 0, 40}});
    auto* built = GameObject::Create("Built", levelTemplate->transform())->AddComponent<ObjectPlacer>();
    built->objects = {gem};
    built->spawnCount = 4;
    // The spline lies inside the same level, so copying the level has to redirect this reference
    // to the copied path.
    built->SetSpline(path->GetComponent<SplineComputer>());
    built->Rebuild();  // templates never wake: content builds them itself
    auto* empty = GameObject::Create("Empty", levelTemplate->transform())->AddComponent<ObjectPlacer>();
    empty->objects = {barrel};
    empty->spawnCount = 2;
    empty->SetSpline(path->GetComponent<SplineComputer>());
    w.SetCreationScene(scene);

    // Instantiating wakes the placers. "Built" arrives with 4 copies and must keep them without
    // adding 4 more, while "Empty" has none and builds its 2.
    GameObject* level = Instantiate(levelTemplate);
    auto* b = level->transform()->Find("Built")->gameObject()->GetComponent<ObjectPlacer>();
    auto* e = level->transform()->Find("Empty")->gameObject()->GetComponent<ObjectPlacer>();
    EXPECT_EQ(b->placed().size(), 4u);
    EXPECT_EQ(e->placed().size(), 2u);
    EXPECT_EQ(e->spline()->gameObject()->transform()->parent(), level->transform());
}
}  // namespace

// Each copy draws its offset, then its turn, then its scale, each x before y before z, from a
// stream seeded by the placer's seed. A build that evaluated a call's arguments in another order
// (compilers differ) would place every level's props differently for the same seed.
TEST_F(ObjectPlacerTest, RandomDrawsFollowAFixedOrder) {
    ObjectPlacer* p = MakePlacer(3);
    p->randomSeed = 11;
    p->minRandomOffset = {-2, 0, 0};
    p->maxRandomOffset = {2, 1, 0};
    // With uniform scale off, the three axes draw separately, which lets the replay check their
    // order.
    p->uniformScale = false;
    p->minScale = {1, 1, 1};
    p->maxScale = {2, 3, 4};
    p->Rebuild();
    const auto placed = p->placed();
    ASSERT_EQ(placed.size(), 3u);

    // For seed 11 this is 11 * 104729 + 3 = 1152022, and it has to match the placer's own formula.
    // A change there changes the layouts of existing seeds.
    SeededRandom replay(11ull * 104729u + 3u);  // the placer's stream for seed 11
    for (size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(i);
        // Declarators in one declaration are evaluated from left to right, unlike function
        // arguments, so jx is surely drawn before jy.
        const float jx = replay.Range(-2, 2), jy = replay.Range(0, 1);
        // Draws with a zero range are replayed too, keeping the calls in step: three for offset,
        // three for turn and three for scale, nine per copy.
        replay.Range(0, 0);                              // z offset
        for (int k = 0; k < 3; ++k) replay.Range(0, 0);  // turn
        const float sx = replay.Range(1, 2), sy = replay.Range(1, 3), sz = replay.Range(1, 4);
        const Transform* t = placed[i]->transform();
        EXPECT_NEAR(t->position().x, jx, 1e-4f);
        EXPECT_NEAR(t->position().y, jy, 1e-4f);
        EXPECT_NEAR(t->localScale().x, sx, 1e-5f);
        EXPECT_NEAR(t->localScale().y, sy, 1e-5f);
        EXPECT_NEAR(t->localScale().z, sz, 1e-5f);
    }
}
