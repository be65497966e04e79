/*
 * Puts stored framing overrides onto three virtual cameras and writes new values through to
 * SaveData. Each camera has a group flag that Start checks before restoring; the axis setters
 * ignore it, changing the live camera and storing the number either way. Values are kept one axis
 * at a time under their own float keys, so a key given to a setter must match the one Start reads.
 * The run camera is framed by its follow offset, the other two by their local transforms.
 */
#include "game/player/CameraManager.h"

#include "game/persistence/SaveData.h"
#include "platform/camera/VirtualCamera.h"

namespace game {

namespace {
// A key that was never saved reads as 0, so a group is off until it is switched on.
bool Flag(const char* key) { return SaveData::GetInt(key, 0) == 1; }
void SetFlag(const char* key, bool on) { SaveData::SetInt(key, on ? 1 : 0); }
// The live value doubles as the default: an axis that was never saved keeps the framing it already
// has.
float Stored(const char* key, float current) { return SaveData::GetFloat(key, current); }
}  // namespace

// Points inside the camera object, so the result is valid only as long as that camera is.
engine::FollowStage* CameraManager::_transposer() const { return vcam ? &vcam->body : nullptr; }

bool CameraManager::ChangeCameraPosition() { return Flag("ChangeCameraPosition"); }
// Only stores the flag; the camera does not move until a later Start reads it.
void CameraManager::SetChangeCameraPosition(bool on) { SetFlag("ChangeCameraPosition", on); }
bool CameraManager::ChangeFightCameraPosition() { return Flag("ChangeFightCameraPosition"); }
void CameraManager::SetChangeFightCameraPosition(bool on) { SetFlag("ChangeFightCameraPosition", on); }
bool CameraManager::ChangeWinCameraPosition() { return Flag("ChangeWinCameraPosition"); }
void CameraManager::SetChangeWinCameraPosition(bool on) { SetFlag("ChangeWinCameraPosition", on); }

void CameraManager::Start() {
    // The camera check matters beyond null safety: CameraPosition gives zeros without one, and the
    // setters would then save those zeros for axes never stored.
    if (ChangeCameraPosition() && _transposer()) {
        engine::Vector3 p = CameraPosition();
        // The setters save what they apply, so one pass fills in the missing keys. With an offset
        // of (0, 5, -10) and only CameraY stored as 7, the result is (0, 7, -10), and CameraX and
        // CameraZ are now stored as 0 and -10.
        SetCameraX(Stored("CameraX", p.x));
        SetCameraY(Stored("CameraY", p.y));
        SetCameraZ(Stored("CameraZ", p.z));
    }
    if (ChangeFightCameraPosition() && fightCam) {
        engine::Vector3 p = FightCameraPosition();
        SetFightCameraX(Stored("FightCameraX", p.x));
        SetFightCameraY(Stored("FightCameraY", p.y));
        SetFightCameraZ(Stored("FightCameraZ", p.z));
        // All three angles are read before any is set, so the defaults for Y and Z come from the
        // original rotation and not from one already partly changed.
        engine::Vector3 r = FightCameraRotation();
        SetFightCameraRotationX(Stored("FightCameraRotationX", r.x));
        SetFightCameraRotationY(Stored("FightCameraRotationY", r.y));
        SetFightCameraRotationZ(Stored("FightCameraRotationZ", r.z));
    }
    if (ChangeWinCameraPosition() && winCam) {
        engine::Vector3 p = WinCameraPosition();
        SetWinCameraX(Stored("WinCameraX", p.x));
        SetWinCameraY(Stored("WinCameraY", p.y));
        SetWinCameraZ(Stored("WinCameraZ", p.z));
    }
}

// ---- run camera ----

engine::Vector3 CameraManager::CameraPosition() const {
    engine::FollowStage* body = _transposer();
    return body ? body->followOffset : engine::Vector3(0);
}

void CameraManager::SetCameraAxis(int axis, float value, const char* key) {
    // Without a camera the value is still saved, ready for a level that has one.
    if (engine::FollowStage* body = _transposer()) body->followOffset[axis] = value;
    SaveData::SetFloat(key, value);
}
void CameraManager::SetCameraX(float x) { SetCameraAxis(0, x, "CameraX"); }
void CameraManager::SetCameraY(float y) { SetCameraAxis(1, y, "CameraY"); }
void CameraManager::SetCameraZ(float z) { SetCameraAxis(2, z, "CameraZ"); }

// ---- fight camera ----

// The fight camera stands in the enemy's frame, and the enemy is moved onto its arena spot when the
// level starts, in no fixed order with this Start. Its framing is therefore kept relative to that
// frame (the world, when the camera has no parent): it lands where it was tuned, on every level.
engine::Vector3 CameraManager::FightCameraPosition() const {
    return fightCam ? fightCam->transform()->localPosition() : engine::Vector3(0);
}

void CameraManager::SetFightCameraAxis(int axis, float value, const char* key) {
    if (fightCam) {
        // The position comes back as a copy, so one axis is replaced in it and the whole vector is
        // written back.
        engine::Vector3 p = fightCam->transform()->localPosition();
        p[axis] = value;
        fightCam->transform()->SetLocalPosition(p);
    }
    SaveData::SetFloat(key, value);
}
void CameraManager::SetFightCameraX(float x) { SetFightCameraAxis(0, x, "FightCameraX"); }
void CameraManager::SetFightCameraY(float y) { SetFightCameraAxis(1, y, "FightCameraY"); }
void CameraManager::SetFightCameraZ(float z) { SetFightCameraAxis(2, z, "FightCameraZ"); }

engine::Vector3 CameraManager::FightCameraRotation() const {
    return fightCam ? fightCam->transform()->localEulerAngles() : engine::Vector3(0);
}

void CameraManager::SetFightCameraAngle(int axis, float degrees, const char* key) {
    if (fightCam) {
        // The other two angles are whatever the transform reports at this moment, and they are
        // written back together with the new one.
        engine::Vector3 e = fightCam->transform()->localEulerAngles();
        e[axis] = degrees;
        fightCam->transform()->SetLocalEulerAngles(e);
    }
    SaveData::SetFloat(key, degrees);
}
void CameraManager::SetFightCameraRotationX(float x) { SetFightCameraAngle(0, x, "FightCameraRotationX"); }
void CameraManager::SetFightCameraRotationY(float y) { SetFightCameraAngle(1, y, "FightCameraRotationY"); }
void CameraManager::SetFightCameraRotationZ(float z) { SetFightCameraAngle(2, z, "FightCameraRotationZ"); }

// ---- win camera ----

engine::Vector3 CameraManager::WinCameraPosition() const {
    return winCam ? winCam->transform()->localPosition() : engine::Vector3(0);
}

void CameraManager::SetWinCameraAxis(int axis, float value, const char* key) {
    // Unlike the run camera, this moves the camera's own transform, relative to its parent.
    if (winCam) {
        engine::Vector3 p = winCam->transform()->localPosition();
        p[axis] = value;
        winCam->transform()->SetLocalPosition(p);
    }
    SaveData::SetFloat(key, value);
}
void CameraManager::SetWinCameraX(float x) { SetWinCameraAxis(0, x, "WinCameraX"); }
void CameraManager::SetWinCameraY(float y) { SetWinCameraAxis(1, y, "WinCameraY"); }
void CameraManager::SetWinCameraZ(float z) { SetWinCameraAxis(2, z, "WinCameraZ"); }

}  // namespace game
