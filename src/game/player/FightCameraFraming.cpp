#include "game/player/FightCameraFraming.h"

#include <algorithm>

namespace game {

namespace {
float MonsterScale(const engine::Transform* monster) { return monster ? monster->lossyScale().x : 1.f; }
}  // namespace

void FightCameraFraming::OnEnable() {
    // The authored (or stored override) spot is taken when the fight first shows the camera.
    if (!captured_) {
        authoredLocalPosition_ = transform()->localPosition();
        captured_ = true;
    }
    scale_ = MonsterScale(monster.get());
    Place(scale_);
}

void FightCameraFraming::LateUpdate() {
    // Eased, so a punch's squash and stretch does not shake the shot.
    scale_ += (MonsterScale(monster.get()) - scale_) * 0.1f;
    Place(scale_);
}

void FightCameraFraming::Place(float scale) {
    engine::Vector3 back = transform()->localRotation() * engine::Vector3(0, 0, -1);
    transform()->SetLocalPosition(authoredLocalPosition_ + back * (pullBackPerScale * std::max(0.f, scale - 1.f)));
}

}  // namespace game
