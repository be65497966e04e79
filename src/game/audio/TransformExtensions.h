#pragma once
// Tree utilities on scene transforms.
#include <string_view>
#include <vector>

#include "platform/core/Transform.h"

namespace game {

class TransformExtensions {
public:
    // Every descendant (not `parent` itself), depth first, each child before its own children.
    static void GetAllChildren(engine::Transform* parent, std::vector<engine::Transform*>& list);
    // Destroys every direct child (at the end of the frame).
    static void DestroyChildren(engine::Transform* transform);
    static void SetLayerToHierarchy(engine::Transform* transform, int layer);
    // The first direct child with the tag, or null.
    static engine::Transform* FindImmediateChildWithTag(engine::Transform* transform, std::string_view tag);
    // Breadth first, starting with `parent` itself: the first object with exactly that name.
    static engine::Transform* FindDeepChild(engine::Transform* parent, std::string_view name);
};

}  // namespace game
