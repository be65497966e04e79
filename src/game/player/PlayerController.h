#pragma once
// A free-standing test component (not used by the run): holding W pushes the body forward,
// its speed capped.
#include "platform/loop/MonoBehaviour.h"

namespace engine {
class Rigidbody;
}

namespace game {

class PlayerController : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(PlayerController)
    ENGINE_REFERENCES(engine::MonoBehaviour, Body)
    engine::Ref<engine::Rigidbody> Body;
    float MaxSpeed = 4.f;
    float DragForce = 25.f;

    void Awake() override;
    void Update() override;
};

}  // namespace game
