/*
 * Keeps a scene's owned objects in an unordered array and its roots in a separate ordered list.
 * Each object stores its slot in the array, so Release needs no search. Adopt does not list the
 * object as a root, while Release also unlists it.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, bool runsLifecycle)
    : name_(std::move(name)), buildIndex_(buildIndex), runsLifecycle_(runsLifecycle) {}

Scene::~Scene() = default;

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    object->sceneSlot_ = objects_.size();
    objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    size_t slot = object->sceneSlot_;
    std::unique_ptr<GameObject> owned = std::move(objects_[slot]);
    // The last object fills the gap and learns its new slot: releasing A from [A, B, C] leaves [C,
    // B].
    if (slot + 1 != objects_.size()) {
        objects_[slot] = std::move(objects_.back());
        objects_[slot]->sceneSlot_ = slot;
    }
    objects_.pop_back();
    RemoveRoot(object);
    object->scene_ = nullptr;
    return owned;
}

void Scene::AddRoot(GameObject* object, size_t index) {
    // An object already listed keeps its place, whatever the index.
    if (std::find(roots_.begin(), roots_.end(), object) != roots_.end()) return;
    if (index > roots_.size()) index = roots_.size();
    roots_.insert(roots_.begin() + static_cast<long>(index), object);
}

void Scene::RemoveRoot(GameObject* object) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), object), roots_.end());
}

}  // namespace engine
