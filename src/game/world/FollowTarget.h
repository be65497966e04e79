#pragma once
// Keeps an object glued to a moving target: after each frame's updates, or through its rigid
// body in the physics step.
#include "platform/loop/MonoBehaviour.h"

namespace engine {
class Rigidbody;
}

namespace game {

class FollowTarget : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(FollowTarget)
    ENGINE_REFERENCES(engine::MonoBehaviour, targetToFollow, rb)
    engine::Ref<engine::Transform> targetToFollow;
    engine::Vector3 offset{0};
    bool usePhysics = false;
    engine::Ref<engine::Rigidbody> rb;
    bool followRotation = false;
    bool useOffset = false;

    void Awake() override;
    void LateUpdate() override;
    void FixedUpdate() override;
};

}  // namespace game
