/*
 * Steps the registered components once per frame. The first Get() installs the frame hook and the
 * reset handler; after that StartTicking and StopTicking edit list_, and slot_ holds a component's
 * index there, or -1 when it is out. The two must always agree.
 */
#include "platform/anim/AnimationSystem.h"

#include "platform/core/World.h"
#include "platform/loop/Engine.h"
#include "platform/loop/Time.h"

namespace engine::animation {

void Animated::StartTicking() { AnimationSystem::Get().Add(this); }
void Animated::StopTicking() { AnimationSystem::Get().Remove(this); }

AnimationSystem& AnimationSystem::Get() {
    static AnimationSystem s;
    return s;
}

AnimationSystem::AnimationSystem() {
    Engine::Get().AddHook(
        FramePhase::Animation, 0, [](float dt) { Get().Update(dt, Time::unscaledDeltaTime()); }, "Animation");
    Engine::Get().AddResetHandler([] {
        // Without this a surviving component would still look registered and Add would ignore it.
        for (Animated* a : Get().list_) a->slot_ = -1;
        Get().list_.clear();
    });
}

void AnimationSystem::Add(Animated* a) {
    if (a->slot_ >= 0) return;
    a->slot_ = static_cast<int>(list_.size());
    list_.push_back(a);
}

void AnimationSystem::Remove(Animated* a) {
    if (a->slot_ < 0) return;
    Animated* last = list_.back();
    list_[static_cast<size_t>(a->slot_)] = last;
    last->slot_ = a->slot_;
    list_.pop_back();
    // Set last, because a may itself be the last entry.
    a->slot_ = -1;
}

void AnimationSystem::Update(float scaledDelta, float unscaledDelta) {
    // Event receivers may switch animators on and off: walk a snapshot of ids.
    snapshot_.clear();
    for (Animated* a : list_) snapshot_.push_back(a->GetInstanceID());
    for (ObjectId id : snapshot_) {
        auto* a = static_cast<Animated*>(ObjectRegistry::Lookup(id));
        // Skips components removed earlier in this pass; newly added ones start next frame.
        if (!a || a->slot_ < 0) continue;
        World::Get().Guard(a, "animation update", [&] { a->Tick(scaledDelta, unscaledDelta); });
    }
}

}  // namespace engine::animation
