/*
 * Runs the life of components over the scenes it owns: attach, Awake, OnEnable, Start, the three
 * frame phases, OnDisable and OnDestroy. An attached component wakes at once or waits for the
 * outermost batch to close; waking leads to activation, which puts it in the phase lists and the
 * start queue. RunStarts must come before the phases, since they skip whatever has not started.
 * Destroy requests only queue up until ProcessDestroyQueue frees their targets. Callbacks can
 * change nearly all of this state while it is being walked, so several loops collect instance ids
 * first and look each one up again before use.
 */
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace engine {

World& World::Get() {
    static World w;
    return w;
}

Scene* World::CreateScene(std::string name, int buildIndex, bool runsLifecycle) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name), buildIndex, runsLifecycle));
    return scenes_.back().get();
}

void World::SetActiveScene(Scene* scene) {
    activeScene_ = scene;
    creationScene_ = scene;
}

// Made on first use and cached. UnloadScene clears the cached pointer, so the next call after that
// builds a new scene.
Scene* World::keepAliveScene() {
    if (!keepAlive_) keepAlive_ = CreateScene("DontDestroyOnLoad", -1, true);
    return keepAlive_;
}

// Created with runsLifecycle false: WakeIfReady then refuses its components and ForEachObject
// passes over its objects.
Scene* World::templateScene() {
    if (!templates_) templates_ = CreateScene("Templates", -1, false);
    return templates_;
}

// Moves the whole hierarchy that holds the object, starting from its root, so parent and child
// links never span two scenes.
void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object->transform()->root()->gameObject();
    Scene* target = keepAliveScene();
    Scene* from = root->scene();
    // Already kept alive, or in no scene that could hand it over: nothing to move.
    if (from == target || !from) return;
    std::vector<Transform*> stack{root->transform()};
    from->RemoveRoot(root);
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject* o = t->gameObject();
        // Ownership passes straight from the old scene to the new one, object by object; the
        // transform links stay as they are, so the children can still be read on the next line.
        target->Adopt(o->scene()->Release(o));
        for (Transform* c : t->children()) stack.push_back(c);
    }
    target->AddRoot(root);
}

void World::UnloadScene(Scene* scene) {
    if (!scene) return;
    scene->loaded_ = false;
    // A copy, so the loop does not depend on roots_ while destruction changes the scene.
    auto roots = scene->roots_;
    for (GameObject* r : roots) DestroyGameObjectNow(r);
    // Objects that were never placed at the root (should not happen) go as well.
    while (!scene->objects_.empty()) DestroyGameObjectNow(scene->objects_.back().get());
    // These four are plain pointers into scenes_, so they must be cleared before the scene is
    // erased below.
    if (creationScene_ == scene) creationScene_ = nullptr;
    if (activeScene_ == scene) activeScene_ = nullptr;
    if (keepAlive_ == scene) keepAlive_ = nullptr;
    if (templates_ == scene) templates_ = nullptr;
    std::erase_if(scenes_, [scene](auto& s) { return s.get() == scene; });
}

void World::Reset() {
    while (!scenes_.empty()) UnloadScene(scenes_.back().get());
    // Cleared only after the unloads, because their disable and destroy callbacks may still queue
    // work.
    pendingAwake_.clear();
    startQueue_.clear();
    destroyQueue_.clear();
    delayedDestroys_.clear();
    for (auto& l : phaseLists_) l.clear();
    batchDepth_ = 0;
    gameTime_ = 0;
}

// ---- lifecycle ----

void World::LogCallbackException(Component* c, const char* what, const char* message) {
    // The finished text reads like "boom (in Door on 'Gate'.Update)"; a null component gives "?"
    // in place of the type.
    std::string where = c ? std::string(c->TypeName()) : std::string("?");
    if (c && c->gameObject()) where += " on '" + c->gameObject()->name + "'";
    Debug::LogException(std::string(message) + " (in " + where + "." + what + ")");
}

void World::OnComponentAttached(Component* c) {
    if (batchDepth_ > 0) {
        pendingAwake_.push_back(c);
        return;
    }
    WakeIfReady(c);
}

// Each call must pair with a BeginAwakeBatch. With two batches open, the first call lowers the
// depth to 1 and returns, and the second reaches 0 and wakes the components.
void World::EndAwakeBatch() {
    if (--batchDepth_ > 0) return;
    // Components attached while this runs wake at once (batchDepth_ is 0 again).
    std::vector<ObjectId> ids;
    // Ids rather than pointers: an Awake may get a later component freed, and its lookup then
    // gives null.
    ids.reserve(pendingAwake_.size());
    for (Component* c : pendingAwake_) ids.push_back(c->GetInstanceID());
    pendingAwake_.clear();
    for (ObjectId id : ids)
        if (auto* c = static_cast<Component*>(ObjectRegistry::Lookup(id))) WakeIfReady(c);
}

// Safe to call repeatedly: it does whatever part of waking and enabling is still due, and nothing
// if the object is inactive, outside a running scene or the component is marked for destruction.
void World::WakeIfReady(Component* c) {
    GameObject* g = c->gameObject_;
    if (!g || !g->scene_ || !g->scene_->runsLifecycle() || !g->activeInHierarchy_ || c->destroyRequested_) return;
    if (!c->awoken_) {
        // Set before the callback, so enabling the component from inside its own Awake cannot run
        // Awake again.
        c->awoken_ = true;
        Guard(c, "Awake", [&] { c->Awake(); });
    }
    // Checked afresh because Awake may have disabled the component, deactivated its object,
    // requested its destruction or already activated it.
    if (c->enabled_ && !c->activated_ && g->activeInHierarchy_ && !c->destroyRequested_) Activate(c);
}

void World::Activate(Component* c) {
    c->activated_ = true;
    Guard(c, "OnEnable", [&] { c->OnEnable(); });
    if (!c->activated_) return;  // disabled itself inside OnEnable
    // If OnEnable switched the component off and on again, a nested Activate has already listed
    // it; the index check in AddToPhase and the flag below prevent a second entry.
    AddToPhase(c);
    // Start runs once in a component's life. Enabling, disabling and enabling again before
    // RunStarts still leaves one queue entry.
    if (!c->started_ && !c->inStartQueue_) {
        c->inStartQueue_ = true;
        startQueue_.push_back(c);
    }
}

void World::Deactivate(Component* c) {
    if (!c->activated_) return;
    // Cleared first, so a running phase skips the component and a nested call returns at once. A
    // start queue entry may stay behind; RunStarts discards it.
    c->activated_ = false;
    RemoveFromPhase(c);
    Guard(c, "OnDisable", [&] { c->OnDisable(); });
    c->Internal_OnDeactivated();
}

// Expects enabled_ to hold the new value already.
void World::OnComponentEnabledChanged(Component* c) {
    if (c->enabled_) {
        // Not yet awake inside an open batch: EndAwakeBatch will wake it. One that is already
        // awake is enabled right away.
        if (batchDepth_ > 0 && !c->awoken_) return;
        WakeIfReady(c);
    } else {
        Deactivate(c);
    }
}

void World::RefreshActiveInHierarchy(GameObject* g) {
    // First every flag of the subtree, then the callbacks: a component waking up sees its whole
    // hierarchy as it now is (its children active too).
    std::vector<std::pair<GameObject*, bool>> changed;
    std::vector<GameObject*> stack{g};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        Transform* p = o->transform_->parent();
        // A parent is popped before its children, so its flag is already up to date here. A root
        // depends on its own activeSelf_ alone.
        bool now = o->activeSelf_ && (p ? p->gameObject()->activeInHierarchy_ : true);
        if (now != o->activeInHierarchy_) {
            o->activeInHierarchy_ = now;
            changed.emplace_back(o, now);
        }
        auto& ch = o->transform_->children();
        // Pushed in reverse so that the stack yields siblings in their normal order.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    std::vector<ObjectId> ids;
    for (auto& [o, now] : changed) {
        if (!o->scene_ || !o->scene_->runsLifecycle()) continue;
        ids.clear();
        // Callbacks may add or remove components on this object, so the loop below walks ids and
        // not components_ itself.
        for (auto& c : o->components_) ids.push_back(c->GetInstanceID());
        for (ObjectId id : ids) {
            auto* c = static_cast<Component*>(ObjectRegistry::Lookup(id));
            if (!c || c->gameObject_ != o) continue;
            if (o->activeInHierarchy_ != now) break;  // a callback switched it back
            if (now) {
                if (batchDepth_ > 0 && !c->awoken_) continue;  // wakes when the batch closes
                WakeIfReady(c);
            } else {
                Deactivate(c);
            }
        }
    }
}

// Bit p of phases_ selects list p: a value of 6 means Update and LateUpdate. phaseIndex_ holds the
// position in each list, or -1 when not listed.
void World::AddToPhase(Component* c) {
    for (int p = 0; p < 3; ++p) {
        if (!(c->phases_ & (1 << p)) || c->phaseIndex_[p] >= 0) continue;
        c->phaseIndex_[p] = static_cast<int>(phaseLists_[p].size());
        phaseLists_[p].push_back(c);
    }
}

// Constant-time removal that does not keep order: taking A out of A, B, C moves C into slot 0 and
// leaves C, B.
void World::RemoveFromPhase(Component* c) {
    for (int p = 0; p < 3; ++p) {
        int idx = c->phaseIndex_[p];
        if (idx < 0) continue;
        auto& list = phaseLists_[p];
        Component* last = list.back();
        list[static_cast<size_t>(idx)] = last;
        last->phaseIndex_[p] = idx;
        list.pop_back();
        // Must come after the last element's index is written, because that element may be c
        // itself.
        c->phaseIndex_[p] = -1;
    }
}

void World::RunStarts() {
    // A Start may activate further components; these start in the next round of the same call.
    // After eight rounds the rest stay queued for the next call.
    for (int guard = 0; guard < 8 && !startQueue_.empty(); ++guard) {
        std::vector<ObjectId> ids;
        ids.reserve(startQueue_.size());
        for (Component* c : startQueue_) ids.push_back(c->GetInstanceID());
        startQueue_.clear();
        for (ObjectId id : ids) {
            auto* c = static_cast<Component*>(ObjectRegistry::Lookup(id));
            if (!c) continue;
            // Reset even when Start is skipped below, so a component that is now disabled can
            // queue again when it is next activated.
            c->inStartQueue_ = false;
            if (!c->activated_ || c->started_) continue;
            c->started_ = true;
            Guard(c, "Start", [&] { c->Start(); });
        }
    }
}

void World::RunPhase(int phase) {
    // Callbacks change the live list, so a copy is walked; components added meanwhile wait for the
    // next run of this phase. The copy holds raw pointers, so nothing may be freed during the
    // loop; RequestDestroy complies by only queueing.
    snapshot_.assign(phaseLists_[phase].begin(), phaseLists_[phase].end());
    static const char* names[] = {"FixedUpdate", "Update", "LateUpdate"};
    for (Component* c : snapshot_) {
        if (!c->activated_ || !c->started_) continue;
        try {
            if (phase == 0)
                c->FixedUpdate();
            else if (phase == 1)
                c->Update();
            else
                c->LateUpdate();
        } catch (const std::exception& e) {
            LogCallbackException(c, names[phase], e.what());
        }
    }
}

// ---- destruction ----

void World::RequestDestroy(Object* object, float delay) {
    if (!object) return;
    // A delayed target is not marked, so it lives on normally until due. A delay of 2 requested at
    // game time 10 falls due at 12.
    if (delay > 0.f) {
        delayedDestroys_.push_back({object->GetInstanceID(), gameTime_ + delay});
        return;
    }
    if (object->destroyRequested_) return;
    // Blocks a second request, and from here on WakeIfReady refuses the component.
    object->destroyRequested_ = true;
    destroyQueue_.push_back({object->GetInstanceID(), 0});
}

void World::ProcessDestroyQueue(double gameTime) {
    gameTime_ = gameTime;
    for (size_t i = 0; i < delayedDestroys_.size();) {
        if (delayedDestroys_[i].dueTime <= gameTime + 1e-9) {
            // Moves the request to the immediate queue, which is handled below in this same call.
            if (Object* o = ObjectRegistry::Lookup(delayedDestroys_[i].id)) RequestDestroy(o, 0);
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // Destroy callbacks may request more; up to 16 rounds take these in, and any left over wait
    // for the next call.
    for (int guard = 0; guard < 16 && !destroyQueue_.empty(); ++guard) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : queue) {
            Object* o = ObjectRegistry::Lookup(r.id);
            // Already gone, for example freed together with a parent earlier in the queue.
            if (!o) continue;
            if (auto* g = dynamic_cast<GameObject*>(o))
                DestroyGameObjectNow(g);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(c);
            else
                Debug::LogWarning("Destroy: only game objects and components can be destroyed");
        }
    }
}

// Visits a parent before its children, so the collected list read backwards frees children first.
template <class F>
void World::ForEachInHierarchy(GameObject* g, F&& f) {
    f(g);
    auto children = g->transform_->children();
    for (Transform* c : children) ForEachInHierarchy(c->gameObject(), f);
}

// Only components that have woken get OnDestroy, and clearing the flag first keeps a nested call
// from repeating it.
void World::CallOnDestroy(Component* c) {
    if (!c->awoken_) return;
    c->awoken_ = false;
    Guard(c, "OnDestroy", [&] { c->OnDestroy(); });
}

// Disables the whole hierarchy before the first OnDestroy, and runs all those callbacks before
// anything is freed, so they can still reach their neighbours.
void World::DestroyGameObjectNow(GameObject* g) {
    ObjectId id = g->GetInstanceID();
    std::vector<GameObject*> all;
    ForEachInHierarchy(g, [&](GameObject* o) { all.push_back(o); });
    for (GameObject* o : all)
        for (auto& c : o->components_) Deactivate(c.get());
    for (GameObject* o : all)
        for (auto& c : o->components_) CallOnDestroy(c.get());
    if (!ObjectRegistry::Lookup(id)) return;
    // Callbacks may have re-parented things: collect again, then free leaves first.
    all.clear();
    ForEachInHierarchy(g, [&](GameObject* o) { all.push_back(o); });
    Transform* t = g->transform_;
    // Otherwise a surviving parent would keep a pointer to the freed transform.
    if (t->parent()) t->DetachFromParent();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        GameObject* o = *it;
        for (auto& c : o->components_) {
            // The queues and phase lists hold raw pointers, so every entry must go before the
            // component is freed.
            std::erase(startQueue_, c.get());
            std::erase(pendingAwake_, c.get());
            RemoveFromPhase(c.get());
        }
        // The children were freed earlier in this reversed walk, so the pointers left in the list
        // are stale.
        o->transform_->children_.clear();
        if (o->scene_) {
            std::unique_ptr<GameObject> owned = o->scene_->Release(o);
            owned.reset();
        }
    }
}

void World::DestroyComponentNow(Component* c) {
    // A transform goes only together with its game object.
    if (dynamic_cast<Transform*>(c)) return;
    Deactivate(c);
    CallOnDestroy(c);
    GameObject* g = c->gameObject_;
    std::erase(startQueue_, c);
    std::erase(pendingAwake_, c);
    RemoveFromPhase(c);
    if (!g) return;
    auto& comps = g->components_;
    for (auto it = comps.begin(); it != comps.end(); ++it)
        if (it->get() == c) {
            // Frees the component, so c must not be used after this; g stays valid.
            comps.erase(it);
            g->transform_->MarkStructureChanged();
            break;
        }
}

// ---- notifications and search ----

namespace {
// Recipients are fixed before the first callback. One that is disabled meanwhile still gets the
// call; one that is freed is skipped.
template <class F>
void BroadcastTo(World& w, F&& f) {
    std::vector<ObjectId> ids;
    w.ForEachObject(false, [&](GameObject* g) {
        for (auto& c : g->components())
            if (c->isActiveAndEnabled()) ids.push_back(c->GetInstanceID());
        return false;
    });
    for (ObjectId id : ids)
        if (auto* c = static_cast<Component*>(ObjectRegistry::Lookup(id)))
            w.Guard(c, "ApplicationNotification", [&] { f(c); });
}
}  // namespace

void World::BroadcastFocus(bool hasFocus) {
    BroadcastTo(*this, [&](Component* c) { c->OnApplicationFocus(hasFocus); });
}
void World::BroadcastPause(bool paused) {
    BroadcastTo(*this, [&](Component* c) { c->OnApplicationPause(paused); });
}
void World::BroadcastQuit() {
    BroadcastTo(*this, [&](Component* c) { c->OnApplicationQuit(); });
}

// Walks the live scene and child lists, so the visitor must not change them; BroadcastTo only
// collects ids for this reason.
void World::ForEachObject(bool includeInactive, const std::function<bool(GameObject*)>& visit) const {
    std::vector<GameObject*> stack;
    for (auto& s : scenes_) {
        if (!s->runsLifecycle()) continue;
        for (GameObject* root : s->roots_) {
            stack.clear();
            stack.push_back(root);
            while (!stack.empty()) {
                GameObject* g = stack.back();
                stack.pop_back();
                // Skips the whole subtree, since nothing below an inactive object is active in the
                // hierarchy.
                if (!includeInactive && !g->activeInHierarchy_) continue;
                if (visit(g)) return;
                auto& ch = g->transform_->children();
                for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
            }
        }
    }
}

// Gives the first match in scene and hierarchy order, or null.
GameObject* World::FindByName(std::string_view name, bool includeInactive) const {
    GameObject* found = nullptr;
    ForEachObject(includeInactive, [&](GameObject* g) {
        if (g->name == name) found = g;
        return found != nullptr;
    });
    return found;
}

}  // namespace engine
