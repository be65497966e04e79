#pragma once
// The legacy animation player: clips by name, one playing at a time. Play(name) stops the
// others and starts that clip from its beginning; events reach the object's
// IAnimationEventReceiver components as with the Animator.
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/PoseBinding.h"

namespace engine {

// Default: the clip's own loop flag (Loop or Once). Once stops at the end and holds the last
// pose; ClampForever holds it and keeps counting as playing; PingPong runs back and forth.
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

struct AnimationState {
    ENGINE_FIELD_REFERENCES(clip)
    std::string name;
    Ref<AnimationClip> clip;
    float time = 0;  // seconds since the clip started
    float speed = 1;
    WrapMode wrapMode = WrapMode::Default;
    bool enabled = false;  // playing
    float length() const;
    float normalizedTime() const { return length() > 0 ? time / length() : 0.f; }
};

class Animation : public animation::Animated {
public:
    Animation() = default;
    Animation(const Animation& o);
    const char* TypeName() const override { return "Animation"; }
    ENGINE_REFERENCES(animation::Animated, clip, states_, pose_)

    Ref<AnimationClip> clip;  // the default clip
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Default;  // for clips whose own mode is Default

    // The clip's asset name when `name` is empty.
    void AddClip(AnimationClip* c, std::string name = {});
    AnimationClip* GetClip(std::string_view name) const;
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    AnimationState* operator[](std::string_view name) { return Find(name); }

    // The default clip; false when there is none.
    bool Play();
    bool Play(std::string_view name);
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;
    // Applies the current times to the pose now.
    void Sample();

    void OnEnable() override;
    void OnDisable() override;
    void Tick(float scaledDelta, float unscaledDelta) override;

private:
    AnimationState* Find(std::string_view name);
    const AnimationState* Find(std::string_view name) const;
    WrapMode ModeOf(const AnimationState& s) const;
    void Advance(AnimationState& s, float dt);
    void Apply(const AnimationState& s);

    std::vector<AnimationState> states_;
    animation::PoseBinding pose_;
    std::vector<const AnimationEvent*> pendingEvents_;
    bool autoPlayed_ = false;
};

}  // namespace engine
