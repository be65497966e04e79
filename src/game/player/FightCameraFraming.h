#pragma once
// Pulls the fight camera back as the player's monster grows, so a giant last form does not fill
// the frame: the camera keeps its authored direction and moves along it, by `pullBackPerScale`
// for each unit of the monster's scale above 1.
#include "platform/loop/MonoBehaviour.h"

namespace game {

class FightCameraFraming : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(FightCameraFraming)
    ENGINE_REFERENCES(engine::MonoBehaviour, monster)
    engine::Ref<engine::Transform> monster;
    float pullBackPerScale = 8.f;

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Place(float scale);
    bool captured_ = false;
    engine::Vector3 authoredLocalPosition_{0};
    float scale_ = 1.f;
};

}  // namespace game
