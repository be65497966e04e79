#pragma once
// Internal: binds clip curves to the transforms of an animated object (by relative path) and
// blends their values into channels — one per animated transform property — before writing
// them out. Channels not driven by the playing clips fall back to the values the transforms
// had when they were bound.
#include <unordered_map>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/References.h"
#include "platform/core/Transform.h"

namespace engine::animation {

struct Channel {
    ENGINE_FIELD_REFERENCES(target)
    Ref<Transform> target;
    CurveProperty property = CurveProperty::LocalPosition;
    Vector4 rest{0};   // the bound-time value (a quaternion for rotations)
    Vector4 value{0};  // the blended value being built this frame
};

class PoseBinding {
public:
    ENGINE_FIELD_REFERENCES(channels_)
    // Channel index of each curve of `clip` (-1 where the path does not exist), bound on first use.
    const std::vector<int>& Bind(Transform* root, const AnimationClip* clip);
    // Writes the rest values back and forgets every binding.
    void Restore();
    void Clear() {
        channels_.clear();
        clips_.clear();
    }

    std::vector<Channel>& channels() { return channels_; }
    // The value of one curve at a clip time, as a channel value.
    static Vector4 Sample(const TransformCurve& curve, float time);
    static Vector4 Mix(CurveProperty property, const Vector4& a, const Vector4& b, float w);
    void Write(const Channel& c) const;

private:
    int ChannelFor(Transform* target, CurveProperty property);

    std::vector<Channel> channels_;
    std::unordered_map<const AnimationClip*, std::vector<int>> clips_;
};

}  // namespace engine::animation
