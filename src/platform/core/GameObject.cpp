/*
 * Creates game objects, attaches components to them, finds them by name or tag and copies whole
 * trees. The scene takes ownership of a new object through Adopt, and callers get plain pointers.
 * Both Instantiate overloads and InstantiateComponent go through InstantiateAccess::Run, which
 * copies the tree first, then redirects references by a map from source ids to copy ids, then
 * places the root and refreshes its active state. Attaching a component that adds a new kind of
 * contact listening to its object raises a shared epoch number, which ListenerEpoch hands out.
 */
#include "platform/core/GameObject.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/ListenerEpoch.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace engine {

GameObject::GameObject(std::string n) : Object(std::move(n)) {}

GameObject::~GameObject() {
    // Components go first, last added first, the Transform last.
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name) {
    World& w = World::Get();
    Scene* scene = w.creationScene();
    if (!scene) {
        scene = w.CreateScene("Untitled", -1);
        w.SetActiveScene(scene);
    }
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* g = owned.get();
    scene->Adopt(std::move(owned));
    scene->AddRoot(g);
    g->AddComponent<Transform>();
    return g;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    World& w = World::Get();
    // The parent is set inside the batch, so the object already hangs under it when EndAwakeBatch
    // runs.
    w.BeginAwakeBatch();
    GameObject* g = Create(std::move(name));
    if (parent) g->transform()->SetParent(parent, false);
    w.EndAwakeBatch();
    return g;
}

namespace {
std::uint64_t gListenerEpoch = 1;
}  // namespace

std::uint64_t ListenerEpoch() { return gListenerEpoch; }

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    // Only the two listening bits (8 and 16) are kept. A first component with phases 10 (8 + 2)
    // turns the mask from 0 to 8 and moves the epoch; a second trigger listener leaves both as
    // they are.
    const std::uint8_t before = listenerMask_;
    listenerMask_ |= raw->phases_ & (kListensTrigger | kListensCollision);
    if (listenerMask_ != before) ++gListenerEpoch;
    components_.push_back(std::move(c));
    if (!transform_) transform_ = dynamic_cast<Transform*>(raw);
    if (transform_) transform_->MarkStructureChanged();
    // The world is told last, when the owner, the listener mask, the component list and transform_
    // are already set.
    World::Get().OnComponentAttached(raw);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    World::Get().RefreshActiveInHierarchy(this);
}

GameObject* GameObject::Find(std::string_view n) { return World::Get().FindByName(n, false); }

GameObject* GameObject::FindWithTag(std::string_view t) {
    GameObject* found = nullptr;
    World::Get().ForEachObject(false, [&](GameObject* g) {
        if (g->tag == t) found = g;
        return found != nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    World::Get().ForEachObject(false, [&](GameObject* g) {
        if (g->tag == t) out.push_back(g);
        return false;
    });
    return out;
}

namespace {
using IdMap = std::unordered_map<ObjectId, ObjectId>;

// Points the references that lie in the source tree at their copies.
class RemapIntoCopy final : public ReferenceVisitor {
public:
    explicit RemapIntoCopy(const IdMap& map) : map_(map) {}
    void Id(ObjectId& id) override {
        // An id not in the map, such as that of an object outside the copied tree, stays as it is,
        // so the copy shares that target with its template.
        auto it = map_.find(id);
        if (it != map_.end()) id = it->second;
    }

private:
    const IdMap& map_;
};

#ifdef ENGINE_CLONE_AUDIT
struct AuditScope {
    CloneAudit audit;
    AuditScope() { CloneAudit::current = &audit; }
    ~AuditScope() { CloneAudit::current = nullptr; }
};

// A copied reference still pointing into the source tree belongs to a component that does not
// declare it: the copy would act on the template.
void CheckNothingPointsIntoTheSource(const CloneAudit& audit, const IdMap& map) {
    std::string missing;
    for (const CloneAudit::Slot& s : audit.copied) {
        // Read through the slot after the remap: a redirected field now holds a copy's id, which
        // is not a key of the map.
        if (!map.contains(*s.id)) continue;
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(s.component, nullptr, nullptr, &status),
                                                        std::free);
        std::string name = readable ? readable.get() : s.component;
        if (missing.find(name) == std::string::npos) missing += (missing.empty() ? "" : ", ") + name;
    }
    if (!missing.empty())
        throw std::logic_error("Instantiate: a copy of " + missing +
                               " keeps a reference into its template; declare it with ENGINE_REFERENCES");
}
#endif

// Closes the batch on every way out of Run, exceptions included.
struct BatchScope {
    BatchScope() { World::Get().BeginAwakeBatch(); }
    ~BatchScope() { World::Get().EndAwakeBatch(); }
};
}  // namespace

// Friend access lives in a small helper so Instantiate stays a free function.
struct InstantiateAccess {
    // Copies one object and, by recursion, its children, recording each source id with its copy's
    // id. References are left alone here because they may point at objects not copied yet.
    static GameObject* CloneTree(const GameObject* src, Scene* scene, IdMap& map, std::vector<Component*>& copies) {
        auto owned = std::unique_ptr<GameObject>(new GameObject(src->name));
        GameObject* g = owned.get();
        g->tag = src->tag;
        g->layer = src->layer;
        g->activeSelf_ = src->activeSelf_;
        scene->Adopt(std::move(owned));
        map[src->GetInstanceID()] = g->GetInstanceID();
        for (auto& c : src->components_) {
            if (c->IsDestroyRequested()) continue;
#ifdef ENGINE_CLONE_AUDIT
            if (CloneAudit::current) CloneAudit::current->component = typeid(*c).name();
#endif
            std::unique_ptr<Component> copy = c->cloner_(*c);
            map[c->GetInstanceID()] = copy->GetInstanceID();
            copies.push_back(copy.get());
            g->AttachComponent(std::move(copy));
        }
        // Runs after the components, because AttachChild is called on g->transform_, which is set
        // when the copied Transform is attached.
        for (Transform* child : src->transform_->children()) {
            GameObject* cc = CloneTree(child->gameObject(), scene, map, copies);
            g->transform_->AttachChild(cc->transform_, g->transform_->children().size());
        }
        return g;
    }

    static GameObject* Run(const GameObject* original, Transform* parent, bool worldPositionStays,
                           const Vector3* position, const Quaternion* rotation, IdMap& map) {
        if (!original) throw NullReferenceError("Instantiate: the object to copy is null");
        World& w = World::Get();
        Scene* scene = parent ? parent->gameObject()->scene() : w.creationScene();
        if (!scene) {
            scene = w.CreateScene("Untitled", -1);
            w.SetActiveScene(scene);
        }
        BatchScope batch;
        std::vector<Component*> copies;
#ifdef ENGINE_CLONE_AUDIT
        AuditScope audit;
#endif
        GameObject* root = CloneTree(original, scene, map, copies);
        RemapIntoCopy remap(map);
        // Waits for the whole tree, so the map already covers references between siblings or from
        // a child to its parent.
        for (Component* c : copies) c->VisitReferences(remap);
#ifdef ENGINE_CLONE_AUDIT
        CloneAudit::current = nullptr;
#endif
        root->name += "(Clone)";
        Transform* t = root->transform_;
        if (parent) {
            Vector3 lp = t->localPosition_;
            Quaternion lr = t->localRotation_;
            parent->AttachChild(t, parent->children().size());
            // With an unscaled, unrotated parent at (10, 0, 0), a template at (12, 0, 0) gets the
            // local position (2, 0, 0) and lands at (12, 0, 0) in the world. When false, the
            // values stay local to the new parent.
            if (worldPositionStays) {
                // The template's placement is taken as a world placement.
                t->localPosition_ = parent->InverseTransformPoint(lp);
                t->localRotation_ = glm::normalize(glm::inverse(parent->rotation()) * lr);
            }
        } else {
            scene->AddRoot(root);
        }
        if (position) t->SetPosition(*position);
        if (rotation) t->SetRotation(*rotation);
        // localPosition_ and localRotation_ may have been written directly above, so the transform
        // is marked by hand.
        t->dirty_ = false;
        t->MarkDirty();
        // Comes after references and placement are set, so activation sees the finished copy.
        w.RefreshActiveInHierarchy(root);
#ifdef ENGINE_CLONE_AUDIT
        CheckNothingPointsIntoTheSource(audit.audit, map);
#endif
        return root;
    }
};

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    IdMap map;
    return InstantiateAccess::Run(original, parent, worldPositionStays, nullptr, nullptr, map);
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    IdMap map;
    return InstantiateAccess::Run(original, parent, true, &position, &rotation, map);
}

// Copies the component's whole object and its children, then finds the copy by the source id.
// Without a position the template's local placement is kept. map.at throws std::out_of_range for a
// component whose destruction was requested, as CloneTree leaves it out.
Component* InstantiateComponent(const Component* original, Transform* parent, const Vector3* position,
                                const Quaternion* rotation) {
    if (!original) throw NullReferenceError("Instantiate: the component to copy is null");
    IdMap map;
    InstantiateAccess::Run(original->gameObject(), parent, position != nullptr, position, rotation, map);
    return static_cast<Component*>(ObjectRegistry::Lookup(map.at(original->GetInstanceID())));
}

}  // namespace engine
