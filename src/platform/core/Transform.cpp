/*
 * Links transforms into a tree, stores local values and derives world values through the parents.
 * A setter changes a local value, then MarkDirty raises the version and flags the cached matrices
 * below; localToWorldMatrix rebuilds them on demand, parents first. World setters convert into the
 * parent's space and go through the local ones. SetParent also keeps the scenes' root lists and
 * object ownership in step with the tree.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace engine {

// A copy takes only the local values from this class: it starts with no parent or children, a
// dirty matrix and zero versions.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

void Transform::MarkDirty() {
    ++localVersion_;
    hasChanged = true;
    // Rebuilding a matrix cleans the parents first, so a dirty transform is not left with clean
    // ones below. The version is raised before this return so that version() still shows the
    // change.
    if (dirty_) return;  // everything below is already dirty
    dirty_ = true;
    for (Transform* c : children_) {
        c->hasChanged = true;
        if (!c->dirty_) c->MarkDirty();
    }
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}

const Matrix4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        Matrix4 local = glm::translate(Matrix4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                        glm::scale(Matrix4(1), localScale_);
        localToWorld_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return localToWorld_;
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    return Vector3(localToWorldMatrix()[3]);
}

Quaternion Transform::rotation() const {
    Quaternion q = localRotation_;
    for (Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::SetPosition(const Vector3& world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const Quaternion& world) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::SetForward(const Vector3& direction) { SetRotation(math::LookRotation(direction)); }

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.f)); }

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(p, 1.f));
}

// w = 0 drops the translation but keeps the scale, which TransformDirection leaves out.
Vector3 Transform::TransformVector(const Vector3& v) const { return Vector3(localToWorldMatrix() * Vector4(v, 0.f)); }

void Transform::Translate(const Vector3& d, bool worldSpace) {
    // Local movement is turned but not scaled: on an object scaled by 2, a step of 1 still covers
    // 1 world unit.
    SetPosition(position() + (worldSpace ? d : TransformDirection(d)));
}

void Transform::Rotate(const Vector3& euler, bool worldSpace) {
    Quaternion r = math::Euler(euler);
    if (worldSpace)
        SetRotation(r * rotation());
    else
        SetLocalRotation(localRotation_ * r);
}

void Transform::LookAt(const Vector3& point, const Vector3& up) {
    Vector3 d = point - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
    if (math::SqrMagnitude(d) < 1e-12f) return;
    SetRotation(math::LookRotation(d, up));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

void Transform::MarkStructureChanged() {
    for (Transform* t = this; t; t = t->parent_) ++t->structureVersion_;
}

// Does not unlink the child from an old parent or from a scene's roots; SetParent does that first.
void Transform::AttachChild(Transform* child, size_t index) {
    if (index > children_.size()) index = children_.size();
    children_.insert(children_.begin() + static_cast<long>(index), child);
    child->parent_ = this;
    MarkStructureChanged();
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // Must come before parent_ is cleared, while the old ancestors can still be reached.
    parent_->MarkStructureChanged();
    parent_ = nullptr;
}

// Counts a transform as its own child, so SetParent also refuses to put one under itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // World values are read before the links change, since they follow the old parents.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    GameObject* g = gameObject();
    Scene* fromScene = g->scene();
    if (!parent_ && fromScene) fromScene->RemoveRoot(g);
    DetachFromParent();
    if (newParent) {
        newParent->AttachChild(this, newParent->children_.size());
        Scene* toScene = newParent->gameObject()->scene();
        // Ownership follows the parent's scene.
        if (toScene && toScene != fromScene) {
            // The scene owns each object of the subtree separately, so the walk moves them one by
            // one.
            std::vector<Transform*> stack{this};
            while (!stack.empty()) {
                Transform* t = stack.back();
                stack.pop_back();
                GameObject* o = t->gameObject();
                if (o->scene_) toScene->Adopt(o->scene_->Release(o));
                for (Transform* c : t->children_) stack.push_back(c);
            }
        }
    } else if (fromScene) {
        fromScene->AddRoot(g);
    }
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(wp) : wp;
        localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * wr) : wr;
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1);
        // Divides out the new parent's scale per axis: world 6 under parent 2 stores 3. A zero
        // axis cannot be divided out, so the world value is stored.
        localScale_ =
            Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    // The local values may have been written directly above, and a flag still set would make
    // MarkDirty return before it reaches the children.
    dirty_ = false;  // force propagation
    MarkDirty();
    World::Get().RefreshActiveInHierarchy(g);
}

// Takes the first child matching each name and does not go back: with two children "a", "a/b"
// gives null if only the second holds "b". An empty path gives null, and "a/" finds the same child
// as "a".
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

size_t Transform::GetSiblingIndex() const {
    if (parent_) {
        auto& s = parent_->children_;
        return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
    }
    Scene* sc = gameObject()->scene();
    if (!sc) return 0;
    auto& r = sc->GetRootGameObjects();
    return static_cast<size_t>(std::find(r.begin(), r.end(), gameObject()) - r.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    if (parent_) {
        auto& s = parent_->children_;
        s.erase(std::remove(s.begin(), s.end(), this), s.end());
        // The index counts after the removal: in [a, b, c], moving a to 1 gives [b, a, c]. Larger
        // values mean last, which SetAsLastSibling relies on.
        s.insert(s.begin() + static_cast<long>(std::min(index, s.size())), this);
        parent_->MarkStructureChanged();
    } else if (Scene* sc = gameObject()->scene()) {
        sc->RemoveRoot(gameObject());
        sc->AddRoot(gameObject(), index);
    }
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<size_t>(-1)); }

void Transform::DetachChildren() {
    // SetParent erases from children_, so the loop walks a copy.
    auto copy = children_;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

// Adds up the counters to the root: own 3 and parent 2 give 5. A parent's change thus shows even
// where MarkDirty stopped early and left this counter alone.
std::uint64_t Transform::version() const {
    std::uint64_t v = 0;
    for (const Transform* t = this; t; t = t->parent_) v += t->localVersion_;
    return v;
}

}  // namespace engine
