#pragma once
// Frames the victory pose by the form the monster stands in: the win camera rides on the monster
// (so it already follows its growth scale), and a later, taller form moves it back and up and
// aims it higher by as much as that form outgrows the first, so the whole monster, face
// included, stays in the shot.
#include "platform/core/Math.h"
#include "platform/loop/MonoBehaviour.h"

namespace engine {
class VirtualCamera;
}

namespace game {

class Character_Controller;

class WinCameraFraming : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(WinCameraFraming)
    ENGINE_REFERENCES(engine::MonoBehaviour, monster, winCamera)
    engine::Ref<Character_Controller> monster;
    engine::Ref<engine::VirtualCamera> winCamera;

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Place();
    bool captured_ = false;
    engine::Vector3 authoredPosition_{0}, authoredAim_{0};
};

}  // namespace game
