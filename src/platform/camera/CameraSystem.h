#pragma once
// Runs the cameras once per frame on FramePhase::PreRender (after LateUpdate, so followed
// targets have moved): every enabled virtual camera computes its state, then every brain
// places its real camera. Installed on first use.
namespace engine {

class CameraSystem {
public:
    static void InstallFrameHook();
    // One camera update; the frame hook calls it with the frame's game time step.
    static void UpdateAll(float dt);
};

}  // namespace engine
