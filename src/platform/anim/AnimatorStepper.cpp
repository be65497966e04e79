// The per-frame work of an Animator: each layer's state machine (transitions by condition and
// exit time, cross-fades), then the blended pose, then the events crossed on the way.
//
// A frame is walked in pieces: a transition whose exit time falls inside the frame is taken
// at that moment and the rest of the frame plays in the next state, so a long frame neither
// skips a state nor fires events the clip never reached. A state that became current during
// a frame stays current at least until the next frame, so code polling the current state
// (waiting for "Hidden", say) always gets to see it.
#include <cmath>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace engine {

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

struct AnimatorStepper {
    Animator& a;
    const AnimatorController& c;
    static constexpr double kEps = 1e-9;
    static constexpr int kMaxSteps = 4;

    // Normalised time per second of a state.
    double Rate(const AnimatorState& s) const {
        double speed = s.speed;
        if (s.speedParameterIndex >= 0) speed *= a.params_[static_cast<size_t>(s.speedParameterIndex)].f;
        return speed / s.length();
    }

    void Advance(const AnimatorState& s, double& time, bool& fresh, double seconds) {
        const double from = time;
        time += seconds * Rate(s);
        if (s.motion && (time > from || fresh))
            animation::CollectEvents(*s.motion, s.loop, from, time, fresh, a.pendingEvents_);
        fresh = false;
    }

    bool ConditionsHold(const AnimatorStateTransition& t) const {
        for (const AnimatorCondition& cond : t.conditions) {
            if (cond.parameterIndex < 0) return false;
            const auto& p = a.params_[static_cast<size_t>(cond.parameterIndex)];
            const Type type = c.parameters[static_cast<size_t>(cond.parameterIndex)].type;
            const float v = type == Type::Int ? static_cast<float>(p.i) : p.f;
            bool ok = true;
            switch (cond.mode) {
                case Mode::If: ok = p.b; break;
                case Mode::IfNot: ok = !p.b; break;
                case Mode::Greater: ok = v > cond.threshold; break;
                case Mode::Less: ok = v < cond.threshold; break;
                case Mode::Equals: ok = v == cond.threshold; break;
                case Mode::NotEqual: ok = v != cond.threshold; break;
            }
            if (!ok) return false;
        }
        return true;
    }

    // Seconds until the transition may fire (0: now), or -1 when not within `within`. A looping
    // state with an exit time below 1 offers the exit once per pass; otherwise the exit stays
    // open from the exit time on.
    double WaitFor(const AnimatorStateTransition& t, const AnimatorState& s, double time, double within) const {
        if (!t.hasExitTime) return t.conditions.empty() ? -1 : 0;
        double target = t.exitTime;
        if (s.loop && t.exitTime < 1.f)
            target += std::max(0.0, std::ceil(time - t.exitTime - kEps));
        else if (time + kEps >= target)
            return 0;
        if (target <= time + kEps) return 0;
        const double rate = Rate(s);
        if (rate <= 0) return -1;
        const double wait = (target - time) / rate;
        return wait <= within + kEps ? wait : -1;
    }

    struct Choice {
        const AnimatorStateTransition* t = nullptr;
        double wait = 0;
    };

    // Any State transitions come first; among those ready, the earliest wins, then list order.
    Choice Choose(const AnimatorControllerLayer& layer, const Animator::LayerState& L, double within) const {
        Choice best;
        const AnimatorState& s = layer.states[static_cast<size_t>(L.state)];
        auto consider = [&](const AnimatorStateTransition& t, bool fromAny) {
            if (t.destination < 0 || (fromAny && !t.canTransitionToSelf && t.destination == L.state)) return;
            if (!ConditionsHold(t)) return;
            double w = WaitFor(t, s, L.time, within);
            if (w >= 0 && (!best.t || w < best.wait - kEps)) best = {&t, w};
        };
        for (const auto& t : layer.anyStateTransitions) consider(t, true);
        for (const auto& t : s.transitions) consider(t, false);
        return best;
    }

    void Begin(Animator::LayerState& L, const AnimatorStateTransition& t) {
        for (const AnimatorCondition& cond : t.conditions)
            if (cond.parameterIndex >= 0 &&
                c.parameters[static_cast<size_t>(cond.parameterIndex)].type == Type::Trigger)
                a.params_[static_cast<size_t>(cond.parameterIndex)].b = false;  // a trigger is used up
        if (t.duration <= 0.f) {
            L.state = t.destination;
            L.time = t.offset;
            L.fresh = true;
            L.next = -1;
            return;
        }
        L.next = t.destination;
        L.nextTime = t.offset;
        L.nextFresh = true;
        L.fadeElapsed = 0;
        L.fadeDuration = t.duration;
    }

    void StepLayer(size_t li, double dt) {
        Animator::LayerState& L = a.layers_[li];
        const AnimatorControllerLayer& layer = c.layers[li];
        if (L.state < 0) return;
        double remaining = dt;
        bool changed = false;  // one change of state per frame
        for (int guard = 0; guard < kMaxSteps; ++guard) {
            const AnimatorState& s = layer.states[static_cast<size_t>(L.state)];
            if (L.next >= 0) {
                const double step = std::max(0.0, std::min(remaining, L.fadeDuration - L.fadeElapsed));
                Advance(s, L.time, L.fresh, step);
                Advance(layer.states[static_cast<size_t>(L.next)], L.nextTime, L.nextFresh, step);
                L.fadeElapsed += step;
                remaining -= step;
                if (L.fadeElapsed + kEps >= L.fadeDuration) {
                    L.state = L.next;
                    L.time = L.nextTime;
                    L.fresh = L.nextFresh;
                    L.next = -1;
                    changed = true;
                }
                if (remaining <= kEps) return;
                continue;
            }
            if (changed) break;
            Choice choice = Choose(layer, L, std::max(0.0, remaining));
            if (!choice.t) break;
            Advance(s, L.time, L.fresh, choice.wait);
            remaining -= choice.wait;
            Begin(L, *choice.t);
            changed = true;
        }
        if (L.next < 0) Advance(layer.states[static_cast<size_t>(L.state)], L.time, L.fresh, remaining);
    }

    void Sample(const AnimatorState& s, double time, std::vector<Vector4>& out) {
        if (!s.motion) return;
        const std::vector<int>& map = a.pose_.Bind(a.transform(), s.motion);
        const float clipTime = s.motion->ClipTime(time, s.loop);
        for (size_t k = 0; k < map.size(); ++k)
            if (map[k] >= 0)
                out[static_cast<size_t>(map[k])] = animation::PoseBinding::Sample(s.motion->curves[k], clipTime);
    }
};

void Animator::Evaluate(float deltaTime) {
    if (!EnsureBound()) return;
    AnimatorStepper stepper{*this, *bound_};
    const double dt = static_cast<double>(deltaTime) * speed;
    for (size_t li = 0; li < layers_.size(); ++li) stepper.StepLayer(li, dt);
    WritePose();
    DispatchEvents();
}

void Animator::WritePose() {
    auto& channels = pose_.channels();
    if (channels.empty()) return;
    sampleA_.resize(channels.size());
    sampleB_.resize(channels.size());
    for (auto& ch : channels) ch.value = ch.rest;
    AnimatorStepper stepper{*this, *bound_};
    for (size_t li = 0; li < layers_.size(); ++li) {
        const LayerState& L = layers_[li];
        const float weight = li == 0 ? 1.f : L.weight;
        if (L.state < 0 || weight <= 0.f) continue;
        const auto& layer = bound_->layers[li];
        const auto& list = layerChannels_[li];
        for (int i : list)
            sampleA_[static_cast<size_t>(i)] = sampleB_[static_cast<size_t>(i)] = channels[static_cast<size_t>(i)].rest;
        stepper.Sample(layer.states[static_cast<size_t>(L.state)], L.time, sampleA_);
        float fade = -1.f;
        if (L.next >= 0) {
            stepper.Sample(layer.states[static_cast<size_t>(L.next)], L.nextTime, sampleB_);
            fade = static_cast<float>(L.fadeElapsed / L.fadeDuration);
        }
        for (int i : list) {
            auto& ch = channels[static_cast<size_t>(i)];
            const size_t k = static_cast<size_t>(i);
            Vector4 v =
                fade < 0.f ? sampleA_[k] : animation::PoseBinding::Mix(ch.property, sampleA_[k], sampleB_[k], fade);
            ch.value = animation::PoseBinding::Mix(ch.property, ch.value, v, weight);
        }
    }
    for (const auto& ch : channels) pose_.Write(ch);
}

void Animator::DispatchEvents() {
    if (pendingEvents_.empty()) return;
    // A receiver may switch this animator off, or take its object away: work from a copy and
    // check before every delivery.
    std::vector<const AnimationEvent*> events;
    events.swap(pendingEvents_);
    const ObjectId self = GetInstanceID();
    GameObject* object = gameObject();
    for (const AnimationEvent* e : events) {
        auto* me = static_cast<Animator*>(ObjectRegistry::Lookup(self));
        if (!me || !me->isActiveAndEnabled()) break;
        animation::Dispatch(object, *e);
    }
}

}  // namespace engine
