// The level check of `--check-assets` names what is wrong with a broken level.
#include <gtest/gtest.h>

#include <functional>

#include "WorldContentFixture.h"
#include "content/world/WorldContent.h"
#include "game/level/EndSection.h"
#include "game/world/Level.h"
#include "game/level/SplineEvents.h"
#include "platform/core/Templates.h"
#include "platform/spline/SplineComputer.h"

using namespace engine;
using world_content_testing::WorldContentFixture;

namespace {

// The recipe for a test level. The defaults describe a sound one, and each broken case changes a
// single field, which ties the expected message to a single cause.
struct Parts {
    bool splineChild = true;  // an immediate child tagged "LevelSpline" with a spline
    bool splineOnGrandchild = false;
    bool splineComponent = true;
    bool endTrigger = true;
    bool endSection = true;
    int zones = 2;
    bool throws = false;
};

// Builds a fresh level from the recipe and returns its root. It runs as a template builder, so the
// validator reaches it through the level's template name.
GameObject* BuildBroken(const Parts& p) {
    // Thrown before any object is created, so this failure leaves no half-built level behind.
    if (p.throws) throw std::runtime_error("a building kind is missing");
    auto* root = GameObject::Create("Broken");
    Transform* parent = root->transform();
    // Puts a holder between root and track. The tagged track still exists, but it is no longer an
    // immediate child, so the validator must report it just like a missing one.
    if (p.splineOnGrandchild) parent = GameObject::Create("Holder", parent)->transform();
    if (p.splineChild) {
        auto* track = GameObject::Create("Track", parent);
        track->tag = "LevelSpline";
        if (p.splineComponent) {
            auto* spline = track->AddComponent<SplineComputer>();
            spline->SetPoints(std::vector<Vector3>{{0, 0, 0}, {0, 0, 100}});
            auto* events = track->AddComponent<game::SplineEvents>();
            // The trigger sits near the far end of the track, at 0.98 of its length, and its
            // listener is what makes the level finishable. Leaving it out keeps the track valid
            // but with nothing to call the end.
            if (p.endTrigger) spline->AddTrigger(0.98).onCross.Add(events, &game::SplineEvents::ReachedEndOfLevel);
        }
    }
    if (p.endSection) {
        auto* end = GameObject::Create("End", root->transform())->AddComponent<game::EndSection>();
        // Zones get the multipliers 1, 2 and so on. With zones at 0 the end section exists but its
        // list stays empty, which is a separate error from having no section.
        for (int i = 0; i < p.zones; ++i) {
            auto* zone = GameObject::Create("Zone", end->transform())->AddComponent<game::ScoreMultiplier>();
            zone->scoreMultiplierAmount = i + 1;
            end->multipliers.push_back(zone);
        }
    }
    return root;
}

}  // namespace

TEST_F(WorldContentFixture, ABrokenLevelIsNamedWithWhatItLacks) {
    struct Case {
        const char* name;
        Parts parts;
        const char* message;  // empty: the level is sound
    };
    // Edits a default recipe and returns it, so a case states only what it breaks.
    auto with = [](std::function<void(Parts&)> edit) {
        Parts p;
        edit(p);
        return p;
    };
    const Case cases[] = {
        {"sound", Parts{}, ""},
        {"no track", with([](Parts& p) { p.splineChild = false; }), "no immediate child is tagged \"LevelSpline\""},
        {"track one level down", with([](Parts& p) { p.splineOnGrandchild = true; }),
         "no immediate child is tagged \"LevelSpline\""},
        {"tagged child without a spline", with([](Parts& p) { p.splineComponent = false; }), "carries no track spline"},
        {"nothing ends the level", with([](Parts& p) { p.endTrigger = false; }),
         "nothing on the track calls the end of the level"},
        {"no end section", with([](Parts& p) { p.endSection = false; }), "no EndSection"},
        {"an end section without zones", with([](Parts& p) { p.zones = 0; }), "has no score-multiplier zone"},
        {"a template that fails to build", with([](Parts& p) { p.throws = true; }),
         "does not build: a building kind is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string("Broken/") + c.name;
        // A copy for the builder to capture by value, so it does not depend on the loop variable
        // or the case table. The case name in the template name keeps registrations apart.
        Parts parts = c.parts;
        Templates::Register(name, [parts] { return BuildBroken(parts); });
        game::Level level;
        level.name = "LevelX";
        level.levelTemplate = name;
        std::vector<std::string> errors;
        bool sound = content::ValidateLevel(level, "level 7 'LevelX'", errors);
        if (*c.message == '\0') {
            EXPECT_TRUE(sound);
            EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0]);
            continue;
        }
        EXPECT_FALSE(sound);
        // Exactly one error is allowed, so one defect must not set off follow-up messages: a level
        // without a track reports the missing tag and not also the missing end trigger.
        ASSERT_EQ(errors.size(), 1u);
        // The message must carry the caller's label as well as the cause, so a reader can tell
        // which level is meant.
        EXPECT_NE(errors[0].find("level 7 'LevelX'"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
    }
}
