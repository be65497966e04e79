/*
 * Registers the boot and main scenes with the scene manager, pairing each scene constant with its
 * name and builder function.
 */
#include "content/BootScene.h"
#include "content/Content.h"
#include "content/MainScene.h"
#include "platform/loop/SceneManager.h"

namespace content {

void RegisterScenes() {
    engine::SceneManager::RegisterScene(kBootScene, "Boot", BuildBootScene);
    engine::SceneManager::RegisterScene(kMainScene, "Main", BuildMainScene);
}

}  // namespace content
