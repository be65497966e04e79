/*
 * Looks up the rigid root in Awake, then initialises it from a delayed coroutine; without a root
 * nothing happens.
 */
#include "game/world/InitializeDestructionAfterBuild.h"

#include "platform/destruction/RigidRoot.h"

namespace game {

void InitializeDestructionAfterBuild::Awake() { destructionRoot = GetComponent<engine::RigidRoot>(); }

engine::Routine InitializeDestructionAfterBuild::InitializeLater() {
    co_await engine::WaitForSeconds(0.5);
    if (destructionRoot) destructionRoot->Initialize();
}

}  // namespace game
