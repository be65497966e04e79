#pragma once
// An animation controller: parameters, layers of states (each playing a clip) and the
// transitions between them. A data asset (see AnimationAssets.h for its JSON form) that can
// also be built in code:
//
//   auto& base = controller.AddLayer("Base Layer");
//   base.AddState("Idle", idleClip);
//   base.AddTransition("Idle", "Punch").When(AnimatorConditionMode::If, "Punch").SetDuration(0.1f);
//   base.AddTransition("Punch", "Idle").SetExitTime(1.f);
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Assets.h"

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
    int nameHash = 0;
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
    int parameterIndex = -1;  // resolved
};

struct AnimatorStateTransition {
    std::string destinationState;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.75f;           // normalised time of the source state
    float duration = 0;               // cross-fade seconds
    float offset = 0;                 // normalised start time in the destination
    bool canTransitionToSelf = true;  // Any State transitions only
    int destination = -1;             // resolved

    AnimatorStateTransition& When(AnimatorConditionMode mode, std::string parameter, float threshold = 0);
    AnimatorStateTransition& SetExitTime(float normalizedTime);
    AnimatorStateTransition& SetDuration(float seconds);
    AnimatorStateTransition& SetOffset(float normalizedTime);
};

struct AnimatorState {
    std::string name;
    AnimationClip* motion = nullptr;  // none: an empty state one second long
    float speed = 1;
    std::string speedParameter;  // a float parameter that multiplies the speed ("" for none)
    bool loop = false;
    std::vector<AnimatorStateTransition> transitions;
    int nameHash = 0, fullPathHash = 0, speedParameterIndex = -1;  // resolved

    float length() const { return motion ? std::max(motion->length, 1e-4f) : 1.f; }
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;
    std::string defaultState;   // "" = the first state
    int defaultStateIndex = 0;  // resolved

    // Loops when the clip loops.
    AnimatorState& AddState(std::string name, AnimationClip* clip = nullptr, float speed = 1);
    AnimatorStateTransition& AddTransition(const std::string& from, std::string to);
    AnimatorStateTransition& AddAnyStateTransition(std::string to);
    int FindState(const std::string& name) const;
};

class AnimatorController : public Asset {
public:
    const char* TypeName() const override { return "AnimatorController"; }

    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    AnimatorController& AddParameter(std::string name, AnimatorControllerParameterType type);
    AnimatorController& AddFloat(std::string name, float defaultValue = 0);
    AnimatorController& AddInt(std::string name, int defaultValue = 0);
    AnimatorController& AddBool(std::string name, bool defaultValue = false);
    AnimatorController& AddTrigger(std::string name);
    AnimatorControllerLayer& AddLayer(std::string name, float defaultWeight = 1);

    // Resolves names to indices and checks the wiring; returns one message per fault (empty
    // when sound). Animators resolve the controller they are given; loaders fail on a fault.
    std::vector<std::string> Resolve();
    int FindParameter(int nameHash) const;
};

}  // namespace engine
