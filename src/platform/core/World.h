#pragma once
// The live object world: loaded scenes, the lifecycle of every component (wake, enable,
// start, the per-frame phases, disable, destroy), deferred destruction and object search.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace engine {

class World {
public:
    static World& Get();

    // Scenes. New objects go to the creation scene (the active scene, or the scene being built).
    Scene* CreateScene(std::string name, int buildIndex, bool runsLifecycle = true);
    // Destroys every object of the scene now (disable and destroy callbacks run) and drops it.
    void UnloadScene(Scene* scene);
    Scene* creationScene() const { return creationScene_; }
    void SetCreationScene(Scene* scene) { creationScene_ = scene; }
    Scene* activeScene() const { return activeScene_; }
    void SetActiveScene(Scene* scene);
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    // Objects that survive scene loads live here.
    Scene* keepAliveScene();
    // Template (prefab) storage: never woken, updated or drawn.
    Scene* templateScene();
    void DontDestroyOnLoad(GameObject* object);

    // While a batch is open, new components wait; closing the outermost batch wakes and enables
    // them in creation order, so a scene or a copy is fully wired before its first Awake.
    void BeginAwakeBatch() { ++batchDepth_; }
    void EndAwakeBatch();

    // Frame phases, driven by the loop.
    void RunStarts();
    void RunFixedUpdate() { RunPhase(0); }
    void RunUpdate() { RunPhase(1); }
    void RunLateUpdate() { RunPhase(2); }
    // Destroys what was requested (and delayed destroys that are due at `gameTime`).
    void ProcessDestroyQueue(double gameTime);
    void RequestDestroy(Object* object, float delay);
    void SetGameTime(double t) { gameTime_ = t; }

    void BroadcastFocus(bool hasFocus);
    void BroadcastPause(bool paused);
    void BroadcastQuit();

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachObject(includeInactive, [&](GameObject* g) {
            if (!found) found = g->GetComponent<T>();
            return found != nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachObject(includeInactive, [&](GameObject* g) {
            for (T* t : g->GetComponents<T>()) out.push_back(t);
            return false;
        });
        return out;
    }
    GameObject* FindByName(std::string_view name, bool includeInactive = false) const;
    // Visits the objects of the loaded scenes (template storage excluded) in hierarchy order;
    // the visitor returns true to stop.
    void ForEachObject(bool includeInactive, const std::function<bool(GameObject*)>& visit) const;

    // Runs a component callback, logging an exception instead of letting it escape the frame.
    template <class F>
    void Guard(Component* c, const char* what, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            LogCallbackException(c, what, e.what());
        }
    }

    // Destroys every scene and object (tests start from an empty world).
    void Reset();

    // Internal: used by GameObject and Transform.
    void OnComponentAttached(Component* c);
    void OnHierarchyActiveChanged(GameObject* root);
    void OnComponentEnabledChanged(Component* c);
    void RefreshActiveInHierarchy(GameObject* g);

private:
    World() = default;
    void Activate(Component* c);
    void Deactivate(Component* c);
    void WakeIfReady(Component* c);
    void RunPhase(int phase);
    void AddToPhase(Component* c);
    void RemoveFromPhase(Component* c);
    void DestroyGameObjectNow(GameObject* g);
    void DestroyComponentNow(Component* c);
    void CallOnDestroy(Component* c);
    void LogCallbackException(Component* c, const char* what, const char* message);
    template <class F>
    void ForEachInHierarchy(GameObject* g, F&& f);

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* creationScene_ = nullptr;
    Scene* activeScene_ = nullptr;
    Scene* keepAlive_ = nullptr;
    Scene* templates_ = nullptr;
    int batchDepth_ = 0;
    std::vector<Component*> pendingAwake_;
    std::vector<Component*> phaseLists_[3];
    std::vector<Component*> snapshot_;
    std::vector<Component*> startQueue_;
    struct DestroyRequest {
        ObjectId id;
        double dueTime;
    };
    std::vector<DestroyRequest> destroyQueue_;
    std::vector<DestroyRequest> delayedDestroys_;
    double gameTime_ = 0;
};

}  // namespace engine
