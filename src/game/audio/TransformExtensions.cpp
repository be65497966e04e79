/*
 * Walks scene transform trees, by recursion to gather or relabel a whole subtree and with a queue
 * to find the match nearest the root. A null root is accepted throughout: nothing happens, or null
 * comes back.
 */
#include "game/audio/TransformExtensions.h"

#include <deque>

#include "platform/core/GameObject.h"

namespace game {

using engine::Transform;

// Appends to the list without clearing it, so results from several roots can be collected
// together.
void TransformExtensions::GetAllChildren(Transform* parent, std::vector<Transform*>& list) {
    if (!parent) return;
    for (Transform* c : parent->children()) {
        list.push_back(c);
        GetAllChildren(c, list);
    }
}

void TransformExtensions::DestroyChildren(Transform* t) {
    if (!t) return;
    for (Transform* c : t->children()) engine::Object::Destroy(c->gameObject());
}

// The root's own layer changes too, not just its descendants'.
void TransformExtensions::SetLayerToHierarchy(Transform* t, int layer) {
    if (!t) return;
    t->gameObject()->layer = layer;
    for (Transform* c : t->children()) SetLayerToHierarchy(c, layer);
}

Transform* TransformExtensions::FindImmediateChildWithTag(Transform* t, std::string_view tag) {
    if (!t) return nullptr;
    for (Transform* c : t->children())
        if (c->gameObject()->tag == tag) return c;
    return nullptr;
}

Transform* TransformExtensions::FindDeepChild(Transform* parent, std::string_view name) {
    std::deque<Transform*> queue;
    if (parent) queue.push_back(parent);
    while (!queue.empty()) {
        Transform* t = queue.front();
        queue.pop_front();
        if (t->gameObject()->name == name) return t;
        // Children join the back of the queue, so a shallower match wins over a deeper one.
        for (Transform* c : t->children()) queue.push_back(c);
    }
    return nullptr;
}

}  // namespace game
