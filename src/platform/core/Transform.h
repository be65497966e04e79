#pragma once
// Position, rotation and scale in a parent/child hierarchy. Local values are stored; world
// values are derived and cached until something above changes.
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Transform final : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);
    const char* TypeName() const override { return "Transform"; }

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return math::ToEuler(localRotation_); }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(math::Euler(degrees)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return math::ToEuler(rotation()); }
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& worldPosition);
    void SetRotation(const Quaternion& worldRotation);
    void SetEulerAngles(const Vector3& degrees) { SetRotation(math::Euler(degrees)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    void SetForward(const Vector3& direction);

    const Matrix4& localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, bool worldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3(0, 1, 0));
    void LookAt(const Transform* target) { LookAt(target->position()); }

    Transform* parent() const { return parent_; }
    // Moves this object (and its subtree) under a new parent; world placement kept when asked.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t index) const { return children_.at(index); }
    const std::vector<Transform*>& children() const { return children_; }
    // Direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view nameOrPath) const;
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void DetachChildren();
    bool IsChildOf(const Transform* other) const;

    // Counts every change of this transform or of anything above it; readers cache against it.
    std::uint64_t version() const;
    // Asks the memory for what version() reads: a caller walking thousands of transforms calls it
    // a few of them ahead.
    void PrefetchVersion() const { __builtin_prefetch(&localVersion_); }
    // Counts every change of what lies below this object and on it: a component attached or
    // destroyed, a child attached, taken away or moved among its siblings, here or anywhere
    // below. Readers that list a subtree's components cache the list against it.
    std::uint64_t structureVersion() const { return structureVersion_; }
    bool hasChanged = false;

protected:
    bool CanDisable() const override { return false; }

private:
    friend class GameObject;
    friend class World;
    friend struct InstantiateAccess;
    void MarkDirty();
    void AttachChild(Transform* child, size_t index);
    void DetachFromParent();
    // This object and every parent: what lies below them changed.
    void MarkStructureChanged();

    Vector3 localPosition_{0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1};
    // version() reads these two: kept side by side, on one cache line.
    Transform* parent_ = nullptr;
    std::uint64_t localVersion_ = 0;
    std::vector<Transform*> children_;
    std::uint64_t structureVersion_ = 0;
    mutable Matrix4 localToWorld_{1};
    mutable bool dirty_ = true;
};

}  // namespace engine
