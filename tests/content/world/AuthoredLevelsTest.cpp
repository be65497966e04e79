// The authored levels: sound, varied, playable, and harder as they go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "WorldContentFixture.h"
#include "content/player/PlayerAssets.h"
#include "content/world/WorldContent.h"
#include "content/world/WorldLevels.h"
#include "game/audio/TransformExtensions.h"
#include "game/level/EndSection.h"
#include "game/level/WinReward.h"
#include "game/world/Level.h"
#include "game/meta/IdleUpgradesRemoteConfigBootAction.h"
#include "game/meta/IncrementalDataInt.h"
#include "game/persistence/RemoteConfigParams.h"
#include "game/level/LevelBlock.h"
#include "game/persistence/GameParams.h"
#include "game/world/SwapToVoxelOnEnter.h"
#include "platform/core/Assets.h"
#include "platform/core/Layers.h"
#include "platform/core/Templates.h"
#include "platform/destruction/RigidRoot.h"
#include "platform/physics/BoxCollider.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineMeshGenerator.h"

using namespace engine;
using world_content_testing::WorldContentFixture;

namespace {

// Tallies of one level template. minPieces starts far above any real count, so the first building
// measured replaces it; with no buildings it keeps that start value, and it is the separate check
// on the number of buildings that catches such a level.
struct LevelCensus {
    int buildings = 0, minPieces = 1 << 30, barrels = 0, gems = 0, pills = 0;
    double length = 0;
};

// Measures the template it is given without instantiating it. The level needs a child named
// "Buildings" and an immediate child tagged "LevelSpline" that carries a spline, because both
// lookups are used unchecked.
LevelCensus Count(GameObject* level) {
    LevelCensus c;
    // The buildings in rows along the track (the end section has a few more for the enemy).
    Transform* rows = level->transform()->Find("Buildings");
    for (auto* swap : rows->gameObject()->GetComponentsInChildren<game::SwapToVoxelOnEnter>(true)) {
        ++c.buildings;
        // A building with no destruction root counts as zero pieces instead of being skipped, so a
        // single one drags the minimum down: buildings of 24 and 12 pieces plus one without a root
        // give 0, which fails the test that asks for at least 10.
        c.minPieces =
            std::min(c.minPieces,
                     swap->destructionRoot ? static_cast<int>(swap->destructionRoot->transform()->childCount()) : 0);
    }
    // The indices are resolved by name on each call, which relies on the fixture having registered
    // the layers in SetUp.
    const int barrel = LayerMask::NameToLayer("ToxicBarrel"), gem = LayerMask::NameToLayer("Gem"),
              pill = LayerMask::NameToLayer("Pill");
    std::vector<Transform*> all = level->GetComponentsInChildren<Transform>(true);
    // Pickups are recognised by layer alone, anywhere in the level and not just under "Buildings".
    // Each object on the layer adds one, so a pickup whose children share its layer would be
    // counted once for every one of them.
    for (Transform* t : all) {
        int l = t->gameObject()->layer;
        c.barrels += l == barrel;
        c.gems += l == gem;
        c.pills += l == pill;
    }
    // Only an immediate child is accepted here, the same rule the level validation applies to the
    // track.
    Transform* track = game::TransformExtensions::FindImmediateChildWithTag(level->transform(), "LevelSpline");
    c.length = track->gameObject()->GetComponent<SplineComputer>()->CalculateLength();
    return c;
}

}  // namespace

TEST_F(WorldContentFixture, EveryAuthoredLevelValidates) {
    std::vector<std::string> errors;
    EXPECT_TRUE(content::ValidateLevels(errors));
    // Each message becomes its own failure, so one run lists all the problems found across the
    // levels.
    for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(WorldContentFixture, TwentyLevelsMixLandWaterAndSkyWithBonusLevelsAndFourThemes) {
    game::GameParams* params = game::GameParams::Instance();
    ASSERT_NE(params, nullptr);
    // Stops the test early when the play list is short, as the counts below would mean little.
    // Five levels to a theme and four themes together span these 20 levels.
    ASSERT_GE(LevelCount(), 20);
    EXPECT_EQ(params->levelsPerTheme, 5);
    ASSERT_EQ(params->levelThemes.size(), 4u);
    // Sets drop duplicates, so their sizes are the numbers of distinct values. Three environments
    // must occur, and the template set reaches the level count only if no two levels share a
    // template.
    std::set<game::EnvironmentType> environments;
    std::set<std::string> templates;
    int bonus = 0;
    for (int i = 0; i < LevelCount(); ++i) {
        environments.insert(LevelAt(i)->environmentType);
        templates.insert(LevelAt(i)->levelTemplate);
        bonus += LevelAt(i)->levelType == game::LevelType::Bonus;
    }
    EXPECT_EQ(environments.size(), 3u);
    EXPECT_GE(bonus, 2);
    EXPECT_EQ(templates.size(), static_cast<size_t>(LevelCount())) << "every level has its own track";
}

TEST_F(WorldContentFixture, EveryLevelHasBuildingsInRowsPickupsAndEnoughGrowthForTheThirdForm) {
    auto* tuning = AssetRegistry::Get().TryFind<content::PlayerTuning>("PlayerTuning");
    // Without a registered tuning asset the threshold falls back to 20, which keeps the growth
    // check below meaningful. With 20, a level must offer more than 1.6 * 20 = 32 in weighted
    // pickups: 20 barrels and 20 gems give 20 + 12.5 = 32.5 and pass, while 19 gems give 31.875
    // and fail.
    const int third = tuning ? tuning->amountRequiredToReachThirdEvolution : 20;
    for (int i = 0; i < LevelCount(); ++i) {
        game::Level* level = LevelAt(i);
        // Puts the level's name into every failure of this round, since the same checks repeat for
        // all levels.
        SCOPED_TRACE(level->name);
        LevelCensus c = Count(Templates::Get(level->levelTemplate));
        EXPECT_GE(c.buildings, 20);
        EXPECT_LE(c.buildings, 60);
        // Tests the weakest building of the level, so one with too few pieces fails it even when
        // the rest have plenty.
        EXPECT_GE(c.minPieces, 10) << "a building breaks into tens of pieces";
        EXPECT_GE(c.length, 250.0);
        EXPECT_LE(c.length, 700.0);
        EXPECT_GE(c.pills, 1);
        // Room for a decent run: well over the third form's threshold is on offer.
        EXPECT_GT(c.barrels + 0.625 * c.gems, 1.6 * third) << c.barrels << " barrels, " << c.gems << " gems";
    }
}

TEST_F(WorldContentFixture, LaterLevelsAreLongerWithMorePills) {
    // Bonus levels are left out, so the trend is measured over normal levels only, kept in play
    // order.
    std::vector<LevelCensus> normal;
    for (int i = 0; i < LevelCount(); ++i)
        if (LevelAt(i)->levelType == game::LevelType::Normal)
            normal.push_back(Count(Templates::Get(LevelAt(i)->levelTemplate)));
    // The comparisons take the first five and the last five entries. Ten is the least number at
    // which those groups do not overlap, and with fewer than five the iterators would leave the
    // vector.
    ASSERT_GE(normal.size(), 10u);
    // Averages one field over a half-open range, with the field picked by a callable. The range
    // must not be empty, because its size is the divisor.
    auto mean = [](auto first, auto last, auto field) {
        double sum = 0;
        for (auto it = first; it != last; ++it) sum += field(*it);
        return sum / static_cast<double>(last - first);
    };
    auto pills = [](const LevelCensus& c) { return static_cast<double>(c.pills); };
    auto length = [](const LevelCensus& c) { return c.length; };
    auto buildings = [](const LevelCensus& c) { return static_cast<double>(c.buildings); };
    // Averages over five levels let a single level stray without breaking the trend. If the first
    // five average 1.5 pills, the last five must average more than 3.
    EXPECT_GT(mean(normal.end() - 5, normal.end(), pills), 2.0 * mean(normal.begin(), normal.begin() + 5, pills));
    EXPECT_GT(mean(normal.end() - 5, normal.end(), length), 1.4 * mean(normal.begin(), normal.begin() + 5, length));
    EXPECT_GT(mean(normal.end() - 5, normal.end(), buildings), mean(normal.begin(), normal.begin() + 5, buildings));
    // Between neighbours a small dip is allowed: after a level of length 400, one of 365 passes
    // and one of 355 fails. The loop starts at 1 because the first level has nothing before it.
    for (size_t i = 1; i < normal.size(); ++i) EXPECT_GE(normal[i].length, normal[i - 1].length * 0.9) << i;
}

TEST_F(WorldContentFixture, EachEnvironmentHasItsOwnTrackSurfaceAndTheArenaLiesAhead) {
    for (int i = 0; i < LevelCount(); ++i) {
        game::Level* level = LevelAt(i);
        SCOPED_TRACE(level->name);
        GameObject* root = Templates::Get(level->levelTemplate);
        Transform* trackObject = game::TransformExtensions::FindImmediateChildWithTag(root->transform(), "LevelSpline");
        auto* track = trackObject->gameObject()->GetComponent<SplineComputer>();
        auto* block = root->GetComponentInChildren<game::LevelBlock>(true);
        ASSERT_NE(block, nullptr);
        // Compares identity, not shape: the block must follow the very spline component on the
        // tagged track object, not a lookalike elsewhere in the level.
        EXPECT_EQ(block->blockPath.get(), track);
        auto* road = trackObject->gameObject()->GetComponent<SplineMeshGenerator>();
        // A water level has no road mesh on its track and relies on three path borders, while land
        // and sky levels must have the mesh generator. A sky track must also run above height 40
        // at its midpoint.
        switch (level->environmentType) {
            case game::EnvironmentType::Water:
                EXPECT_EQ(road, nullptr);
                EXPECT_EQ(block->pathBorders.size(), 3u);
                break;
            case game::EnvironmentType::Sky:
                ASSERT_NE(road, nullptr);
                EXPECT_GT(track->EvaluatePosition(0.5).y, 40.f);
                break;
            case game::EnvironmentType::Land:
                ASSERT_NE(road, nullptr);
                EXPECT_EQ(road->channels[0].count, 31);
                break;
        }
        // The fight and the launch go along +z: the end section's zones lie ahead of the
        // arena, nearest first, each a trigger the launched enemy passes through.
        Transform* arena = root->transform()->Find("Arena");
        ASSERT_NE(arena, nullptr);
        Transform* spot = arena->Find(content::kEnemySpot);
        ASSERT_NE(spot, nullptr);
        auto* end = root->GetComponentInChildren<game::EndSection>(true);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->MinMultiplier(), 4) << "zones x4 to x8";
        EXPECT_EQ(end->MaxMultiplier(), 8);
        // Starts at the enemy's spot and moves on to each zone in turn, so one strict comparison
        // proves both that the first zone lies ahead of the enemy and that the list is ordered by
        // distance. Two zones at the same z would fail.
        float lastZ = spot->position().z;
        for (auto& zone : end->multipliers) {
            ASSERT_TRUE(zone);
            GameObject* g = zone->gameObject();
            EXPECT_EQ(g->tag, "ScoreMultiplier");
            EXPECT_EQ(g->layer, LayerMask::NameToLayer("ScoreMultiplier"));
            auto* volume = g->GetComponent<BoxCollider>();
            ASSERT_NE(volume, nullptr);
            EXPECT_TRUE(volume->isTrigger());
            EXPECT_GT(g->transform()->position().z, lastZ);
            lastZ = g->transform()->position().z;
        }
    }
}

// A won level pays more than a lost one, on every authored level and however it went: the
// smallest win (the thrown enemy short of every end-of-track zone, the plain collect) beats the
// largest loss (every gem of the run kept). The win pays 1 + its zone's share of the level's base
// reward.
TEST_F(WorldContentFixture, EveryAuthoredWinPaysMoreThanItsLoss) {
    game::RemoteConfigParams* config = game::RemoteConfigParams::Instance();
    ASSERT_NE(config, nullptr);
    ASSERT_TRUE(config->AutoBaseCurrency()) << "the shipped configuration pays wins by the level's base reward";
    auto* baseCurrency = AssetRegistry::Get().TryFind<game::IncrementalDataInt>("baseCurrency");
    ASSERT_NE(baseCurrency, nullptr);
    auto* boot = GameObject::Create("Boot")->AddComponent<game::IdleUpgradesRemoteConfigBootAction>();
    boot->baseCurrency = baseCurrency;
    // Applied before any reward is read, so the loop sees the currency asset as the boot action
    // leaves it.
    boot->Apply();
    for (int i = 0; i < LevelCount(); ++i) {
        const game::Level* level = LevelAt(i);
        GameObject* root = Templates::Get(level->levelTemplate);
        LevelCensus c = Count(root);
        auto* end = root->GetComponentInChildren<game::EndSection>(true);
        ASSERT_NE(end, nullptr);
        const int lowest = end->MinMultiplier(), highest = end->MaxMultiplier();
        // The share is computed from the zone range, so a level with no positive top multiplier
        // stops the test here.
        ASSERT_GT(highest, 0);
        // The reward step is the 0-based position in the play list, so the first level reads step
        // 0.
        const int base = baseCurrency->GetValueAtStep(i);
        // Passing 1 as the reached multiplier stands for a throw that falls short of the lowest
        // zone. As an example, a share of 0.125 of a base of 300 is 37.5, which rounds to 38 and
        // makes a win of 39, enough for a level with up to 38 gems.
        const int smallestWin =
            1 + static_cast<int>(std::nearbyint(game::WinRewardZoneShare(1, lowest, highest) * base));
        EXPECT_GT(smallestWin, c.gems) << level->name << ": a win short of every zone pays " << smallestWin << " (base "
                                       << base << ", zones x" << lowest << " to x" << highest
                                       << "), a loss keeps up to " << c.gems << " gems";
    }
}
