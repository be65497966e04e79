/*
 * Holds the live side of an animator: parameter values, the current and next state of each layer,
 * and the requests that change them. Parameter, state and layer calls go through EnsureBound
 * first, so values can be set before the first frame and a swapped controller is picked up at the
 * next call. After binding, layers_ and params_ run parallel to the controller's lists, and one
 * index serves both sides. Play and CrossFade record their request in the layer's LayerState; the
 * pose follows at the next Evaluate, reached through Tick or called directly.
 */
#include "platform/anim/Animator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

using Type = AnimatorControllerParameterType;

bool AnimatorStateInfo::IsName(std::string_view n) const {
    // InfoOf leaves the name empty when there is no state, and such an info matches nothing,
    // whatever its zero hashes compare to.
    if (name.empty()) return false;
    int h = AnimatorHash(n);
    return n == name || h == fullPathHash || h == shortNameHash;
}

// Copies the settings only. The binding, parameter values and layer states keep their defaults, so
// the copy binds afresh on its own object and starts in the default states.
Animator::Animator(const Animator& o)
    : Animated(o),
      runtimeAnimatorController(o.runtimeAnimatorController),
      speed(o.speed),
      updateMode(o.updateMode),
      keepAnimatorStateOnDisable(o.keepAnimatorStateOnDisable) {}

void Animator::OnEnable() { StartTicking(); }

void Animator::OnDisable() {
    StopTicking();
    // When the state is kept, layers_ and params_ survive and playback goes on from there once
    // ticking resumes.
    if (!keepAnimatorStateOnDisable) Unbind(true);
}

void Animator::Tick(float scaledDelta, float unscaledDelta) {
    Evaluate(updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDelta : scaledDelta);
}

// Binds on demand and returns false without a controller or an object. Everything that reads
// bound_, layers_ or params_ depends on this having returned true.
bool Animator::EnsureBound() {
    AnimatorController* c = runtimeAnimatorController.get();
    // The instance id is compared as well as the address, because a new controller can be
    // allocated where a destroyed one used to be.
    if (c && c == bound_ && boundId_ == c->GetInstanceID()) return true;
    // The old pose is put back before the new controller's clips are bound.
    if (boundId_) Unbind(true);
    if (!c || !gameObject()) return false;
    // Faults are logged but do not stop the binding. A transition whose destination stayed at -1
    // is passed over when the stepper chooses.
    for (const std::string& fault : c->Resolve()) Debug::LogError("AnimatorController '" + c->name + "': " + fault);
    bound_ = c;
    boundId_ = c->GetInstanceID();
    params_.clear();
    for (const auto& p : c->parameters) params_.push_back(ParameterValue{p.defaultFloat, p.defaultInt, p.defaultBool});
    layers_.assign(c->layers.size(), LayerState{});
    layerChannels_.assign(c->layers.size(), {});
    for (size_t li = 0; li < c->layers.size(); ++li) {
        const AnimatorControllerLayer& layer = c->layers[li];
        LayerState& L = layers_[li];
        // -1 marks a layer without states; stepping and pose writing both skip it.
        L.state = layer.states.empty() ? -1 : layer.defaultStateIndex;
        L.weight = li == 0 ? 1.f : layer.defaultWeight;
        for (const AnimatorState& s : layer.states) {
            // A state without a clip drives no channels. The others add theirs to the layer's list
            // once each, even when several clips share a channel, so WritePose blends a channel
            // once per layer.
            if (!s.motion) continue;
            for (int channel : pose_.Bind(transform(), s.motion))
                if (channel >= 0 && std::find(layerChannels_[li].begin(), layerChannels_[li].end(), channel) ==
                                        layerChannels_[li].end())
                    layerChannels_[li].push_back(channel);
        }
    }
    // One scratch entry per channel, so the sizes are taken after the loop above has bound the
    // clips.
    sampleA_.assign(pose_.channels().size(), Vector4(0));
    sampleB_.assign(pose_.channels().size(), Vector4(0));
    return true;
}

void Animator::Unbind(bool restorePose) {
    if (restorePose)
        pose_.Restore();
    else
        pose_.Clear();
    // A zero id tells EnsureBound that nothing is bound, so the next use builds everything again
    // from the controller's defaults.
    bound_ = nullptr;
    boundId_ = 0;
    layers_.clear();
    params_.clear();
    layerChannels_.clear();
    pendingEvents_.clear();
}

void Animator::Rebind() { Unbind(true); }

// Looks up the index by hash in the controller and returns the value at the same index in params_.
// The pointer is good only until the next unbind or rebind. Callers that pass an id leave the name
// empty, and the warning then shows the number.
Animator::ParameterValue* Animator::Param(int id, std::string_view name, std::initializer_list<Type> types) {
    auto who = [this] { return gameObject() ? gameObject()->name : std::string("?"); };
    if (!EnsureBound()) {
        Debug::LogWarning("Animator on '" + who() + "' has no controller");
        return nullptr;
    }
    int i = bound_->FindParameter(id);
    if (i < 0) {
        Debug::LogWarning("Parameter '" + (name.empty() ? std::to_string(id) : std::string(name)) +
                          "' does not exist (Animator on '" + who() + "')");
        return nullptr;
    }
    Type type = bound_->parameters[static_cast<size_t>(i)].type;
    for (Type t : types)
        if (t == type) return &params_[static_cast<size_t>(i)];
    Debug::LogWarning("Parameter '" + bound_->parameters[static_cast<size_t>(i)].name +
                      "' has another type (Animator on '" + who() + "')");
    return nullptr;
}

void Animator::SetBool(std::string_view n, bool v) {
    if (auto* p = Param(StringToHash(n), n, {Type::Bool})) p->b = v;
}
void Animator::SetBool(int id, bool v) {
    if (auto* p = Param(id, {}, {Type::Bool})) p->b = v;
}
bool Animator::GetBool(std::string_view n) {
    // Triggers share the bool field, so both types can be read here, while SetBool accepts only
    // Bool. A failed lookup reads as false.
    auto* p = Param(StringToHash(n), n, {Type::Bool, Type::Trigger});
    return p && p->b;
}
bool Animator::GetBool(int id) {
    auto* p = Param(id, {}, {Type::Bool, Type::Trigger});
    return p && p->b;
}
void Animator::SetFloat(std::string_view n, float v) {
    if (auto* p = Param(StringToHash(n), n, {Type::Float})) p->f = v;
}
void Animator::SetFloat(int id, float v) {
    if (auto* p = Param(id, {}, {Type::Float})) p->f = v;
}
float Animator::GetFloat(std::string_view n) {
    auto* p = Param(StringToHash(n), n, {Type::Float});
    return p ? p->f : 0.f;
}
float Animator::GetFloat(int id) {
    auto* p = Param(id, {}, {Type::Float});
    return p ? p->f : 0.f;
}
void Animator::SetInteger(std::string_view n, int v) {
    if (auto* p = Param(StringToHash(n), n, {Type::Int})) p->i = v;
}
void Animator::SetInteger(int id, int v) {
    if (auto* p = Param(id, {}, {Type::Int})) p->i = v;
}
int Animator::GetInteger(std::string_view n) {
    auto* p = Param(StringToHash(n), n, {Type::Int});
    return p ? p->i : 0;
}
int Animator::GetInteger(int id) {
    auto* p = Param(id, {}, {Type::Int});
    return p ? p->i : 0;
}
void Animator::SetTrigger(std::string_view n) {
    // A trigger is a flag, not a counter: setting it twice before a transition takes it still
    // gives one transition.
    if (auto* p = Param(StringToHash(n), n, {Type::Trigger})) p->b = true;
}
void Animator::SetTrigger(int id) {
    if (auto* p = Param(id, {}, {Type::Trigger})) p->b = true;
}
void Animator::ResetTrigger(std::string_view n) {
    if (auto* p = Param(StringToHash(n), n, {Type::Trigger})) p->b = false;
}
void Animator::ResetTrigger(int id) {
    if (auto* p = Param(id, {}, {Type::Trigger})) p->b = false;
}

// Accepts the hash of "Idle" or of "Base Layer.Idle"; the first match in list order wins. The
// caller must have bound the animator and checked the layer.
int Animator::FindState(int layer, int hash) const {
    const auto& states = bound_->layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    // Only an unknown state is reported here. A missing controller or a bad layer falls through to
    // the overload below, which returns silently.
    if (EnsureBound() && layer >= 0 && layer < layerCount() && FindState(layer, StringToHash(stateName)) < 0) {
        Debug::LogWarning("Animator.Play: state '" + std::string(stateName) + "' could not be found");
        return;
    }
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (!EnsureBound() || layer < 0 || layer >= layerCount()) return;
    int s = FindState(layer, stateHash);
    if (s < 0) return;
    LayerState& L = layers_[static_cast<size_t>(layer)];
    // Drops a running fade even if the call then returns early: during a fade from A to B,
    // Play("A") stays in A at its present time.
    L.next = -1;
    if (normalizedTime == kKeepTime) {
        if (L.state == s) return;
        normalizedTime = 0;
    }
    L.state = s;
    L.time = normalizedTime;
    // Makes events placed exactly at the start time fire on the next step.
    L.fresh = true;
}

void Animator::CrossFade(std::string_view stateName, float seconds, int layer) {
    if (!EnsureBound() || layer < 0 || layer >= layerCount()) return;
    int s = FindState(layer, StringToHash(stateName));
    if (s < 0) {
        Debug::LogWarning("Animator.CrossFade: state '" + std::string(stateName) + "' could not be found");
        return;
    }
    LayerState& L = layers_[static_cast<size_t>(layer)];
    if (L.next >= 0) {  // a running fade snaps to its destination first
        // With A fading to B, a fade to C first makes B current at the time it had reached, then
        // fades from B to C. Carrying the fresh flag over keeps B's start events from being lost
        // or fired twice.
        L.state = L.next;
        L.time = L.nextTime;
        L.fresh = L.nextFresh;
        L.next = -1;
    }
    // Zero or less becomes a plain jump, which also keeps a zero fadeDuration away from the
    // division in WritePose.
    if (seconds <= 0.f) {
        L.state = s;
        L.time = 0;
        L.fresh = true;
        return;
    }
    L.next = s;
    L.nextTime = 0;
    L.nextFresh = true;
    L.fadeElapsed = 0;
    // Counted in time already scaled by the animator's speed: at speed 2, a fade of 0.4 lasts 0.2
    // seconds of delta time.
    L.fadeDuration = seconds;
}

AnimatorStateInfo Animator::InfoOf(int layer, int state, double time) const {
    AnimatorStateInfo info;
    if (state < 0) return info;
    const AnimatorState& s = bound_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    info.name = s.name;
    info.shortNameHash = s.nameHash;
    info.fullPathHash = s.fullPathHash;
    info.normalizedTime = static_cast<float>(time);
    info.length = s.length();
    // The state's own factor only; neither the speed parameter nor the animator's speed is
    // included.
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
    if (!EnsureBound() || layer < 0 || layer >= layerCount()) return {};
    const LayerState& L = layers_[static_cast<size_t>(layer)];
    return InfoOf(layer, L.state, L.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) {
    if (!EnsureBound() || layer < 0 || layer >= layerCount()) return {};
    const LayerState& L = layers_[static_cast<size_t>(layer)];
    // Without a running fade next is -1, and InfoOf returns an empty info.
    return InfoOf(layer, L.next, L.nextTime);
}

bool Animator::IsInTransition(int layer) {
    return EnsureBound() && layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].next >= 0;
}

bool Animator::HasState(int layer, int stateHash) {
    return EnsureBound() && layer >= 0 && layer < layerCount() && FindState(layer, stateHash) >= 0;
}

int Animator::layerCount() { return EnsureBound() ? static_cast<int>(layers_.size()) : 0; }

std::string Animator::GetLayerName(int layer) {
    if (!EnsureBound() || layer < 0 || layer >= layerCount()) return {};
    return bound_->layers[static_cast<size_t>(layer)].name;
}

float Animator::GetLayerWeight(int layer) {
    if (!EnsureBound() || layer < 0 || layer >= layerCount()) return 0.f;
    return layers_[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (!EnsureBound() || layer <= 0 || layer >= layerCount()) return;  // the base layer always weighs 1
    // A weight of 1.5 becomes 1. At 0 the layer leaves the pose alone, but its state machine still
    // advances and its events still fire.
    layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.f, 1.f);
}

int Animator::parameterCount() { return EnsureBound() ? static_cast<int>(params_.size()) : 0; }

}  // namespace engine
