#pragma once
// Lets the debug options sheet override the framing of the run, fight and win cameras at run
// time, and keeps each override in the persistent settings so it comes back on later levels.
#include "game/foundation/Singletons.h"
#include "platform/core/Math.h"

namespace engine {
class VirtualCamera;
struct FollowStage;
}  // namespace engine

namespace game {

class CameraManager : public MonoSingleton<CameraManager> {
public:
    ENGINE_TYPE_NAME(CameraManager)
    ENGINE_REFERENCES(MonoSingleton<CameraManager>, vcam, fightCam, winCam)
    engine::Ref<engine::VirtualCamera> vcam;
    engine::Ref<engine::VirtualCamera> fightCam;
    engine::Ref<engine::VirtualCamera> winCam;
    // The follow stage of `vcam` (null without it).
    engine::FollowStage* _transposer() const;

    void Start() override;

    // Override groups; reading is true only for a stored 1.
    static bool ChangeCameraPosition();
    static void SetChangeCameraPosition(bool on);
    static bool ChangeFightCameraPosition();
    static void SetChangeFightCameraPosition(bool on);
    static bool ChangeWinCameraPosition();
    static void SetChangeWinCameraPosition(bool on);

    engine::Vector3 CameraPosition() const;
    void SetCameraX(float x);
    void SetCameraY(float y);
    void SetCameraZ(float z);

    // Relative to the fight camera's parent (the enemy standing on its arena spot).
    engine::Vector3 FightCameraPosition() const;
    void SetFightCameraX(float x);
    void SetFightCameraY(float y);
    void SetFightCameraZ(float z);
    engine::Vector3 FightCameraRotation() const;
    void SetFightCameraRotationX(float x);
    void SetFightCameraRotationY(float y);
    void SetFightCameraRotationZ(float z);

    engine::Vector3 WinCameraPosition() const;
    void SetWinCameraX(float x);
    void SetWinCameraY(float y);
    void SetWinCameraZ(float z);

private:
    void SetCameraAxis(int axis, float value, const char* key);
    void SetFightCameraAxis(int axis, float value, const char* key);
    void SetFightCameraAngle(int axis, float degrees, const char* key);
    void SetWinCameraAxis(int axis, float value, const char* key);
};

}  // namespace game
