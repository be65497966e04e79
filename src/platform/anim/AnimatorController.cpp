/*
 * Builds a controller in code and turns the names in it into the indices and hashes that playback
 * uses. The Add and Set methods only record data, so a transition may name a destination or
 * parameter that is added later. Resolve must run after the last edit and before playback: it
 * hashes parameter names first, then links states, transitions and conditions, collecting faults
 * instead of stopping at the first. An animator calls it each time it binds.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/anim/AnimatorHash.h"

namespace engine {

AnimatorStateTransition& AnimatorStateTransition::When(AnimatorConditionMode mode, std::string parameter,
                                                       float threshold) {
    // The index stays -1 until Resolve finds the parameter, and a condition at -1 never holds.
    // Several conditions on one transition must all hold.
    conditions.push_back(AnimatorCondition{mode, std::move(parameter), threshold, -1});
    return *this;
}

AnimatorStateTransition& AnimatorStateTransition::SetExitTime(float normalizedTime) {
    // The exit time has a default value, so this flag is what makes it count. In a looping state
    // an exit time below 1 comes round once per pass: with 0.25 and the state at 2.5, the next
    // exit is at 3.25.
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}

AnimatorStateTransition& AnimatorStateTransition::SetDuration(float seconds) {
    // Negative durations become 0, which switches state at once without a fade.
    duration = std::max(0.f, seconds);
    return *this;
}

AnimatorStateTransition& AnimatorStateTransition::SetOffset(float normalizedTime) {
    offset = normalizedTime;
    return *this;
}

// The returned reference points into the states vector, so finish with it before adding another
// state, which may move the elements.
AnimatorState& AnimatorControllerLayer::AddState(std::string stateName, AnimationClip* clip, float speed) {
    AnimatorState s;
    s.name = std::move(stateName);
    s.motion = clip;
    s.speed = speed;
    // Taken from the clip now; a later change to the clip's loop flag does not reach this state.
    s.loop = clip && clip->loop;
    states.push_back(std::move(s));
    return states.back();
}

AnimatorStateTransition& AnimatorControllerLayer::AddTransition(const std::string& from, std::string to) {
    int i = FindState(from);
    // The source state must already exist because the transition is stored inside it. The
    // destination is checked only by Resolve.
    if (i < 0) throw std::invalid_argument("AddTransition: no state named '" + from + "' in layer '" + name + "'");
    AnimatorStateTransition t;
    t.destinationState = std::move(to);
    states[static_cast<size_t>(i)].transitions.push_back(std::move(t));
    return states[static_cast<size_t>(i)].transitions.back();
}

AnimatorStateTransition& AnimatorControllerLayer::AddAnyStateTransition(std::string to) {
    AnimatorStateTransition t;
    t.destinationState = std::move(to);
    anyStateTransitions.push_back(std::move(t));
    return anyStateTransitions.back();
}

// Compares exact short names within this layer, so transitions cannot lead to another layer. The
// first match wins.
int AnimatorControllerLayer::FindState(const std::string& stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

AnimatorController& AnimatorController::AddParameter(std::string n, AnimatorControllerParameterType type) {
    AnimatorControllerParameter p;
    p.name = std::move(n);
    p.type = type;
    // The hash is not set here, so FindParameter cannot find the new entry until Resolve has run.
    parameters.push_back(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string n, float v) {
    AddParameter(std::move(n), AnimatorControllerParameterType::Float);
    // Relies on AddParameter appending at the end.
    parameters.back().defaultFloat = v;
    return *this;
}

AnimatorController& AnimatorController::AddInt(std::string n, int v) {
    AddParameter(std::move(n), AnimatorControllerParameterType::Int);
    parameters.back().defaultInt = v;
    return *this;
}

AnimatorController& AnimatorController::AddBool(std::string n, bool v) {
    AddParameter(std::move(n), AnimatorControllerParameterType::Bool);
    parameters.back().defaultBool = v;
    return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string n) {
    return AddParameter(std::move(n), AnimatorControllerParameterType::Trigger);
}

// The reference is into the layers vector: fill one layer completely before adding the next.
AnimatorControllerLayer& AnimatorController::AddLayer(std::string n, float weight) {
    AnimatorControllerLayer l;
    l.name = std::move(n);
    l.defaultWeight = weight;
    layers.push_back(std::move(l));
    return layers.back();
}

int AnimatorController::FindParameter(int hash) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].nameHash == hash) return static_cast<int>(i);
    return -1;
}

namespace {
using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// Links one transition to its destination and parameters. `where` is the prefix that names the
// transition in fault messages.
void ResolveTransition(AnimatorController& c, AnimatorControllerLayer& layer, AnimatorStateTransition& t,
                       const std::string& where, std::vector<std::string>& faults) {
    t.destination = layer.FindState(t.destinationState);
    if (t.destination < 0) faults.push_back(where + ": no state named '" + t.destinationState + "'");
    // With neither, WaitFor never lets the transition fire.
    if (!t.hasExitTime && t.conditions.empty())
        faults.push_back(where + ": a transition needs an exit time or at least one condition");
    for (AnimatorCondition& cond : t.conditions) {
        cond.parameterIndex = c.FindParameter(AnimatorHash(cond.parameter));
        if (cond.parameterIndex < 0) {
            faults.push_back(where + ": no parameter named '" + cond.parameter + "'");
            // There is no parameter whose type could be checked.
            continue;
        }
        Type type = c.parameters[static_cast<size_t>(cond.parameterIndex)].type;
        bool flag = type == Type::Bool || type == Type::Trigger;
        // If and IfNot need a bool or trigger, Equals and NotEqual an int, and Greater and Less
        // take an int or float. Equals on a float is therefore a fault.
        bool ok = (cond.mode == Mode::If || cond.mode == Mode::IfNot)          ? flag
                  : (cond.mode == Mode::Equals || cond.mode == Mode::NotEqual) ? type == Type::Int
                                                                               : !flag;
        if (!ok) faults.push_back(where + ": the condition on '" + cond.parameter + "' does not suit its type");
    }
}
}  // namespace

// Safe to repeat, since each resolved field is worked out again from the names and overwrites the
// old result.
std::vector<std::string> AnimatorController::Resolve() {
    std::vector<std::string> faults;
    // Must come first, because the FindParameter calls below compare these hashes.
    for (auto& p : parameters) p.nameHash = AnimatorHash(p.name);
    for (size_t i = 0; i < parameters.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (parameters[i].nameHash == parameters[j].nameHash)
                faults.push_back("parameter '" + parameters[i].name + "' is declared twice");
    for (auto& layer : layers) {
        if (layer.states.empty()) faults.push_back("layer '" + layer.name + "' has no states");
        layer.defaultStateIndex = layer.defaultState.empty() ? 0 : layer.FindState(layer.defaultState);
        if (layer.defaultStateIndex < 0) {
            faults.push_back("layer '" + layer.name + "': no default state named '" + layer.defaultState + "'");
            // Falls back to the first state so that the index stays usable after the fault.
            layer.defaultStateIndex = 0;
        }
        for (auto& s : layer.states) {
            s.nameHash = AnimatorHash(s.name);
            // State "Idle" in layer "Base Layer" hashes as "Base Layer.Idle", which tells apart
            // states of the same name in different layers.
            s.fullPathHash = AnimatorHash(layer.name + "." + s.name);
            // -1 means no parameter scales the speed, and the state runs at its own speed.
            s.speedParameterIndex = s.speedParameter.empty() ? -1 : FindParameter(AnimatorHash(s.speedParameter));
            if (!s.speedParameter.empty() &&
                (s.speedParameterIndex < 0 ||
                 parameters[static_cast<size_t>(s.speedParameterIndex)].type != Type::Float))
                faults.push_back("state '" + s.name + "': no float parameter named '" + s.speedParameter + "'");
            for (auto& t : s.transitions)
                ResolveTransition(*this, layer, t, "transition " + s.name + " -> " + t.destinationState, faults);
        }
        for (auto& t : layer.anyStateTransitions)
            ResolveTransition(*this, layer, t, "transition Any State -> " + t.destinationState, faults);
    }
    return faults;
}

}  // namespace engine
