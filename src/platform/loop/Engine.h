#pragma once
// The frame loop. One thread; each frame, in this order:
//   input poll -> starts -> fixed steps (0..n of 0.02 s, each: FixedUpdate, physics step and
//   contact callbacks, routines waiting for the fixed step) -> starts -> Update -> routines
//   waiting for seconds, a frame or a condition, and delayed calls -> tweens -> animation ->
//   LateUpdate -> render -> routines waiting for the end of the frame -> deferred destruction
//   -> scene switch.
// Engine facilities above the loop (input, physics, tweens, animation, cameras, rendering)
// plug into their phase with AddHook.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class FramePhase {
    InputPoll,    // before anything else
    PhysicsStep,  // once per fixed step, after FixedUpdate; argument: the fixed step
    Tweens,       // after Update and routines
    Animation,    // after tweens, before LateUpdate
    PreRender,    // after LateUpdate (cameras settle here)
    Render,       // draws the frame
    EndOfFrame,   // after end-of-frame routines and destruction
};

class Engine {
public:
    using Hook = std::function<void(float dt)>;

    static Engine& Get();

    // Runs one frame in which `realDelta` seconds of real time have passed.
    void Frame(double realDelta);
    // Adds a hook; lower `order` runs first within its phase. Returns a token for RemoveHook.
    int AddHook(FramePhase phase, int order, Hook hook, std::string name = {});
    void RemoveHook(int token);

    // Resets time, routines, tweens and the world for a fresh start (tests, a new run).
    void ResetAll();
    // Functions run by ResetAll (facilities register their own state reset).
    void AddResetHandler(std::function<void()> handler);
    // ResetAll, then every process-wide registry (the data bank's stores, the save registry's
    // bindings): the state of a process that has just started. Tests call it between cases.
    void ResetProcess();
    void AddProcessResetHandler(std::function<void()> handler);

    std::int64_t framesRun() const { return framesRun_; }

private:
    Engine() = default;
    void RunHooks(FramePhase phase, float dt);
    struct HookEntry {
        int token;
        FramePhase phase;
        int order;
        std::shared_ptr<Hook> hook;
        std::string name;
    };
    std::vector<HookEntry> hooks_;
    std::vector<std::shared_ptr<Hook>> running_;
    std::vector<std::function<void()>> resetHandlers_, processResetHandlers_;
    int nextToken_ = 1;
    std::int64_t framesRun_ = 0;
};

}  // namespace engine
