#pragma once
// A component attached to a game object, with the lifecycle a game engineer expects:
// Awake, OnEnable, Start (before the first update), FixedUpdate, Update, LateUpdate,
// OnDisable, OnDestroy, trigger and collision callbacks and application notifications.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/References.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

enum PhaseFlag : std::uint8_t {
    kPhaseFixedUpdate = 1,
    kPhaseUpdate = 2,
    kPhaseLateUpdate = 4,
    // Overrides a trigger or a collision callback: physics copies and dispatches only contacts
    // where a side listens.
    kListensTrigger = 8,
    kListensCollision = 16,
};

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and its object active in the hierarchy (and Awake has run).
    bool isActiveAndEnabled() const { return activated_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Lifecycle, called by the engine.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnApplicationFocus(bool hasFocus) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    // Engine hook run after OnDisable (routines stop here) and before OnDestroy.
    virtual void Internal_OnDeactivated() {}
    // Type name for logs.
    virtual const char* TypeName() const { return "Component"; }
    // The reference fields Instantiate points at the copy: ENGINE_REFERENCES(Base, fields...) in
    // every class that adds Refs or callbacks (the base's come first).
    virtual void VisitReferences(ReferenceVisitor& visitor) {}
    bool hasAwoken() const { return awoken_; }
    bool hasStarted() const { return started_; }
    // The PhaseFlag bits of the component's type: the phases it updates in, the callbacks it hears.
    std::uint8_t phaseMask() const { return phases_; }

    using Cloner = std::unique_ptr<Component> (*)(const Component&);

protected:
    // Transforms cannot be switched off.
    virtual bool CanDisable() const { return true; }

private:
    friend class World;
    friend class GameObject;
    friend struct InstantiateAccess;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool activated_ = false;
    bool inStartQueue_ = false;
    std::uint8_t phases_ = 0;
    int phaseIndex_[3] = {-1, -1, -1};
    Cloner cloner_ = nullptr;
};

namespace detail {
template <class T>
constexpr std::uint8_t PhaseMaskOf() {
    std::uint8_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kPhaseFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kPhaseUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kPhaseLateUpdate;
    using TriggerCallback = void (Component::*)(Collider*);
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerCallback> ||
                  !std::is_same_v<decltype(&T::OnTriggerStay), TriggerCallback> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit), TriggerCallback>)
        m |= kListensTrigger;
    using CollisionCallback = void (Component::*)(const Collision&);
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), CollisionCallback> ||
                  !std::is_same_v<decltype(&T::OnCollisionStay), CollisionCallback> ||
                  !std::is_same_v<decltype(&T::OnCollisionExit), CollisionCallback>)
        m |= kListensCollision;
    return m;
}
template <class T>
std::unique_ptr<Component> CloneOf(const Component& c) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return std::make_unique<T>(static_cast<const T&>(c));
    } else {
        throw std::logic_error(std::string("Component cannot be copied by Instantiate: ") + c.TypeName());
    }
}
}  // namespace detail

}  // namespace engine
