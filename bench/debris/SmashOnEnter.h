#pragma once
// The benchmark's building: on the first touch of a "Player", the intact version goes and the
// pre-broken one bursts (the game's own building component does the same, and more).
#include "platform/destruction/RigidRoot.h"
#include "platform/loop/MonoBehaviour.h"

namespace bench {

class SmashOnEnter final : public engine::MonoBehaviour {
public:
    const char* TypeName() const override { return "SmashOnEnter"; }
    engine::Ref<engine::GameObject> intact;
    engine::Ref<engine::RigidRoot> voxels;
    bool smashed = false;
    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace bench
