#pragma once
// Sits on the object that carries the real Camera and shows the live virtual camera: the
// enabled one with the highest priority and, among equals, the one activated last. When the
// live camera changes, the brain blends position, rotation and field of view from what it
// showed to the new camera over `defaultBlend.time` seconds (ease in and out by default; a Cut
// switches at once). A blend from a camera that is still enabled follows it as it moves.
// Only virtual cameras on layers the Camera draws are considered, so two brains can film
// different things. Updated on FramePhase::PreRender, after every LateUpdate.
#include "platform/camera/CameraState.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Callback.h"
#include "platform/core/Component.h"

namespace engine {

enum class CameraBlendStyle { Cut, EaseInOut, Linear };

struct CameraBlendDefinition {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float time = 0.5f;  // seconds
};

class CameraBrain : public Component {
public:
    const char* TypeName() const override { return "CameraBrain"; }

    CameraBlendDefinition defaultBlend;
    bool ignoreTimeScale = false;  // blend in real time
    // Raised when another virtual camera goes live: (incoming, outgoing or null).
    CallbackList<VirtualCamera*, VirtualCamera*> cameraActivated;

    VirtualCamera* ActiveVirtualCamera() const { return live_.get(); }
    bool IsBlending() const { return blend_.active; }
    // 0 at the start of a blend, 1 once it is done (1 when not blending).
    float BlendWeight() const;
    // What the camera shows now.
    const CameraState& OutputState() const { return output_; }

    // Picks the live camera, advances the blend and places the camera (the camera system calls it).
    void UpdateBrain(float dt, float unscaledDt);

    void OnEnable() override;
    void OnDisable() override;

    static std::vector<CameraBrain*> AllEnabled();

private:
    VirtualCamera* PickLive() const;
    void StartTransition(VirtualCamera* incoming, VirtualCamera* outgoing);

    struct Blend {
        ENGINE_FIELD_REFERENCES(from)
        bool active = false;
        Ref<VirtualCamera> from;  // followed while it stays enabled
        CameraState fromState;
        float elapsed = 0, duration = 0;
        CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    };
    Ref<VirtualCamera> live_;
    std::uint64_t liveStamp_ = 0;
    Blend blend_;
    CameraState output_;
    bool hasOutput_ = false;
};

}  // namespace engine
