/*
 * Links a component to its game object and tells the world when its enabled flag really changes.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine {

// The gameObject_, awoken_, started_ and activated_ fields keep their defaults, so a copy begins
// unattached and not yet awoken.
Component::Component(const Component& other)
    : Object(other), enabled_(other.enabled_), phases_(other.phases_), cloner_(other.cloner_) {}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::tag() const { return gameObject_->tag; }

bool Component::CompareTag(std::string_view t) const { return gameObject_ && gameObject_->tag == t; }

void Component::SetEnabled(bool value) {
    if (!CanDisable() || enabled_ == value) return;
    enabled_ = value;
    if (gameObject_) World::Get().OnComponentEnabledChanged(this);
}

}  // namespace engine
