/*
 * Drives one frame of the game: it advances time, then interleaves the world's own passes, the
 * routine scheduler and the hooks that other facilities registered for each phase. Hooks sit in
 * one list sorted by phase and order, and RunHooks picks out the entries of the phase it is given.
 * The resets clear the shared state that a frame works on.
 */
#include "platform/loop/Engine.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/loop/FocusPause.h"
#include "platform/loop/GamePause.h"
#include "platform/loop/Routine.h"
#include "platform/loop/SceneManager.h"
#include "platform/loop/Time.h"

namespace engine {

Engine& Engine::Get() {
    static Engine e;
    return e;
}

int Engine::AddHook(FramePhase phase, int order, Hook hook, std::string name) {
    int token = nextToken_++;
    hooks_.push_back({token, phase, order, std::make_shared<Hook>(std::move(hook)), std::move(name)});
    // Stable, so hooks with equal phase and order run in the order they were added.
    std::stable_sort(hooks_.begin(), hooks_.end(), [](const HookEntry& a, const HookEntry& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
    });
    return token;
}

void Engine::RemoveHook(int token) {
    std::erase_if(hooks_, [token](const HookEntry& h) { return h.token == token; });
}

void Engine::AddResetHandler(std::function<void()> handler) { resetHandlers_.push_back(std::move(handler)); }
void Engine::AddProcessResetHandler(std::function<void()> handler) {
    processResetHandlers_.push_back(std::move(handler));
}

void Engine::ResetProcess() {
    ResetAll();
    for (auto& h : processResetHandlers_) h();
}

// running_ works as a stack: a nested call appends its entries from its own `base` and trims back
// to it, leaving the outer call's entries in place.
void Engine::RunHooks(FramePhase phase, float dt) {
    // Hooks may add or remove hooks: run a snapshot of this phase's entries.
    size_t base = running_.size();
    for (auto& h : hooks_)
        if (h.phase == phase) running_.push_back(h.hook);
    size_t end = running_.size();
    for (size_t i = base; i < end; ++i) {
        // Holds its own reference, since a nested call may reallocate running_ and RemoveHook may
        // drop the list's entry while the hook runs.
        std::shared_ptr<Hook> h = running_[i];
        try {
            (*h)(dt);
        } catch (const std::exception& e) {
            Debug::LogException(std::string(e.what()) + " (in an engine hook)");
        }
    }
    running_.resize(base);
}

void Engine::Frame(double realDelta) {
    World& world = World::Get();
    Time::BeginFrame(realDelta);
    world.SetGameTime(Time::time());
    RunHooks(FramePhase::InputPoll, Time::unscaledDeltaTime());
    world.RunStarts();

    while (Time::BeginFixedStepIfDue()) {
        world.RunFixedUpdate();
        RunHooks(FramePhase::PhysicsStep, Time::fixedDeltaTime());
        Routines::ResumeFixedWaits();
        Time::EndFixedStep();
    }

    // Repeated because the fixed steps may have added components that are due to start before
    // Update.
    world.RunStarts();
    world.RunUpdate();
    Routines::ResumeFrameWaits();
    RunHooks(FramePhase::Tweens, Time::deltaTime());
    RunHooks(FramePhase::Animation, Time::deltaTime());
    world.RunLateUpdate();
    RunHooks(FramePhase::PreRender, Time::deltaTime());
    RunHooks(FramePhase::Render, Time::deltaTime());
    Routines::ResumeEndOfFrameWaits();
    world.ProcessDestroyQueue(Time::time());
    SceneManager::ProcessPending();
    RunHooks(FramePhase::EndOfFrame, Time::deltaTime());
    ++framesRun_;
}

void Engine::ResetAll() {
    Routines::Reset();
    World::Get().Reset();
    for (auto& h : resetHandlers_) h();
    SceneManager::Reset();
    // Goes before GamePause: the focus hold is given back under the current epoch, then GamePause
    // drops whatever holds are left.
    FocusPause::Reset();
    GamePause::Reset();
    Time::Reset();
    framesRun_ = 0;
}

}  // namespace engine
