#pragma once
// A group of pick-ups laid along the track by an object placer. When the level starts it can
// swap every toxic barrel of the group for the player character's own barrel design.
#include "platform/loop/MonoBehaviour.h"

namespace engine {
class ObjectPlacer;
}

namespace game {

class BarrelCluster : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(BarrelCluster)
    ENGINE_REFERENCES(engine::MonoBehaviour, controller)
    engine::Ref<engine::ObjectPlacer> controller;

    void Start() override;
    // Replaces each child of the placer on the "ToxicBarrel" layer by a copy of `barrelTemplate`
    // at its place; other children stay.
    void SetBarrel(engine::GameObject* barrelTemplate);
};

}  // namespace game
