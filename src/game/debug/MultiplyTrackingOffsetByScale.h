#pragma once
// Widens a virtual camera's follow offset as the player monster grows: the offset follows the
// monster's scale, eased by a tenth of the remaining difference each frame.
#include "platform/core/Math.h"
#include "platform/loop/MonoBehaviour.h"

namespace engine {
class VirtualCamera;
struct FollowStage;
}  // namespace engine

namespace game {

class MultiplyTrackingOffsetByScale : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(MultiplyTrackingOffsetByScale)
    ENGINE_REFERENCES(engine::MonoBehaviour, cam)
    engine::Ref<engine::VirtualCamera> cam;
    // The fraction of the remaining difference covered per frame.
    float smoothing = 0.1f;

    void Awake() override;
    void Update() override;

    float previousScale() const { return _previousScale; }

private:
    engine::FollowStage* _transposer = nullptr;
    engine::Vector3 _offset{0};
    float _previousScale = 1.f;
};

}  // namespace game
