/*
 * Camera requests pass through EnableCamera, which either starts the off-and-on routine or, in
 * menu-camera mode, just stores the choice in _gameCamera. OnGameStart later activates that stored
 * choice. The cameraEvents subscriptions made on singleton awake are removed on destroy.
 */
#include "game/debug/UACameras.h"

#include "game/debug/DebugOptions.h"
#include "platform/core/GameObject.h"

namespace game {

std::string UACameras::CurrentGameCamera() const { return _gameCamera ? _gameCamera->name : "Default"; }

void UACameras::OnSingletonAwake() {
    for (ScriptableEvent<>* e : cameraEvents)
        if (e) e->AddOnInvoked(this, &UACameras::DisableAll);
}

void UACameras::OnSingletonDestroy() {
    for (ScriptableEvent<>* e : cameraEvents)
        if (e) e->RemoveOnInvoked(this, &UACameras::DisableAll);
}

void UACameras::Start() {
    if (DebugOptions::UAUseMenuCamera()) EnableCamera(menuCamera.get());
}

void UACameras::EnableCamera(engine::GameObject* holder) {
    // A null holder is not the menu: it clears the remembered camera, and CurrentGameCamera
    // reports "Default" again.
    const bool isMenu = holder && holder == menuCamera.get();
    if (isMenu || !DebugOptions::UAUseMenuCamera()) {
        // Cancels a switch still waiting for its frame to end; otherwise the earlier camera would
        // also come on.
        StopAllCoroutines();
        StartCoroutine(EnableCameraRoutine(holder));
    }
    // Remembered even while the menu camera shows: the run switches to it when it starts.
    if (!isMenu) _gameCamera = holder;
}

engine::Routine UACameras::EnableCameraRoutine(engine::Ref<engine::GameObject> holder) {
    if (holder) holder->SetActive(false);
    co_await engine::WaitForEndOfFrame();
    // Tested again because the object may have been destroyed during the wait.
    if (holder) holder->SetActive(true);
}

void UACameras::OnGameStart() {
    if (menuCamera) menuCamera->SetActive(false);
    if (DebugOptions::UAUseMenuCamera() && _gameCamera) _gameCamera->SetActive(true);
}

void UACameras::DisableAll() {
    for (auto& camera : cameras)
        if (camera) camera->SetActive(false);
}

void UACameras::EnableMenuCamera(bool enable) {
    if (menuCamera) menuCamera->SetActive(enable);
}

}  // namespace game
