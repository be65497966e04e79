#pragma once
// A trigger volume that breaks what it touches: it demolishes every Rigid it meets and releases
// the waiting pieces of rigid roots (a building shown as pieces that have not fallen yet).
// Content moves it along with whatever should plough through buildings (the thrown enemy).
// It brings its own kinematic body and, when its object has no trigger, a trigger sphere.
#include "platform/loop/MonoBehaviour.h"

namespace engine {

class Collider;

class DestructionActivator final : public MonoBehaviour {
public:
    const char* TypeName() const override { return "DestructionActivator"; }

    float radius = 4.f;  // of the trigger sphere added when the object has none (read at start)
    bool demolishRigids = true;
    bool activatePieces = true;
    float pushSpeed = 3.f;  // m/s added to activated pieces, away from the activator

    int demolitions() const { return demolitions_; }
    int activations() const { return activations_; }

    void Start() override;
    void OnTriggerEnter(Collider* other) override;

private:
    int demolitions_ = 0;
    int activations_ = 0;
};

}  // namespace engine
