/*
 * Turns the states of the virtual cameras into the placement of the real ones. The frame hook
 * calls UpdateAll, which updates the virtual cameras first, so that the brains read states of the
 * same frame. A brain then picks its live camera, starts a cut or a blend if the pick has changed,
 * mixes the states and writes the result to its own transform and Camera. Enabled brains are found
 * through one shared list, which OnEnable fills.
 */
#include "platform/camera/CameraBrain.h"

#include <algorithm>

#include "platform/camera/CameraSystem.h"
#include "platform/core/GameObject.h"
#include "platform/loop/Engine.h"
#include "platform/loop/Time.h"
#include "platform/render/Camera.h"

namespace engine {

namespace {
std::vector<Ref<CameraBrain>>& Brains() {
    static std::vector<Ref<CameraBrain>> brains;
    return brains;
}

// EaseInOut is a smoothstep, flat at both ends: 0.25 gives 0.0625 * 2.5 = 0.156, and 0.5 gives
// 0.5. Other styles stay linear.
float Ease(CameraBlendStyle style, float t) {
    t = math::Clamp01(t);
    return style == CameraBlendStyle::EaseInOut ? t * t * (3.f - 2.f * t) : t;
}
}  // namespace

// ---- the camera system ----

void CameraSystem::InstallFrameHook() {
    // Brains and virtual cameras both call this when enabled. A second hook would advance damping
    // and blends twice a frame.
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::Get().AddHook(
        FramePhase::PreRender, 0, [](float dt) { UpdateAll(dt); }, "cameras");
}

void CameraSystem::UpdateAll(float dt) {
    for (VirtualCamera* v : VirtualCamera::AllEnabled()) v->UpdateState(dt);
    for (CameraBrain* b : CameraBrain::AllEnabled()) b->UpdateBrain(dt, Time::unscaledDeltaTime());
}

// ---- the brain ----

void CameraBrain::OnEnable() {
    CameraSystem::InstallFrameHook();
    auto& b = Brains();
    if (std::find(b.begin(), b.end(), this) == b.end()) b.push_back(Ref<CameraBrain>(this));
}

void CameraBrain::OnDisable() {
    std::erase_if(Brains(), [this](const Ref<CameraBrain>& b) { return !b || b.get() == this; });
}

std::vector<CameraBrain*> CameraBrain::AllEnabled() {
    std::vector<CameraBrain*> out;
    auto& b = Brains();
    // Dead references must go before the loop below, which dereferences each entry. The result is
    // a separate list, so later changes to Brains() do not disturb a caller's loop.
    std::erase_if(b, [](const Ref<CameraBrain>& r) { return !r; });
    for (auto& r : b)
        if (r->isActiveAndEnabled()) out.push_back(r.get());
    return out;
}

float CameraBrain::BlendWeight() const {
    if (!blend_.active || blend_.duration <= 0) return 1.f;
    return Ease(blend_.style, blend_.elapsed / blend_.duration);
}

VirtualCamera* CameraBrain::PickLive() const {
    const Camera* cam = GetComponent<Camera>();
    const std::uint32_t mask = cam ? cam->cullingMask : LayerMask::Everything();
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : VirtualCamera::AllEnabled()) {
        const int layer = v->gameObject()->layer;
        // A layer outside 0..31 has no bit in the mask, and shifting by it would be undefined, so
        // such a camera is not filtered out.
        if (layer >= 0 && layer < 32 && !(mask & (1u << layer))) continue;
        // Priority 11 with stamp 1 beats priority 10 with stamp 7, which beats priority 10 with
        // stamp 5.
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->activationStamp() > best->activationStamp()))
            best = v;
    }
    return best;
}

void CameraBrain::StartTransition(VirtualCamera* incoming, VirtualCamera* outgoing) {
    // Before the first output there is nothing shown to blend from, so the first camera is a cut.
    const bool cut = !hasOutput_ || defaultBlend.style == CameraBlendStyle::Cut || defaultBlend.time <= 0.f;
    if (cut) {
        blend_ = Blend{};
    } else {
        // Interrupting a blend starts the next one from what is shown now.
        Blend next;
        next.active = true;
        // With no `from` to follow, fromState stays fixed at the last output, so the picture does
        // not jump when a blend is interrupted.
        next.from = blend_.active ? nullptr : outgoing;
        next.fromState = output_;
        next.duration = defaultBlend.time;
        next.style = defaultBlend.style;
        blend_ = next;
    }
    cameraActivated.Invoke(incoming, outgoing);
}

void CameraBrain::UpdateBrain(float dt, float unscaledDt) {
    VirtualCamera* target = PickLive();
    VirtualCamera* current = live_.get();
    // The stamp catches a live camera that was disabled and enabled again between updates: the
    // pointer is the same, but it is a new activation.
    if (target && (target != current || target->activationStamp() != liveStamp_)) {
        live_ = target;
        liveStamp_ = target->activationStamp();
        StartTransition(target, current);
    }
    if (!target) return;  // nothing live: the camera stays where it is

    CameraState shown = target->State();
    if (blend_.active) {
        blend_.elapsed += ignoreTimeScale ? unscaledDt : dt;
        // If the old camera is disabled or gone, the blend carries on from its last known state.
        if (VirtualCamera* from = blend_.from.get(); from && from->isActiveAndEnabled())
            blend_.fromState = from->State();
        // Resetting the blend also lets go of `from`; the target is then shown unmixed.
        if (blend_.elapsed >= blend_.duration)
            blend_ = Blend{};
        else
            shown = CameraState::Lerp(blend_.fromState, shown, BlendWeight());
    }
    output_ = shown;
    hasOutput_ = true;
    transform()->SetPositionAndRotation(output_.position, output_.rotation);
    if (Camera* cam = GetComponent<Camera>()) cam->fieldOfView = output_.fieldOfView;
}

}  // namespace engine
