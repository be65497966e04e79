#pragma once
// Switches between the capture cameras (virtual cameras, each on its own object) and the menu
// camera on request of the debug sheet's camera actions. Every camera event first switches every
// capture camera off; the requested one comes back on one frame later, so the camera system
// treats it as newly activated and blends to it.
#include <string>
#include <vector>

#include "game/foundation/ScriptableEvent.h"
#include "game/foundation/Singletons.h"
#include "platform/loop/Routine.h"

namespace game {

class UACameras : public MonoSingleton<UACameras> {
public:
    ENGINE_TYPE_NAME(UACameras)
    ENGINE_REFERENCES(MonoSingleton<UACameras>, _gameCamera, menuCamera, cameras)
    engine::Ref<engine::GameObject> _gameCamera;
    engine::Ref<engine::GameObject> menuCamera;
    std::vector<engine::Ref<engine::GameObject>> cameras;
    std::vector<ScriptableEvent<>*> cameraEvents;

    // The chosen capture camera's name, "Default" before any choice.
    std::string CurrentGameCamera() const;

    void Start() override;
    void EnableCamera(engine::GameObject* holder);
    // Wired to the start of a run.
    void OnGameStart();
    void DisableAll();
    void EnableMenuCamera(bool enable);
    engine::Routine EnableCameraRoutine(engine::Ref<engine::GameObject> holder);

protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;
};

}  // namespace game
