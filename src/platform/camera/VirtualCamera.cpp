/*
 * Computes the state each virtual camera offers to the brains. UpdateState starts from the
 * object's transform, moves it toward the Follow target, turns it toward LookAt from the new
 * position, writes both back and then adds noise to state_ alone. The transform is where the next
 * frame starts, so damping carries on from it and the shake does not build up. Enabling a camera
 * puts it in the shared registry, stamps it and makes its next update snap.
 */
#include "platform/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/CameraSystem.h"
#include "platform/camera/PerlinNoise.h"
#include "platform/core/GameObject.h"

namespace engine {

namespace {
std::vector<Ref<VirtualCamera>>& Registry() {
    static std::vector<Ref<VirtualCamera>> cameras;
    return cameras;
}
// One counter for all the cameras, raised before use, so stamps are unique and start at 1; 0 means
// never activated.
std::uint64_t& ActivationCounter() {
    static std::uint64_t counter = 0;
    return counter;
}

// Fraction of the remaining distance covered in `dt` when 99% is covered in `damping` seconds.
float DampFactor(float damping, float dt) {
    if (damping <= 0.f) return 1.f;
    // 4.6051702 is ln 100, so a step of dt = damping leaves 1% of the distance. The result does
    // not depend on the frame rate: two half steps leave 10% of 10%, the same 1%.
    return 1.f - std::exp(-4.6051702f * dt / damping);
}

float Yaw(const Vector3& d) { return std::atan2(d.x, d.z); }
// Expects a unit vector; the clamp stops a rounding error just past 1 from making asin return NaN.
float Pitch(const Vector3& d) { return std::asin(std::clamp(d.y, -1.f, 1.f)); }
}  // namespace

void VirtualCamera::OnEnable() {
    CameraSystem::InstallFrameHook();
    activationStamp_ = ++ActivationCounter();
    // Damping from wherever the object stood while disabled would show as a glide, so the first
    // update snaps.
    stateValid_ = false;
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(Ref<VirtualCamera>(this));
}

void VirtualCamera::OnDisable() {
    std::erase_if(Registry(), [this](const Ref<VirtualCamera>& c) { return !c || c.get() == this; });
}

std::vector<VirtualCamera*> VirtualCamera::AllEnabled() {
    std::vector<VirtualCamera*> out;
    auto& r = Registry();
    std::erase_if(r, [](const Ref<VirtualCamera>& c) { return !c; });
    for (auto& c : r)
        if (c->isActiveAndEnabled()) out.push_back(c.get());
    return out;
}

Quaternion VirtualCamera::BindingFrame(const Transform& target) const {
    switch (body.bindingMode) {
        case BindingMode::LockToTarget: return target.rotation();
        case BindingMode::WorldSpace: return Quaternion(1, 0, 0, 0);
        case BindingMode::LockToTargetWithWorldUp: break;
    }
    Vector3 f = target.forward();
    f.y = 0;
    // A target facing straight up or down has no heading once flattened, so the world axes stand
    // in.
    if (math::SqrMagnitude(f) < 1e-10f) return Quaternion(1, 0, 0, 0);
    return math::LookRotation(f, Vector3(0, 1, 0));
}

void VirtualCamera::UpdateState(float dt) {
    Transform* self = transform();
    Vector3 position = self->position();
    Quaternion rotation = self->rotation();
    const bool snap = !stateValid_;
    bool moved = false;

    if (body.enabled && Follow) {
        Quaternion frame = BindingFrame(*Follow);
        Vector3 desired = Follow->position() + frame * body.followOffset;
        if (snap) {
            position = desired;
        } else {
            // The gap is turned into the binding frame, so that each damping value acts on the
            // target's own axis, and turned back before it is added.
            Vector3 delta = glm::inverse(frame) * (desired - position);
            delta.x *= DampFactor(body.damping.x, dt);
            delta.y *= DampFactor(body.damping.y, dt);
            delta.z *= DampFactor(body.damping.z, dt);
            position += frame * delta;
        }
        moved = true;
    }
    if (aim.enabled && LookAt) {
        Vector3 point = LookAt->position() + LookAt->rotation() * aim.trackedObjectOffset;
        Vector3 want = point - position;
        // With the camera on the point itself there is no direction to look in, so the rotation is
        // kept.
        if (math::SqrMagnitude(want) > 1e-10f) {
            want = math::Normalized(want);
            if (snap) {
                rotation = math::LookRotation(want, Vector3(0, 1, 0));
            } else {
                // Ease heading and pitch separately, as a camera operator would.
                Vector3 cur = rotation * Vector3(0, 0, 1);
                float yaw = Yaw(cur), pitch = Pitch(cur);
                // Folds the difference into half a turn either way, so the camera takes the short
                // way round: from 170 to -170 degrees, -340 becomes +20.
                float dYaw = std::remainder(Yaw(want) - yaw, 6.2831853f);
                yaw += dYaw * DampFactor(aim.horizontalDamping, dt);
                pitch += (Pitch(want) - pitch) * DampFactor(aim.verticalDamping, dt);
                Vector3 dir(std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw));
                rotation = math::LookRotation(dir, Vector3(0, 1, 0));
            }
            moved = true;
        }
    }
    // With neither stage at work the transform is left unwritten and the state simply copies it.
    if (moved) self->SetPositionAndRotation(position, rotation);
    state_ = {position, rotation, fieldOfView};
    ApplyNoise(dt);
    stateValid_ = true;
}

void VirtualCamera::ApplyNoise(float dt) {
    if (!noise.enabled) return;
    // Summing steps, rather than scaling a clock, lets the frequency change without a jump in the
    // shake. The time also runs on while the amplitude is 0.
    noiseTime_ += static_cast<double>(dt) * noise.frequencyGain * noise.profile.frequency;
    if (noise.amplitudeGain == 0.f) return;
    const float g = noise.amplitudeGain;
    const NoiseProfile& p = noise.profile;
    // Six independent channels; the offsets keep them off the lattice points where noise is 0.
    auto channel = [&](std::uint32_t k) { return PerlinNoise1D(noiseTime_ + 0.37 * k, 101u + k); };
    Vector3 shift(channel(0) * p.positionAmplitude.x, channel(1) * p.positionAmplitude.y,
                  channel(2) * p.positionAmplitude.z);
    Vector3 turn(channel(3) * p.rotationAmplitude.x, channel(4) * p.rotationAmplitude.y,
                 channel(5) * p.rotationAmplitude.z);
    // The shift is along the camera's axes before the shake turns them, so the position has to be
    // changed before the rotation.
    state_.position += state_.rotation * (shift * g);
    state_.rotation = state_.rotation * math::Euler(turn * g);
}

}  // namespace engine
