#pragma once
// Components that take animation events implement this interface; an event reaches every
// active, enabled receiver on the animated object, in component order.
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace engine {

class GameObject;

class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& e) = 0;
};

namespace animation {
// Appends the events whose time lies in (from, to] of normalised time (also `from` itself when
// `inclusiveStart`), in time order, once per pass of a looping clip.
void CollectEvents(const AnimationClip& clip, bool loop, double from, double to, bool inclusiveStart,
                   std::vector<const AnimationEvent*>& out);
// Delivers an event to the receivers on `object`; a receiver's exception is logged.
void Dispatch(GameObject* object, const AnimationEvent& e);
}  // namespace animation

}  // namespace engine
