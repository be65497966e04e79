#include "platform/core/GameObject.h"

#include <unordered_map>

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
    const std::uint8_t before = listenerMask_;
    listenerMask_ |= raw->phases_ & (kListensTrigger | kListensCollision);
    if (listenerMask_ != before) ++gListenerEpoch;
    components_.push_back(std::move(c));
    if (!transform_) transform_ = dynamic_cast<Transform*>(raw);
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

struct CloneScope {
    CloneContext ctx;
    CloneScope() { CloneContext::current = &ctx; }
    ~CloneScope() { CloneContext::current = nullptr; }
};

struct BatchScope {
    BatchScope() { World::Get().BeginAwakeBatch(); }
    ~BatchScope() { World::Get().EndAwakeBatch(); }
};
}  // namespace

// Friend access lives in a small helper so Instantiate stays a free function.
struct InstantiateAccess {
    static GameObject* CloneTree(const GameObject* src, Scene* scene, IdMap& map) {
        auto owned = std::unique_ptr<GameObject>(new GameObject(src->name));
        GameObject* g = owned.get();
        g->tag = src->tag;
        g->layer = src->layer;
        g->activeSelf_ = src->activeSelf_;
        scene->Adopt(std::move(owned));
        map[src->GetInstanceID()] = g->GetInstanceID();
        for (auto& c : src->components_) {
            if (c->IsDestroyRequested()) continue;
            std::unique_ptr<Component> copy = c->cloner_(*c);
            map[c->GetInstanceID()] = copy->GetInstanceID();
            g->AttachComponent(std::move(copy));
        }
        for (Transform* child : src->transform_->children()) {
            GameObject* cc = CloneTree(child->gameObject(), scene, map);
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
        GameObject* root;
        {
            CloneScope scope;
            root = CloneTree(original, scene, map);
            for (ObjectId* slot : scope.ctx.recorded) {
                auto it = map.find(*slot);
                if (it != map.end()) *slot = it->second;
            }
        }
        root->name += "(Clone)";
        Transform* t = root->transform_;
        if (parent) {
            Vector3 lp = t->localPosition_;
            Quaternion lr = t->localRotation_;
            parent->AttachChild(t, parent->children().size());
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
        t->dirty_ = false;
        t->MarkDirty();
        w.RefreshActiveInHierarchy(root);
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

Component* InstantiateComponent(const Component* original, Transform* parent, const Vector3* position,
                                const Quaternion* rotation) {
    if (!original) throw NullReferenceError("Instantiate: the component to copy is null");
    IdMap map;
    InstantiateAccess::Run(original->gameObject(), parent, position != nullptr, position, rotation, map);
    return static_cast<Component*>(ObjectRegistry::Lookup(map.at(original->GetInstanceID())));
}

}  // namespace engine
