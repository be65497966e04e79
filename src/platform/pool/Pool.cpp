/*
 * Hands out copies of template objects and keeps the returned ones switched off for reuse. One
 * shared state holds, by object id, a spawned and a resting list per template and a record per
 * copy, plus a resting parent per scene; lists and records have to change together. Spawn takes a
 * resting copy of the target scene or instantiates a new one, and Despawn moves it back. Lifecycle
 * callbacks can re-enter the pool, so the bookkeeping is finished before a copy is switched on or
 * off.
 */
#include "platform/pool/Pool.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/loop/Engine.h"
#include "platform/loop/Routine.h"

namespace engine {
namespace {

struct Copy {
    ObjectId original = 0;
    bool spawned = false;
    std::uint32_t serial = 0;  // changes at every spawn and despawn; stale delayed despawns see it
};

struct Entry {
    std::vector<Ref<GameObject>> spawned;
    std::vector<Ref<GameObject>> resting;
};

struct State {
    std::unordered_map<ObjectId, Entry> entries;  // by template
    std::unordered_map<ObjectId, Copy> copies;
    std::unordered_map<const Scene*, Ref<GameObject>> roots;

    State() {
        Engine::Get().AddResetHandler([] { Pool::Reset(); });
    }

    // Drops the copies that died with their scene (or were destroyed by hand).
    void Prune(Entry& e) {
        // A dead Ref still gives its id, which is what lets the matching record be erased along
        // with the list entry.
        auto dead = [this](const Ref<GameObject>& r) {
            if (r) return false;
            copies.erase(r.id());
            return true;
        };
        std::erase_if(e.spawned, dead);
        std::erase_if(e.resting, dead);
    }

    Transform* RootOf(Scene* scene) {
        Ref<GameObject>& ref = roots[scene];
        // The map is keyed by address, so the stored root counts only while it is alive and still
        // in this very scene.
        if (GameObject* r = ref.get(); r && r->scene() == scene) return r->transform();
        World& w = World::Get();
        Scene* previous = w.creationScene();
        // Create places the object in the creation scene, so that is switched for the one call and
        // then put back.
        w.SetCreationScene(scene);
        GameObject* r = GameObject::Create("[Pool]");
        w.SetCreationScene(previous);
        ref = r;
        return r->transform();
    }
};

State& S() {
    static State s;
    return s;
}

// A parent decides the scene. Without one, and with no creation scene yet, a scene is made so that
// the copy has somewhere to live.
Scene* TargetScene(Transform* parent) {
    if (parent) return parent->gameObject()->scene();
    World& w = World::Get();
    if (!w.creationScene()) {
        Scene* s = w.CreateScene("Untitled", -1);
        w.SetActiveScene(s);
    }
    return w.creationScene();
}

void MoveRef(std::vector<Ref<GameObject>>& from, std::vector<Ref<GameObject>>& to, const GameObject* g) {
    auto it = std::find_if(from.begin(), from.end(), [g](const Ref<GameObject>& r) { return r == g; });
    if (it != from.end()) from.erase(it);
    to.emplace_back(const_cast<GameObject*>(g));
}

void DespawnNow(GameObject* g, Copy& copy) {
    State& s = S();
    copy.spawned = false;
    // Makes any delayed despawn still waiting for this copy stale.
    ++copy.serial;
    Entry& e = s.entries[copy.original];
    MoveRef(e.spawned, e.resting, g);
    // OnDisable runs here and may spawn or despawn: nothing found above is used after it.
    g->SetActive(false);
    // OnDisable may have asked for the object's destruction; it is then left where it is.
    if (!g->IsDestroyRequested()) g->transform()->SetParent(s.RootOf(g->scene()), false);
}

// A copy made switched off: components do not wake until the copy is first spawned.
GameObject* MakeResting(GameObject* original, Transform* root) {
    Scene* home = original->scene();
    // Only an active template in a scene without lifecycle is switched off for the copying, and it
    // gets its state back right after.
    bool quiet = home && !home->runsLifecycle() && original->activeSelf();
    if (quiet) original->SetActive(false);  // template storage: no callbacks run there
    GameObject* g = Instantiate(original, root);
    if (quiet) original->SetActive(true);
    g->SetActive(false);
    return g;
}
}  // namespace

GameObject* Pool::Spawn(GameObject* original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    if (!original) {
        Debug::LogError("Pool.Spawn: the template is null");
        return nullptr;
    }
    State& s = S();
    Scene* scene = TargetScene(parent);
    Entry& e = s.entries[original->GetInstanceID()];
    s.Prune(e);
    GameObject* g = nullptr;
    // Searches from the back, so the copy that came to rest last is reused first. Prune has just
    // removed dead Refs, so a candidate needs no null check.
    for (auto it = e.resting.rbegin(); it != e.resting.rend(); ++it)
        if (GameObject* candidate = it->get(); candidate->scene() == scene && !candidate->IsDestroyRequested()) {
            g = candidate;
            break;
        }
    if (g) {
        Transform* t = g->transform();
        t->SetParent(parent, false);
        t->SetPositionAndRotation(position, rotation);
        t->SetLocalScale(original->transform()->localScale());
        Copy& copy = s.copies[g->GetInstanceID()];
        copy.spawned = true;
        // The new serial cuts this use of the copy off from timers started in an earlier one.
        ++copy.serial;
        MoveRef(e.resting, e.spawned, g);
        g->SetActive(true);
        return g;
    }
    g = Instantiate(original, position, rotation, parent);
    Copy& copy = s.copies[g->GetInstanceID()];
    copy = Copy{original->GetInstanceID(), true, 1};
    // The entry is looked up again by id, not reached through the reference taken before
    // Instantiate.
    s.entries[original->GetInstanceID()].spawned.emplace_back(g);
    // A template kept switched off can yield an inactive copy, but a spawn hands out an active
    // one.
    if (!g->activeSelf()) g->SetActive(true);
    return g;
}

void Pool::Despawn(GameObject* g, float delay) {
    if (!g || g->IsDestroyRequested()) return;
    State& s = S();
    auto it = s.copies.find(g->GetInstanceID());
    if (it == s.copies.end()) {
        Debug::LogWarning("Pool.Despawn: '" + g->name + "' did not come from a pool and is destroyed instead");
        Object::Destroy(g, delay);
        return;
    }
    // A copy already resting is left alone, so despawning twice does not list it twice.
    if (!it->second.spawned) return;
    if (delay > 0.f) {
        ObjectId id = g->GetInstanceID();
        // The timer keeps the id and serial, not the pointer, since the copy may die or be reused
        // while it waits. Set at serial 1, it does nothing if the copy was despawned (2) and
        // spawned again (3) in the meantime.
        std::uint32_t serial = it->second.serial;
        Routines::Invoke(
            id,
            [id, serial] {
                auto* obj = static_cast<GameObject*>(ObjectRegistry::Lookup(id));
                auto found = S().copies.find(id);
                if (obj && !obj->IsDestroyRequested() && found != S().copies.end() && found->second.spawned &&
                    found->second.serial == serial)
                    DespawnNow(obj, found->second);
            },
            delay);
        return;
    }
    DespawnNow(g, it->second);
}

void Pool::Prewarm(GameObject* original, int count) {
    if (!original) return;
    State& s = S();
    Scene* scene = TargetScene(nullptr);
    Entry& e = s.entries[original->GetInstanceID()];
    s.Prune(e);
    // Only resting copies of this scene count: with 3 of them and a count of 5, two more are made,
    // however many are spawned.
    int have = static_cast<int>(std::count_if(e.resting.begin(), e.resting.end(),
                                              [scene](const Ref<GameObject>& r) { return r->scene() == scene; }));
    for (; have < count; ++have) {
        GameObject* g = MakeResting(original, s.RootOf(scene));
        s.copies[g->GetInstanceID()] = Copy{original->GetInstanceID(), false, 1};
        s.entries[original->GetInstanceID()].resting.emplace_back(g);
    }
}

bool Pool::IsSpawned(const GameObject* g) {
    if (!g) return false;
    auto it = S().copies.find(g->GetInstanceID());
    return it != S().copies.end() && it->second.spawned && !g->IsDestroyRequested();
}

int Pool::SpawnedCount(const GameObject* original) {
    if (!original) return 0;
    auto it = S().entries.find(original->GetInstanceID());
    if (it == S().entries.end()) return 0;
    // Pruning first leaves out copies that died with their scene; the count covers the template's
    // copies in all scenes.
    S().Prune(it->second);
    return static_cast<int>(it->second.spawned.size());
}

int Pool::DespawnedCount(const GameObject* original) {
    if (!original) return 0;
    auto it = S().entries.find(original->GetInstanceID());
    if (it == S().entries.end()) return 0;
    S().Prune(it->second);
    return static_cast<int>(it->second.resting.size());
}

// No object is destroyed here. A copy that outlives the reset has no record any more, so a later
// Despawn destroys it with a warning.
void Pool::Reset() {
    State& s = S();
    s.entries.clear();
    s.copies.clear();
    s.roots.clear();
}

}  // namespace engine
