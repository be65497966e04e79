#pragma once
// An animation clip: a length, a loop flag, events at normalised times, and curves that move,
// turn and scale parts of the animated object by relative path ("Body/ArmL"; "" is the object
// itself). Keyframe times are in seconds; rotations are local Euler angles in degrees.
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Math.h"

namespace engine {

enum class CurveProperty { LocalPosition, LocalEulerAngles, LocalScale };
enum class CurveInterpolation { Linear, Smooth };

struct Keyframe {
    float time = 0;
    Vector3 value{0};
};

struct TransformCurve {
    std::string path;
    CurveProperty property = CurveProperty::LocalPosition;
    CurveInterpolation interpolation = CurveInterpolation::Smooth;
    std::vector<Keyframe> keys;  // ordered by time

    // Keys are kept in time order.
    TransformCurve& AddKey(float time, const Vector3& value);
    // Holds the first value before the first key and the last after the last. Smooth curves
    // pass through every key with tangents from the neighbours and flat ends.
    Vector3 Evaluate(float time) const;
};

// What an animation event carries to its receivers.
struct AnimationEvent {
    float time = 0;  // normalised time in the clip, 0..1
    std::string functionName;
    float floatParameter = 0;
    int intParameter = 0;
    std::string stringParameter;
};

class AnimationClip : public Asset {
public:
    const char* TypeName() const override { return "AnimationClip"; }

    float length = 1.f;  // seconds
    bool loop = false;
    std::vector<TransformCurve> curves;
    std::vector<AnimationEvent> events;  // ordered by time

    TransformCurve& AddCurve(std::string path, CurveProperty property,
                             CurveInterpolation interpolation = CurveInterpolation::Smooth);
    // Events stay ordered by time; equal times keep the order they were added in.
    AnimationEvent& AddEvent(float normalizedTime, std::string functionName);
    // The clip time (seconds) at a normalised time: wrapped when looping, clamped when not.
    float ClipTime(double normalizedTime, bool looping) const;
};

}  // namespace engine
