#pragma once
// Internal: the frame hook that steps every enabled animator and legacy animation player in
// FramePhase::Animation (after the tweens, before LateUpdate).
#include <vector>

#include "platform/core/Component.h"

namespace engine::animation {

class Animated : public Component {
public:
    Animated() = default;
    Animated(const Animated& o) : Component(o) {}
    // Called once per frame while enabled, with the frame's game and real deltas.
    virtual void Tick(float scaledDelta, float unscaledDelta) = 0;

protected:
    void StartTicking();
    void StopTicking();

private:
    friend class AnimationSystem;
    int slot_ = -1;
};

class AnimationSystem {
public:
    static AnimationSystem& Get();
    void Add(Animated* a);
    void Remove(Animated* a);
    void Update(float scaledDelta, float unscaledDelta);
    size_t count() const { return list_.size(); }

private:
    AnimationSystem();
    std::vector<Animated*> list_;  // enabled members; they leave before they can be destroyed
    std::vector<ObjectId> snapshot_;
};

}  // namespace engine::animation
