/*
 * Queues scene loads and resource unloads and carries them out when the loop calls ProcessPending.
 * LoadScene and LoadSceneAsync share one queue; ProcessPending hands its front entry to
 * LoadSceneNow, which finds the registered builder and runs it on a fresh scene. All of it works
 * on the single State behind St(), so a build index must be registered before its load runs.
 */
#include "platform/loop/SceneManager.h"

#include <map>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/ProcessMemory.h"
#include "platform/core/World.h"

namespace engine {
namespace {
struct Registered {
    std::string name;
    SceneManager::Builder builder;
};
struct PendingLoad {
    int buildIndex;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;  // null for a plain LoadScene
};
struct State {
    std::map<int, Registered> scenes;
    std::vector<PendingLoad> pending;
    std::vector<std::shared_ptr<AsyncOperation>> unloadOps;
    std::vector<std::function<void()>> unusedHandlers;
    CallbackList<Scene*> loaded;
    int loads = 0;
};
State& St() {
    static State s;
    return s;
}
// Frames an asynchronous load takes to reach 0.9 (the background loader's share).
constexpr float kProgressPerFrame = 0.3f;
}  // namespace

void SceneManager::RegisterScene(int buildIndex, std::string name, Builder builder) {
    St().scenes[buildIndex] = Registered{std::move(name), std::move(builder)};
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(St().scenes.size()); }

Scene* SceneManager::GetActiveScene() { return World::Get().activeScene(); }

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    St().pending.push_back({buildIndex, mode, nullptr});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    St().pending.push_back({buildIndex, mode, op});
    return op;
}

Scene* SceneManager::LoadSceneNow(int buildIndex, LoadSceneMode mode) {
    // Looked up before anything is unloaded, so an unknown index throws with the current scenes
    // intact.
    auto it = St().scenes.find(buildIndex);
    if (it == St().scenes.end()) throw std::runtime_error("no scene with build index " + std::to_string(buildIndex));
    World& w = World::Get();
    if (mode == LoadSceneMode::Single) {
        // Made before walking the list: making them adds scenes to it.
        Scene* keep = w.keepAliveScene();
        Scene* templates = w.templateScene();
        std::vector<Scene*> old;
        for (auto& s : w.scenes())
            if (s.get() != keep && s.get() != templates) old.push_back(s.get());
        for (Scene* s : old) w.UnloadScene(s);
        // The old scene's holes go back to the system before the new scene fills the heap.
        process_memory::ReturnFreePages();
    }
    Scene* scene = w.CreateScene(it->second.name, buildIndex, true);
    Scene* previous = w.activeScene();
    w.SetCreationScene(scene);
    w.BeginAwakeBatch();
    try {
        it->second.builder(*scene);
    } catch (...) {
        // The batch is closed on a throw too, so each BeginAwakeBatch here has its end.
        w.EndAwakeBatch();
        throw;
    }
    // An additive load leaves the active scene as it was and hands creation back to it; with no
    // active scene, the new one takes the role.
    if (mode == LoadSceneMode::Single || !previous)
        w.SetActiveScene(scene);
    else
        w.SetCreationScene(previous);
    w.EndAwakeBatch();
    // Reached only when the builder returned, so a failed load is neither counted nor announced.
    ++St().loads;
    St().loaded.Invoke(scene);
    return scene;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadUnusedAssets() {
    auto op = std::make_shared<AsyncOperation>();
    St().unloadOps.push_back(op);
    return op;
}

void SceneManager::AddUnusedAssetsHandler(std::function<void()> handler) {
    St().unusedHandlers.push_back(std::move(handler));
}

CallbackList<Scene*>& SceneManager::sceneLoaded() { return St().loaded; }

void SceneManager::ProcessPending() {
    State& s = St();
    if (!s.unloadOps.empty()) {
        // Taken out of the state first: a completed callback may ask for another unload, which
        // then waits for the next call.
        auto ops = std::move(s.unloadOps);
        s.unloadOps.clear();
        for (auto& h : s.unusedHandlers) h();
        for (auto& op : ops) {
            op->progress = 1.f;
            op->isDone = true;
            op->completed.Invoke();
        }
    }
    if (s.pending.empty()) return;
    PendingLoad& front = s.pending.front();
    if (front.op) {
        // The background share of the load: progress climbs to 0.9, then waits for activation.
        if (front.op->progress < 0.9f) {
            // Steps of 0.3 give 0.3, 0.6 and 0.9 over three calls; the fourth can activate the
            // scene.
            front.op->progress = std::min(0.9f, front.op->progress + kProgressPerFrame);
            return;
        }
        if (!front.op->allowSceneActivation) return;
    }
    // Copied and erased before the build, since a builder may queue more loads and move the
    // vector's storage. A load that throws is not tried again.
    PendingLoad load = front;
    s.pending.erase(s.pending.begin());
    try {
        LoadSceneNow(load.buildIndex, load.mode);
    } catch (const std::exception& e) {
        Debug::LogException(std::string("Scene load failed: ") + e.what());
    }
    // Runs after a logged failure as well, so isDone means finished, not succeeded.
    if (load.op) {
        load.op->progress = 1.f;
        load.op->isDone = true;
        load.op->completed.Invoke();
    }
}

// Registered scenes, handlers, listeners and the load count stay; dropped operations are not
// marked done.
void SceneManager::Reset() {
    St().pending.clear();
    St().unloadOps.clear();
}

int SceneManager::loadsCompleted() { return St().loads; }

}  // namespace engine
