/*
 * Pushes a rigidbody along +Z while W is held, except on Android, and caps its speed on each
 * update.
 */
#include "game/player/PlayerController.h"

#include "platform/input/Input.h"
#include "platform/loop/Application.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void PlayerController::Awake() { Body = GetComponent<engine::Rigidbody>(); }

void PlayerController::Update() {
    if (!Body) return;
    if (engine::Application::platform() != engine::RuntimePlatform::Android &&
        engine::Input::GetKey(engine::KeyCode::W))
        Body->AddForce(engine::Vector3(0, 0, DragForce));
    engine::Vector3 v = Body->velocity();
    float speed = engine::math::Magnitude(v);
    // Scaling the whole vector keeps its direction: at a cap of 4, (0, 0, 5) is multiplied by 0.8.
    if (speed > MaxSpeed) Body->SetVelocity(v * (MaxSpeed / speed));
}

}  // namespace game
