#include "platform/anim/AnimationEventReceiver.h"

#include <cmath>

#include "platform/core/World.h"

namespace engine::animation {
namespace {
// Enough for any real frame; a clip far shorter than a frame stops firing beyond this.
constexpr int kMaxPassesPerStep = 1000;

bool Inside(double p, double from, double to, bool inclusiveStart) {
    return (p > from || (inclusiveStart && p >= from)) && p <= to;
}
}  // namespace

void CollectEvents(const AnimationClip& clip, bool loop, double from, double to, bool inclusiveStart,
                   std::vector<const AnimationEvent*>& out) {
    if (clip.events.empty() || to < from) return;
    if (!loop) {
        for (const AnimationEvent& e : clip.events)
            if (Inside(e.time, from, to, inclusiveStart)) out.push_back(&e);
        return;
    }
    double first = std::floor(from);
    double last = std::min(std::floor(to), first + kMaxPassesPerStep);
    for (double pass = first; pass <= last; ++pass)
        for (const AnimationEvent& e : clip.events)
            if (Inside(pass + e.time, from, to, inclusiveStart)) out.push_back(&e);
}

void Dispatch(GameObject* object, const AnimationEvent& e) {
    if (!object) return;
    // Receivers may add or remove components: collect first, then check each before the call.
    std::vector<ObjectId> ids;
    for (const auto& c : object->components())
        if (dynamic_cast<IAnimationEventReceiver*>(c.get())) ids.push_back(c->GetInstanceID());
    for (ObjectId id : ids) {
        auto* c = static_cast<Component*>(ObjectRegistry::Lookup(id));
        if (!c || !c->isActiveAndEnabled()) continue;
        auto* receiver = dynamic_cast<IAnimationEventReceiver*>(c);
        World::Get().Guard(c, "OnAnimationEvent", [&] { receiver->OnAnimationEvent(e); });
    }
}

}  // namespace engine::animation
