#pragma once
// Plays an AnimatorController on its object: keeps the parameters, runs each layer's state
// machine and blends the playing clips' curves onto the object's parts every frame after the
// tweens (FramePhase::Animation). Events of the playing clips go to the object's
// IAnimationEventReceiver components once per crossing, in order, after the pose is written.
//
// While a cross-fade runs, the current state is still the source state; it becomes the
// destination when the fade ends. Triggers stay set until a transition uses them.
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorHash.h"
#include "platform/anim/PoseBinding.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
    std::string name;  // the state's short name
    int shortNameHash = 0;
    int fullPathHash = 0;      // of "Layer.State"
    float normalizedTime = 0;  // whole part = completed loops
    float length = 0;          // seconds of one pass
    float speed = 1;
    bool loop = false;
    bool IsName(std::string_view stateOrFullPath) const;
};

class Animator : public animation::Animated {
public:
    Animator() = default;
    Animator(const Animator& o);
    const char* TypeName() const override { return "Animator"; }
    ENGINE_REFERENCES(animation::Animated, runtimeAnimatorController, pose_)

    static int StringToHash(std::string_view name) { return AnimatorHash(name); }

    // Swapping the controller starts it afresh (default states and parameter values).
    Ref<AnimatorController> runtimeAnimatorController;
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    // False: switching the animator off resets its states and parameters and restores the pose.
    bool keepAnimatorStateOnDisable = false;

    // Parameters by name or by StringToHash id. An unknown name or a wrong type logs a warning.
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name);
    bool GetBool(int id);
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name);
    float GetFloat(int id);
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name);
    int GetInteger(int id);
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);

    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    // Jumps to a state (short name or "Layer.State"). With the default time a state that is
    // already playing keeps playing; otherwise it starts at `normalizedTime` (0 by default).
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = kKeepTime);
    void Play(int stateHash, int layer = 0, float normalizedTime = kKeepTime);
    // Cross-fades to a state over `seconds`.
    void CrossFade(std::string_view stateName, float seconds, int layer = 0);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);
    // The destination of a running cross-fade (an empty name when none runs).
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer);
    bool IsInTransition(int layer);
    bool HasState(int layer, int stateHash);
    int layerCount();
    std::string GetLayerName(int layer);
    float GetLayerWeight(int layer);
    void SetLayerWeight(int layer, float weight);
    int parameterCount();

    // Steps the animator by `deltaTime` seconds now (the frame hook calls this).
    void Evaluate(float deltaTime);
    // Restores the bound pose and binds again on next use (after the hierarchy changed).
    void Rebind();

    void OnEnable() override;
    void OnDisable() override;
    void Tick(float scaledDelta, float unscaledDelta) override;

    struct LayerState {
        int state = -1;
        double time = 0;    // normalised time of the current state
        bool fresh = true;  // events at exactly `time` still due
        int next = -1;      // cross-fade destination
        double nextTime = 0;
        bool nextFresh = true;
        double fadeElapsed = 0, fadeDuration = 0;
        float weight = 1;
    };
    struct ParameterValue {
        float f = 0;
        int i = 0;
        bool b = false;
    };

private:
    friend struct AnimatorStepper;
    bool EnsureBound();
    void Unbind(bool restorePose);
    // The value of a parameter of one of `types` (null, with a warning, otherwise).
    ParameterValue* Param(int id, std::string_view name, std::initializer_list<AnimatorControllerParameterType> types);
    int FindState(int layer, int hash) const;
    AnimatorStateInfo InfoOf(int layer, int state, double time) const;
    void WritePose();
    void DispatchEvents();

    AnimatorController* bound_ = nullptr;
    ObjectId boundId_ = 0;
    std::vector<LayerState> layers_;
    std::vector<ParameterValue> params_;
    animation::PoseBinding pose_;
    std::vector<std::vector<int>> layerChannels_;  // channels each layer drives
    std::vector<Vector4> sampleA_, sampleB_;       // per-channel scratch
    std::vector<const AnimationEvent*> pendingEvents_;
};

}  // namespace engine
