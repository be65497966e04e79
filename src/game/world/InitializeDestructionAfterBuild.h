#pragma once
// Prepares the destruction root on its object half a second after the start, once generated
// level geometry exists.
#include "platform/loop/MonoBehaviour.h"

namespace engine {
class RigidRoot;
}

namespace game {

class InitializeDestructionAfterBuild : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(InitializeDestructionAfterBuild)
    ENGINE_REFERENCES(engine::MonoBehaviour, destructionRoot)
    engine::Ref<engine::RigidRoot> destructionRoot;

    void Awake() override;
    void Start() override { StartCoroutine(InitializeLater()); }
    engine::Routine InitializeLater();
};

}  // namespace game
