// The blast after the finishing punch: the win is declared when the thrown enemy comes to rest
// once the check is armed, at the limit when it is still flying, and never twice.
#include <gtest/gtest.h>

#include "game/level/CheckBeatLevel.h"
#include "platform/core/Math.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class BlastTiming : public testing_support::EngineFixture {
protected:
    game::CheckBeatLevel* Thrown(const Vector3& velocity) {
        auto* g = GameObject::Create("Enemy");
        body = g->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetVelocity(velocity);
        auto* check = g->AddComponent<game::CheckBeatLevel>();
        check->armSeconds = 1.5;
        check->limitSeconds = 2.5;
        check->rbToCheck = body;
        return check;
    }
    // Game seconds until the win is declared (or `most`).
    double UntilDeclared(game::CheckBeatLevel* check, double most = 10.0) {
        const double from = Time::time();
        while (!check->alreadyBeatLevel && Time::time() - from < most) Step(1);
        return Time::time() - from;
    }
    Rigidbody* body = nullptr;
};

TEST_F(BlastTiming, AnEnemyStillFlyingIsDeclaredBeatenAtTheLimit) {
    game::CheckBeatLevel* check = Thrown({0, 0, 20});
    check->StartcheckingVelocity();
    EXPECT_NEAR(UntilDeclared(check), 2.5, 0.05);
    EXPECT_GT(math::Magnitude(body->velocity()), check->velocityThreshold) << "it was still flying";
}

TEST_F(BlastTiming, AnEnemyAtRestIsDeclaredBeatenOnceTheCheckIsArmedAndNotBefore) {
    game::CheckBeatLevel* check = Thrown({0, 0, 0});
    check->StartcheckingVelocity();
    EXPECT_NEAR(UntilDeclared(check), 1.5, 0.05);
}

TEST_F(BlastTiming, ABlastThatSlowsToRestBetweenArmingAndTheLimitEndsWhenItRests) {
    game::CheckBeatLevel* check = Thrown({0, 0, 20});
    check->StartcheckingVelocity();
    Run(2.0);
    ASSERT_FALSE(check->alreadyBeatLevel);
    body->SetVelocity({0, 0, 0});
    EXPECT_LT(UntilDeclared(check), 0.1);
}

}  // namespace
