#pragma once
// A virtual camera: a description of a shot that a CameraBrain turns into the real camera's
// placement. Three stages, as game camera rigs usually have them:
//   body  (follow stage): stands at the Follow target plus `followOffset`, in the target's
//         frame (or the world's), eased per axis by `damping` seconds;
//   aim   (aim stage):    looks at the LookAt target plus `trackedObjectOffset` (in the target's
//         frame), eased by the horizontal and vertical damping;
//   noise:                Perlin shake scaled by `amplitudeGain` and sped up by `frequencyGain`
//         (gain 0 is perfectly still).
// Without a Follow target the camera stands where its object is; without a LookAt target it
// keeps its object's rotation. The body and aim results are written into the object's
// transform (so other code can read and move it); the noise only goes to the shown state.
// Enabling the camera (or activating its object) makes it the newest activation: among the
// enabled cameras of equal priority, the newest one is live.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/camera/CameraState.h"

namespace engine {

enum class BindingMode {
    LockToTarget,             // offset in the target's full frame
    LockToTargetWithWorldUp,  // offset in the target's heading only (no pitch or roll)
    WorldSpace,               // offset in world axes
};

struct FollowStage {
    bool enabled = true;
    BindingMode bindingMode = BindingMode::LockToTargetWithWorldUp;
    Vector3 followOffset{0, 0, -10};
    Vector3 damping{1, 1, 1};  // seconds to cover 99% of a change, per axis of the binding frame; 0 = rigid
};

struct AimStage {
    bool enabled = true;
    Vector3 trackedObjectOffset{0};  // in the look-at target's frame
    float horizontalDamping = 0.5f;  // seconds, as above
    float verticalDamping = 0.5f;
};

struct NoiseProfile {
    Vector3 positionAmplitude{0.04f, 0.04f, 0.02f};  // metres at gain 1 (camera right, up, forward)
    Vector3 rotationAmplitude{0.25f, 0.25f, 0.15f};  // degrees at gain 1 (pitch, yaw, roll)
    float frequency = 8.f;                           // cycles per second at frequency gain 1
};

struct NoiseStage {
    bool enabled = true;
    float amplitudeGain = 0.f;
    float frequencyGain = 1.f;
    NoiseProfile profile;
};

class VirtualCamera : public Component {
public:
    const char* TypeName() const override { return "VirtualCamera"; }
    ENGINE_REFERENCES(Component, Follow, LookAt)

    Ref<Transform> Follow;
    Ref<Transform> LookAt;
    int priority = 10;  // a higher priority wins over a newer activation
    float fieldOfView = 60.f;
    FollowStage body;
    AimStage aim;
    NoiseStage noise;

    // The state computed this frame (noise included).
    const CameraState& State() const { return state_; }
    // Larger for a later activation.
    std::uint64_t activationStamp() const { return activationStamp_; }
    // The next update places the camera exactly, without damping (after a teleport).
    void SnapNextUpdate() { stateValid_ = false; }
    // Computes this frame's state; the camera system calls it once per frame.
    void UpdateState(float dt);

    void OnEnable() override;
    void OnDisable() override;

    // Every enabled virtual camera.
    static std::vector<VirtualCamera*> AllEnabled();

private:
    Quaternion BindingFrame(const Transform& target) const;
    void ApplyNoise(float dt);

    CameraState state_;
    std::uint64_t activationStamp_ = 0;
    double noiseTime_ = 0;
    bool stateValid_ = false;
};

}  // namespace engine
