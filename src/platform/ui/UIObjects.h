#pragma once
// Shorthands for building UI in code (content and tests): objects that carry a RectTransform.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// A root canvas object (RectTransform + Canvas) in the current creation scene.
Canvas* CreateCanvas(std::string name = "Canvas", int sortingOrder = 0);
// A UI object under `parent` with a RectTransform, optionally placed: anchors and pivot at one
// point of the parent, a size and an anchored position.
RectTransform* CreateUIObject(std::string name, Transform* parent);
RectTransform* CreateUIObject(std::string name, Transform* parent, Vector2 anchorAndPivot, Vector2 size,
                              Vector2 anchoredPosition = Vector2(0));

// The same with a component T added (an Image, a Text, a Button ...).
template <class T>
T* CreateUIObject(std::string name, Transform* parent) {
    return CreateUIObject(std::move(name), parent)->gameObject()->AddComponent<T>();
}
template <class T>
T* CreateUIObject(std::string name, Transform* parent, Vector2 anchorAndPivot, Vector2 size,
                  Vector2 anchoredPosition = Vector2(0)) {
    return CreateUIObject(std::move(name), parent, anchorAndPivot, size, anchoredPosition)
        ->gameObject()
        ->AddComponent<T>();
}

}  // namespace engine
