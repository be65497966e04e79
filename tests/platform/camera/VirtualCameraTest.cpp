#include <gtest/gtest.h>

#include "platform/camera/CameraBrain.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
class VirtualCameraTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto* g = GameObject::Create("Main Camera");
        camera = g->AddComponent<Camera>();
        g->AddComponent<CameraBrain>();
        target = GameObject::Create("Camera Target")->transform();
        target->SetPosition({5, 0, 5});
        target->SetRotation(math::Euler(0, 90, 0));  // heading +X
        vcam = GameObject::Create("Run Camera")->AddComponent<VirtualCamera>();
        vcam->Follow = target;
        vcam->LookAt = target;
        vcam->body.followOffset = {0, 2, -10};
        vcam->body.damping = Vector3(0);
        vcam->aim.horizontalDamping = vcam->aim.verticalDamping = 0;
        vcam->aim.trackedObjectOffset = {0, 3, 0};
    }
    Camera* camera = nullptr;
    Transform* target = nullptr;
    VirtualCamera* vcam = nullptr;
};

TEST_F(VirtualCameraTest, FollowOffsetPlacesAndAimOffsetAimsTheCamera) {
    Step(1);
    // Ten metres behind the target's heading and two up.
    Vector3 p = camera->transform()->position();
    EXPECT_NEAR(p.x, -5.f, 1e-4f);
    EXPECT_NEAR(p.y, 2.f, 1e-4f);
    EXPECT_NEAR(p.z, 5.f, 1e-4f);
    // Looking at the point three metres above the target.
    Vector3 toAim = math::Normalized(Vector3(5, 3, 5) - p);
    EXPECT_NEAR(glm::dot(camera->transform()->forward(), toAim), 1.f, 1e-5f);
    // The virtual camera's own object stands there too.
    EXPECT_NEAR(math::Magnitude(vcam->transform()->position() - p), 0.f, 1e-4f);

    // World-space binding ignores the target's heading.
    vcam->body.bindingMode = BindingMode::WorldSpace;
    Step(1);
    EXPECT_NEAR(math::Magnitude(camera->transform()->position() - Vector3(5, 2, -5)), 0.f, 1e-4f);
}

TEST_F(VirtualCameraTest, DampingEasesTowardsAMovedTarget) {
    vcam->body.damping = {1, 1, 1};
    Step(1);  // placed exactly on the first update
    EXPECT_NEAR(camera->transform()->position().x, -5.f, 1e-4f);
    target->SetPosition({5, 10, 5});
    Step(6);  // 0.1 s: well short of the target
    float y = camera->transform()->position().y;
    EXPECT_GT(y, 2.5f);
    EXPECT_LT(y, 6.f);
    Step(54);  // one second: within 1% of the 10 m jump
    EXPECT_NEAR(camera->transform()->position().y, 12.f, 0.11f);
    // A teleport can skip the easing.
    target->SetPosition({5, 0, 5});
    vcam->SnapNextUpdate();
    Step(1);
    EXPECT_NEAR(camera->transform()->position().y, 2.f, 1e-4f);
}

TEST_F(VirtualCameraTest, NoiseShakesWithGainAndIsExactlyStillAtZero) {
    Step(2);
    const Vector3 still = camera->transform()->position();
    const Quaternion stillRotation = camera->transform()->rotation();
    for (int i = 0; i < 20; ++i) {
        Step(1);
        ASSERT_EQ(camera->transform()->position(), still);
        ASSERT_EQ(camera->transform()->rotation(), stillRotation);
    }
    // The fight's shake: gain 12, lowered by 0.3 a frame.
    vcam->noise.amplitudeGain = 12.f;
    float largest = 0;
    for (int i = 0; i < 40; ++i) {
        Step(1);
        largest = std::max(largest, math::Magnitude(camera->transform()->position() - still));
        largest = std::max(largest, math::Angle(camera->transform()->rotation(), stillRotation) * 0.1f);
        vcam->noise.amplitudeGain = std::max(0.f, vcam->noise.amplitudeGain - 0.3f);
    }
    EXPECT_GT(largest, 0.1f);
    EXPECT_LT(largest, 2.f);
    vcam->noise.amplitudeGain = 0;
    Step(1);
    EXPECT_EQ(camera->transform()->position(), still);
    EXPECT_EQ(camera->transform()->rotation(), stillRotation);
    // The shake never moved the virtual camera's own object.
    EXPECT_EQ(vcam->transform()->position(), still);
}

TEST_F(VirtualCameraTest, WithoutTargetsTheCameraStaysWhereItsObjectIs) {
    vcam->Follow = nullptr;
    vcam->LookAt = nullptr;
    vcam->transform()->SetPosition({1, 2, 3});
    vcam->transform()->SetEulerAngles({10, 20, 0});
    Step(1);
    EXPECT_EQ(camera->transform()->position(), Vector3(1, 2, 3));
    EXPECT_LT(math::Angle(camera->transform()->rotation(), math::Euler(10, 20, 0)), 0.01f);
    // Moving the object (the fight camera's placement override) moves the shot.
    vcam->transform()->SetPosition({4, 5, 6});
    Step(1);
    EXPECT_EQ(camera->transform()->position(), Vector3(4, 5, 6));
}
}  // namespace
