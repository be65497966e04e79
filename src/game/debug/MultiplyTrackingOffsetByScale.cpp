/*
 * Awake captures the camera's authored offset, and Update rescales that stored copy each frame, so
 * the scaling never compounds.
 */
#include "game/debug/MultiplyTrackingOffsetByScale.h"

#include "game/level/GameManager.h"
#include "game/player/Character_Controller.h"
#include "platform/camera/VirtualCamera.h"

namespace game {

void MultiplyTrackingOffsetByScale::Awake() {
    if (!cam) cam = GetComponent<engine::VirtualCamera>();
    _transposer = cam ? &cam->body : nullptr;
    if (_transposer) _offset = _transposer->followOffset;
    _previousScale = 1.f;
}

void MultiplyTrackingOffsetByScale::Update() {
    GameManager* gm = GameManager::instance();
    if (!_transposer || !cam || !gm || !gm->charCon) return;
    const float s = gm->charCon->transform()->localScale().x;
    // With smoothing 0.1 and a scale jumping from 1 to 2, successive frames give 1.1, 1.19, 1.271.
    _previousScale += (s - _previousScale) * smoothing;
    _transposer->followOffset = _offset * _previousScale;
}

}  // namespace game
