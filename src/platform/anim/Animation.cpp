/*
 * Plays clips on an object's transforms and sends out their events. Play rewinds one state; each
 * Tick then moves the enabled states through Advance, which gathers the events passed and has
 * Apply write the pose. Events wait in pendingEvents_ until the states have moved, so receivers
 * see the frame's finished pose. The component joins the frame update in OnEnable and leaves it in
 * OnDisable.
 */
#include "platform/anim/Animation.h"

#include <cmath>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

// The floor of 0.0001 seconds keeps Advance and Apply from dividing by zero; without a clip the
// result is 0, so both check the clip first.
float AnimationState::length() const {
    const AnimationClip* c = clip.get();
    return c ? std::max(c->length, 1e-4f) : 0.f;
}

// A copy starts stopped and rewound, with its own pose binding and event queue, and autoPlayed_ is
// false again, so it can play automatically itself.
Animation::Animation(const Animation& o)
    : Animated(o), clip(o.clip), playAutomatically(o.playAutomatically), wrapMode(o.wrapMode), states_(o.states_) {
    for (auto& s : states_) {
        s.time = 0;
        s.enabled = false;
    }
}

// Reusing a name swaps the clip but keeps that state's time, speed and enabled flag. A new name
// may reallocate states_, which invalidates pointers from Find or operator[].
void Animation::AddClip(AnimationClip* c, std::string name) {
    if (!c) return;
    if (name.empty()) name = c->name;
    if (AnimationState* existing = Find(name)) {
        existing->clip = c;
        return;
    }
    AnimationState s;
    s.name = std::move(name);
    s.clip = c;
    states_.push_back(std::move(s));
}

AnimationClip* Animation::GetClip(std::string_view name) const {
    const AnimationState* s = Find(name);
    return s ? s->clip.get() : nullptr;
}

AnimationState* Animation::Find(std::string_view name) {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimationState* Animation::Find(std::string_view name) const {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animation::Play() {
    AnimationClip* c = clip.get();
    if (!c) return false;
    if (!Find(c->name)) AddClip(c);
    // Searches by clip, since it may also be listed under another name; the first state that holds
    // it is played.
    for (auto& s : states_)
        if (s.clip.get() == c) return Play(s.name);
    return false;
}

bool Animation::Play(std::string_view name) {
    AnimationState* target = Find(name);
    if (!target || !target->clip) {
        Debug::LogWarning("The animation '" + std::string(name) + "' could not be played because it does not exist");
        return false;
    }
    for (auto& s : states_) s.enabled = false;
    target->enabled = true;
    target->time = 0;
    // Advance leaves out the start of its range, so an event at exactly 0 is gathered here and
    // goes out on the next Tick.
    if (AnimationClip* c = target->clip.get())
        animation::CollectEvents(*c, ModeOf(*target) == WrapMode::Loop, 0, 0, true, pendingEvents_);
    return true;
}

void Animation::Stop() {
    for (auto& s : states_) {
        s.enabled = false;
        s.time = 0;
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = Find(name)) {
        s->enabled = false;
        s->time = 0;
    }
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* s = Find(name);
    return s && s->enabled;
}

bool Animation::isPlaying() const {
    for (auto& s : states_)
        if (s.enabled) return true;
    return false;
}

WrapMode Animation::ModeOf(const AnimationState& s) const {
    WrapMode m = s.wrapMode != WrapMode::Default ? s.wrapMode : wrapMode;
    if (m != WrapMode::Default) return m;
    const AnimationClip* c = s.clip.get();
    return c && c->loop ? WrapMode::Loop : WrapMode::Once;
}

void Animation::OnEnable() {
    StartTicking();
    // Only the first enable starts playback; later ones resume enabled states where they stood.
    if (playAutomatically && !autoPlayed_ && clip) {
        autoPlayed_ = true;
        Play();
    }
}

void Animation::OnDisable() { StopTicking(); }

void Animation::Advance(AnimationState& s, float dt) {
    const AnimationClip* c = s.clip.get();
    if (!c) {
        s.enabled = false;
        return;
    }
    const float length = s.length();
    const WrapMode mode = ModeOf(s);
    const double from = s.time / length;
    s.time += dt * s.speed;
    double to = s.time / length;
    if (mode == WrapMode::Once && to >= 1.0) to = 1.0;
    // Events follow the playhead forward; a ping-pong pass back fires nothing.
    if (mode != WrapMode::PingPong || static_cast<long long>(std::floor(from)) % 2 == 0)
        animation::CollectEvents(*c, mode == WrapMode::Loop, from,
                                 mode == WrapMode::PingPong ? std::min(to, std::floor(from) + 1) : to, false,
                                 pendingEvents_);
    // Written before the state is switched off, so the step that reaches the end still shows the
    // last pose.
    Apply(s);
    if (mode == WrapMode::Once && s.time >= length) s.enabled = false;  // holds the last pose
}

void Animation::Apply(const AnimationState& s) {
    const AnimationClip* c = s.clip.get();
    if (!c || !gameObject()) return;
    const float length = s.length();
    const WrapMode mode = ModeOf(s);
    float t = s.time;
    if (mode == WrapMode::Loop) {
        t = std::fmod(s.time, length);
        // The end of a pass shows the last frame: with length 2 and time 4, fmod gives 0 and t
        // becomes 2.
        if (t == 0.f && s.time > 0.f) t = length;
    } else if (mode == WrapMode::PingPong) {
        // With length 2 and time 3, cycle is 3 and t is 4 - 3 = 1, on the way back.
        float cycle = std::fmod(s.time, 2 * length);
        t = cycle <= length ? cycle : 2 * length - cycle;
    } else {
        t = std::clamp(t, 0.f, length);
    }
    const std::vector<int>& map = pose_.Bind(transform(), c);
    auto& channels = pose_.channels();
    for (size_t k = 0; k < map.size(); ++k) {
        if (map[k] < 0) continue;
        animation::Channel& ch = channels[static_cast<size_t>(map[k])];
        ch.value = animation::PoseBinding::Sample(c->curves[k], t);
        pose_.Write(ch);
    }
}

void Animation::Sample() {
    for (const auto& s : states_)
        if (s.enabled) Apply(s);
}

void Animation::Tick(float scaledDelta, float) {
    for (auto& s : states_)
        if (s.enabled) Advance(s, scaledDelta);
    if (pendingEvents_.empty()) return;
    std::vector<const AnimationEvent*> events;
    // Swapped out first because a receiver may call Play, which adds to pendingEvents_; such
    // events wait for the next Tick.
    events.swap(pendingEvents_);
    const ObjectId self = GetInstanceID();
    GameObject* object = gameObject();
    for (const AnimationEvent* e : events) {
        // A receiver may destroy or disable this component, so it is looked up by id before each
        // event, and the remaining events are dropped if it is gone or off.
        auto* me = static_cast<Animation*>(ObjectRegistry::Lookup(self));
        if (!me || !me->isActiveAndEnabled()) break;
        animation::Dispatch(object, *e);
    }
}

}  // namespace engine
