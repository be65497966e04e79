/*
 * Each curve of a clip is resolved to an index into one shared channel list, so curves from
 * different clips that drive the same property of the same transform meet in one channel.
 * Positions, scales and rotations all travel as Vector4, rotations as quaternions, which lets
 * sampling, mixing and writing share one value type. A channel's rest value is read from the live
 * transform when the channel is first made, so it is whatever the transform held at that moment.
 */
#include "platform/anim/PoseBinding.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine::animation {
namespace {
Vector4 FromQuat(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
// The Quaternion constructor takes w first, while the Vector4 keeps it last.
Quaternion ToQuat(const Vector4& v) { return Quaternion(v.w, v.x, v.y, v.z); }

Vector4 Read(const Transform& t, CurveProperty p) {
    switch (p) {
        case CurveProperty::LocalPosition: return Vector4(t.localPosition(), 0);
        case CurveProperty::LocalEulerAngles: return FromQuat(t.localRotation());
        case CurveProperty::LocalScale: return Vector4(t.localScale(), 0);
    }
    return Vector4(0);
}
}  // namespace

const std::vector<int>& PoseBinding::Bind(Transform* root, const AnimationClip* clip) {
    // The cache key is the clip alone: binding the same clip under another root needs Clear or
    // Restore first.
    auto found = clips_.find(clip);
    if (found != clips_.end()) return found->second;
    std::vector<int>& map = clips_[clip];
    for (const TransformCurve& curve : clip->curves) {
        Transform* target = curve.path.empty() ? root : root->Find(curve.path);
        if (!target) {
            Debug::LogWarning("Animation on '" + root->gameObject()->name + "': clip '" + clip->name + "' animates '" +
                              curve.path + "', which does not exist");
            // The placeholder keeps the map parallel to clip->curves, so entry i still belongs to
            // curve i.
            map.push_back(-1);
            continue;
        }
        map.push_back(ChannelFor(target, curve.property));
    }
    return map;
}

int PoseBinding::ChannelFor(Transform* target, CurveProperty property) {
    for (size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].property == property && channels_[i].target == target) return static_cast<int>(i);
    Channel c;
    c.target = target;
    c.property = property;
    c.rest = c.value = Read(*target, property);
    channels_.push_back(c);
    return static_cast<int>(channels_.size() - 1);
}

void PoseBinding::Restore() {
    for (Channel& c : channels_) {
        c.value = c.rest;
        Write(c);
    }
    // Dropping the channels makes the next Bind read fresh rest values.
    Clear();
}

Vector4 PoseBinding::Sample(const TransformCurve& curve, float time) {
    Vector3 v = curve.Evaluate(time);
    // Converting here means Mix can slerp rotations instead of blending raw angles.
    if (curve.property == CurveProperty::LocalEulerAngles) return FromQuat(math::Euler(v));
    return Vector4(v, 0);
}

Vector4 PoseBinding::Mix(CurveProperty property, const Vector4& a, const Vector4& b, float w) {
    // Weights outside 0..1 give an end value, never an extrapolation. In between, mixing 2 and 6
    // at 0.25 gives 2 + 4 * 0.25 = 3.
    if (w <= 0.f) return a;
    if (w >= 1.f) return b;
    if (property == CurveProperty::LocalEulerAngles) return FromQuat(glm::slerp(ToQuat(a), ToQuat(b), w));
    return a + (b - a) * w;
}

void PoseBinding::Write(const Channel& c) const {
    Transform* t = c.target.get();
    if (!t) return;
    switch (c.property) {
        case CurveProperty::LocalPosition: t->SetLocalPosition(Vector3(c.value)); break;
        case CurveProperty::LocalEulerAngles: t->SetLocalRotation(ToQuat(c.value)); break;
        case CurveProperty::LocalScale: t->SetLocalScale(Vector3(c.value)); break;
    }
}

}  // namespace engine::animation
