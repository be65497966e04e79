// A ragdoll's joint: a limb thrown hard stays on its torso at the joint and turns about it only
// as far as the limits allow; a kinematic (animated) ragdoll's joints do not act.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/CharacterJoint.h"

using namespace engine;

namespace {

class Joint : public physics_test::PhysicsFixture {
protected:
    // A torso box with an arm hanging from its right shoulder (the arm's object sits at the shoulder).
    void Build(bool jointed) {
        torsoObject = GameObject::Create("Torso");
        torsoObject->transform()->SetPosition({0, 10, 0});
        torsoObject->AddComponent<BoxCollider>()->SetSize({1, 2, 0.6f});
        torso = torsoObject->AddComponent<Rigidbody>();
        torso->SetMass(10);
        armObject = GameObject::Create("Arm", torsoObject->transform());
        armObject->transform()->SetLocalPosition({0.8f, 0.9f, 0});
        auto* capsule = armObject->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.2f);
        capsule->SetHeight(1.4f);
        capsule->SetCenter({0, -0.7f, 0});
        arm = armObject->AddComponent<Rigidbody>();
        arm->SetMass(3);
        if (jointed) {
            joint = armObject->AddComponent<CharacterJoint>();
            joint->connectedBody = torso;
            joint->axis = {0, -1, 0};
            joint->swingLimit = 60;
            joint->twistLimit = 20;
        }
        Step(2);  // past the first fixed step
    }
    // How far the shoulder on the arm is from the shoulder on the torso, and the arm's angle off
    // the torso's down axis (degrees).
    float Gap() const {
        Vector3 onTorso = torsoObject->transform()->TransformPoint({0.8f, 0.9f, 0});
        return math::Magnitude(armObject->transform()->position() - onTorso);
    }
    float SwingDegrees() const {
        Vector3 down = torsoObject->transform()->TransformDirection({0, -1, 0});
        Vector3 along = armObject->transform()->TransformDirection({0, -1, 0});
        return std::acos(std::clamp(glm::dot(down, along), -1.f, 1.f)) * math::Rad2Deg;
    }
    GameObject *torsoObject = nullptr, *armObject = nullptr;
    Rigidbody *torso = nullptr, *arm = nullptr;
    CharacterJoint* joint = nullptr;
};

TEST_F(Joint, AThrownLimbStaysOnItsJointWithinItsLimits) {
    Build(true);
    EXPECT_TRUE(joint->isActing());
    torso->AddForce({0, 40, 60}, ForceMode::Impulse);
    arm->AddForce({30, 30, -20}, ForceMode::Impulse);  // flung another way
    float worstGap = 0, worstSwing = 0;
    for (int i = 0; i < 90; ++i) {
        Step(1);
        worstGap = std::max(worstGap, Gap());
        worstSwing = std::max(worstSwing, SwingDegrees());
    }
    EXPECT_LT(worstGap, 0.15f);
    EXPECT_LT(worstSwing, 60.f + 12.f);
    EXPECT_GT(worstSwing, 10.f) << "it does swing";
}

TEST_F(Joint, WithoutTheJointTheSameThrowTearsTheLimbOff) {
    Build(false);
    torso->AddForce({0, 40, 60}, ForceMode::Impulse);
    arm->AddForce({30, 30, -20}, ForceMode::Impulse);
    Step(60);
    EXPECT_GT(Gap(), 1.f);
}

TEST_F(Joint, AKinematicRagdollIsPosedNotHeldAndLetsGoWhenItsBodyGoes) {
    Build(true);
    arm->SetKinematic(true);
    torso->SetKinematic(true);
    Step(2);
    EXPECT_FALSE(joint->isActing());
    armObject->transform()->SetLocalPosition({0.8f, 0.4f, 0});  // the animation moves it
    Step(3);
    EXPECT_NEAR(armObject->transform()->localPosition().y, 0.4f, 1e-4f);
    arm->SetKinematic(false);
    torso->SetKinematic(false);
    Step(2);
    EXPECT_TRUE(joint->isActing()) << "acts again once both simulate, from the pose it has";
    Object::Destroy(torsoObject->GetComponent<Rigidbody>());
    Step(3);
    EXPECT_FALSE(joint->isActing());
    Step(10);  // and the world steps on without the torso's body
}

}  // namespace
