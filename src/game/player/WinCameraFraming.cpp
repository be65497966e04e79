/*
 * Sets the win camera's position and aim offset on enable and in each LateUpdate, scaling the
 * framing captured on first enable.
 */
#include "game/player/WinCameraFraming.h"

#include <algorithm>

#include "game/player/Character_Controller.h"
#include "platform/camera/VirtualCamera.h"

namespace game {

void WinCameraFraming::OnEnable() {
    // The authored (or stored override) framing is taken when the win first shows the camera.
    if (!captured_ && winCamera) {
        authoredPosition_ = transform()->localPosition();
        authoredAim_ = winCamera->aim.trackedObjectOffset;
        captured_ = true;
    }
    Place();
}

void WinCameraFraming::LateUpdate() { Place(); }

void WinCameraFraming::Place() {
    Character_Controller* cc = monster.get();
    if (!captured_ || !cc || !winCamera) return;
    const float scale = std::max(cc->transform()->localScale().y, 1e-3f);
    // Dividing out the growth scale leaves the form's own share: a framing scale of 3 at local
    // scale 2 gives 1.5.
    const float formRatio = std::max(cc->FramingScale() / scale, 1.f);
    // Multiplying the captured values, not the current ones, keeps the ratio from compounding.
    transform()->SetLocalPosition(authoredPosition_ * formRatio);
    winCamera->aim.trackedObjectOffset = authoredAim_ * formRatio;
}

}  // namespace game
