/*
 * Checks how SplineFollower moves an object along a spline, by speed in each frame or by direct
 * calls to Move and SetPercent. Either way the new percent is turned into a spline sample, the
 * offset and facing are applied to the transform, and triggers that were passed may fire. The
 * tests also cover what happens at the ends, when following is switched, and when a follower is
 * copied together with its spline.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/spline/SplineFollower.h"
#include "SplineTestSupport.h"
#include "support/EngineFixture.h"

using namespace engine;
using spline_test::MakeSpline;
using spline_test::QuarterCircle;

namespace {
class SplineFollowerTest : public testing_support::EngineFixture {
protected:
    // Following is set before the spline because the order matters: a following follower is placed
    // as soon as it gets a spline, while one with following off stays where it is. The spline may
    // be null and be given later.
    SplineFollower* MakeFollower(SplineComputer* spline, float speed, bool follow) {
        auto* g = GameObject::Create("Follower");
        auto* f = g->AddComponent<SplineFollower>();
        f->followSpeed = speed;
        f->SetFollow(follow);
        f->SetSpline(spline);
        return f;
    }
};

TEST_F(SplineFollowerTest, TravelsSpeedTimesTimeMetres) {
    SplineComputer* straight = MakeSpline({{0, 0, 0}, {0, 0, 100}});
    SplineFollower* f = MakeFollower(straight, 10.f, true);
    // Ten metres of a 100 metre spline also make the percent 0.1.
    Step(60);  // one second
    EXPECT_NEAR(f->transform()->position().z, 10.f, 1e-3f);
    EXPECT_NEAR(f->GetDistance(), 10.0, 1e-3);
    EXPECT_NEAR(f->GetPercent(), 0.1, 1e-5);

    // On a curve the distance walked, step by step, is still speed x time.
    SplineComputer* arc = MakeSpline(QuarterCircle(40, 5));
    SplineFollower* g = MakeFollower(arc, 12.f, true);
    // The first frame is left out of the sum, so the walk is measured between positions the
    // follower reached by moving.
    Step(1);
    Vector3 last = g->transform()->position();
    double walked = 0;
    // 120 frames are two seconds, so 12 * 2 = 24 metres. The arc is about 63 metres long, so the
    // end is not reached. Straight lines between frames are slightly shorter than the curve, hence
    // the tolerance.
    for (int i = 0; i < 120; ++i) {
        Step(1);
        walked += math::Magnitude(g->transform()->position() - last);
        last = g->transform()->position();
    }
    EXPECT_NEAR(walked, 24.0, 24.0 * 0.002);
}

TEST_F(SplineFollowerTest, OffsetIsSidewaysAndUpInTheTrackFrame) {
    // A track heading along +X: sideways (right) is -Z there.
    SplineComputer* s = MakeSpline({{0, 0, 0}, {50, 0, 0}, {100, 0, 0}});
    SplineFollower* f = MakeFollower(s, 0.f, false);
    // Changing the offset is followed by SetPercent, which applies it. Speed is 0 and following is
    // off, so nothing else moves the object.
    f->motion.offset = {2.f, 1.f};
    f->SetPercent(0.5);
    Vector3 p = f->transform()->position();
    EXPECT_NEAR(p.x, 50.f, 1e-3f);
    EXPECT_NEAR(p.y, 1.f, 1e-4f);
    EXPECT_NEAR(p.z, -2.f, 1e-4f);
    EXPECT_NEAR(f->transform()->forward().x, 1.f, 1e-4f);
    // The sample itself stays on the spline.
    EXPECT_NEAR(f->result().position.z, 0.f, 1e-4f);

    // Facing can be switched off: the rotation is left alone.
    f->transform()->SetRotation(math::Euler(0, 30, 0));
    // The 30 degree turn set above differs from the track's heading of 90 degrees, so a facing
    // that was still applied would show.
    f->motion.applyRotation = false;
    f->SetPercent(0.6);
    EXPECT_LT(math::Angle(f->transform()->rotation(), math::Euler(0, 30, 0)), 0.01f);
}

TEST_F(SplineFollowerTest, SwitchingFollowOnPlacesTheFollowerAtOnce) {
    SplineComputer* s = MakeSpline({{0, 0, 0}, {0, 0, 100}});
    // With the spline's start at z = 20, being placed on it can be told apart from still standing
    // at the origin.
    s->transform()->SetPosition({0, 0, 20});
    SplineFollower* f = MakeFollower(nullptr, 30.f, false);
    f->SetSpline(s);
    EXPECT_EQ(f->transform()->position(), Vector3(0));  // following is off: nothing moves
    Step(10);
    EXPECT_EQ(f->transform()->position(), Vector3(0));

    // The start-up sequence: on for a moment, then off again.
    f->SetFollow(true);
    EXPECT_NEAR(f->transform()->position().z, 20.f, 1e-4f);  // placed before any frame runs
    Step(1);
    f->SetFollow(false);
    float settled = f->transform()->position().z;
    EXPECT_NEAR(settled, 20.5f, 1e-3f);  // one frame at 30 m/s
    Step(30);
    // Exact equality is intended: with following off, the position must not be written at all, not
    // even with a rounding difference.
    EXPECT_EQ(f->transform()->position().z, settled);

    // Giving a following follower a new spline places it on that spline at once.
    SplineComputer* other = MakeSpline({{100, 0, 0}, {100, 0, 100}});
    // Following goes on before the new spline is given. With it off, SetSpline would leave the
    // follower where it stood.
    f->SetFollow(true);
    f->SetSpline(other);
    EXPECT_NEAR(f->transform()->position().x, 100.f, 1e-4f);
}

// One row of the table below: a trigger at the middle of a 100 metre spline and the operations run
// on a follower, from left to right.
struct TriggerCase {
    const char* name;
    SplineTrigger::Type type;
    bool workOnce;
    // Operations: 'm' = Move(+40 m), 'b' = Move(-40 m), 's' = SetPercent(0, skip), 'S' = SetPercent(0.9, check),
    // 'j' = SetPercent(0.9, skip)
    std::string ops;
    int expectedFires;
};

TEST_F(SplineFollowerTest, TriggersFireWhenPassedButNotWhenSkipped) {
    // Two forward moves go 0, 0.4, 0.8, and the second one passes 0.5. In "mmsmm" the reset to 0
    // fires nothing and the next two moves pass it again, giving 2. In "mmmm" the third move stops
    // at the end, 1.0. In "mmbb" the first backward move goes from 0.8 to 0.4, which is one
    // backward pass.
    const TriggerCase cases[] = {
        {"passed once forward", SplineTrigger::Type::Forward, false, "mm", 1},
        {"staying past it fires nothing more", SplineTrigger::Type::Forward, false, "mmmm", 1},
        {"reset to the start skips, passing again fires", SplineTrigger::Type::Forward, false, "mmsmm", 2},
        {"work once fires a single time", SplineTrigger::Type::Forward, true, "mmsmm", 1},
        {"jumping over it with triggers skipped", SplineTrigger::Type::Forward, false, "j", 0},
        {"jumping over it with triggers checked", SplineTrigger::Type::Forward, false, "S", 1},
        {"forward trigger ignores backward passes", SplineTrigger::Type::Forward, false, "mmbb", 1},
        {"backward trigger ignores forward passes", SplineTrigger::Type::Backward, false, "mmbb", 1},
        {"double trigger fires both ways", SplineTrigger::Type::Double, false, "mmbb", 2},
    };
    for (const TriggerCase& c : cases) {
        // Each case gets its own spline, so a work-once trigger that has fired, or an earlier
        // listener, cannot affect the next row.
        SplineComputer* s = MakeSpline({{0, 0, 0}, {0, 0, 100}});  // 40 m moves: 0.4, 0.8, ...
        int fires = 0;
        SplineTrigger& t = s->AddTrigger(0.5, c.type, "half");
        t.workOnce = c.workOnce;
        t.onCross.AddListener([&fires] { ++fires; });
        // Speed 0 and following off leave the listed operations as the only source of movement.
        SplineFollower* f = MakeFollower(s, 0.f, false);
        for (char op : c.ops) {
            switch (op) {
                case 'm': f->Move(40); break;
                case 'b': f->Move(-40); break;
                case 's': f->SetPercent(0.0); break;
                // The second argument asks for triggers to be checked. Left out, a jump passes
                // them silently.
                case 'S': f->SetPercent(0.9, true); break;
                case 'j': f->SetPercent(0.9); break;
            }
        }
        EXPECT_EQ(fires, c.expectedFires) << c.name;
    }
}

TEST_F(SplineFollowerTest, FollowingFiresTriggersInOrderWithTheFollowerPlaced) {
    SplineComputer* s = MakeSpline({{0, 0, 0}, {0, 0, 100}});
    std::vector<std::string> log;
    SplineFollower* crossedBy = nullptr;
    float zAtEnd = 0;
    // 0.3 is added before 0.1 on purpose, so the log shows that firing follows the order along the
    // spline and not the order of adding.
    s->AddTrigger(0.3).onCross.AddListener([&] { log.push_back("0.3"); });
    s->AddTrigger(0.1).onCross.AddListener([&] { log.push_back("0.1"); });
    SplineTrigger& end = s->AddTrigger(0.95, SplineTrigger::Type::Forward, "end");
    SplineFollower* f = MakeFollower(s, 50.f, true);
    s->triggers.back().onUserCross.AddListener([&](SplineFollower* who) {
        crossedBy = who;
        // The position is read inside the callback, which proves that the follower is moved before
        // its triggers fire. A listener may rely on where the follower stands.
        zAtEnd = who->transform()->position().z;
    });
    (void)end;
    f->Move(35);  // passes 0.1 and 0.3 in one move
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "0.1");
    EXPECT_EQ(log[1], "0.3");
    // From 35 metres, at 50 metres per second, the remaining 65 take 1.3 seconds, so two seconds
    // reach past the trigger at 0.95.
    Run(2.0);
    EXPECT_EQ(crossedBy, f);
    EXPECT_GE(zAtEnd, 95.f);

    // A follower that does not use triggers passes them silently.
    SplineFollower* camTarget = MakeFollower(s, 0.f, false);
    camTarget->useTriggers = false;
    // This move passes 0.1 and 0.3 as well, yet the log must stay at two entries.
    camTarget->Move(50);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(SplineFollowerTest, EndBehaviourStopsOrLoops) {
    SplineComputer* s = MakeSpline({{0, 0, 0}, {0, 0, 10}});
    int stopEnds = 0, loopEnds = 0, laps = 0;
    SplineFollower* stopper = MakeFollower(s, 6.f, true);
    stopper->onEndReached.AddListener([&] { ++stopEnds; });
    SplineFollower* looper = MakeFollower(s, 6.f, true);
    looper->wrapMode = SplineFollower::Wrap::Loop;
    looper->onEndReached.AddListener([&] { ++loopEnds; });
    s->AddTrigger(0.5).onUserCross.AddListener([&](SplineFollower* who) {
        // Both followers share this spline and its trigger, so the stopper's single pass has to be
        // filtered out.
        if (who == looper) ++laps;
    });
    // The looper meets the end at 10 and 20 metres and the trigger at 5, 15 and 25, and it
    // finishes 7 metres into its third lap. The stopper stays at 1.0 and must not report the end
    // again in later frames.
    Run(4.5);  // 27 m on the 10 m spline
    EXPECT_EQ(stopper->GetPercent(), 1.0);
    EXPECT_EQ(stopEnds, 1);
    EXPECT_EQ(loopEnds, 2);
    EXPECT_EQ(laps, 3);
    EXPECT_NEAR(looper->GetPercent(), 0.7, 1e-4);

    // Backward travel stops at the beginning.
    int beginnings = 0;
    // A negative speed drives the follower backwards. One second covers 20 metres, twice the
    // spline, so it must stop at exactly 0 and report the beginning once.
    stopper->followSpeed = -20.f;
    stopper->onBeginningReached.AddListener([&] { ++beginnings; });
    Run(1.0);
    EXPECT_EQ(stopper->GetPercent(), 0.0);
    EXPECT_EQ(beginnings, 1);
}

TEST_F(SplineFollowerTest, CopiedFollowerFollowsTheCopiedSpline) {
    auto* level = GameObject::Create("Level");
    auto* track = GameObject::Create("Track", level->transform());
    auto* s = track->AddComponent<SplineComputer>();
    s->SetPoints({{0, 0, 0}, {0, 0, 100}});
    auto* rider = GameObject::Create("Rider", level->transform());
    auto* f = rider->AddComponent<SplineFollower>();
    f->SetFollow(false);
    f->SetSpline(s);
    // The quaternion is the identity, with w first. The original track runs along x = 0, so the
    // copy's x of 50 below can come only from the copied spline.
    GameObject* copy = Instantiate(level, Vector3(50, 0, 0), Quaternion(1, 0, 0, 0));
    auto* cf = copy->transform()->Find("Rider")->gameObject()->GetComponent<SplineFollower>();
    ASSERT_NE(cf->spline(), nullptr);
    // The reference must lead to the track inside the copy. Otherwise every copied level would
    // ride on the original's track.
    EXPECT_NE(cf->spline(), s);
    cf->SetPercent(0.5);
    EXPECT_NEAR(cf->transform()->position().x, 50.f, 1e-4f);
}
}  // namespace
