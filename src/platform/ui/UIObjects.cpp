/*
 * Creates game objects and gives each a RectTransform before any other component is added; the
 * placing overload builds on the plain one and then sets anchors, size and position.
 */
#include "platform/ui/UIObjects.h"

namespace engine {

Canvas* CreateCanvas(std::string name, int sortingOrder) {
    GameObject* g = GameObject::Create(std::move(name));
    g->AddComponent<RectTransform>();
    Canvas* c = g->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    c->ApplyScreen();
    return c;
}

RectTransform* CreateUIObject(std::string name, Transform* parent) {
    GameObject* g = GameObject::Create(std::move(name), parent);
    return g->AddComponent<RectTransform>();
}

RectTransform* CreateUIObject(std::string name, Transform* parent, Vector2 anchorAndPivot, Vector2 size,
                              Vector2 anchoredPosition) {
    RectTransform* rt = CreateUIObject(std::move(name), parent);
    // One value serves all three: (0.5, 0.5) ties the object's middle to its parent's middle.
    rt->anchorMin = rt->anchorMax = rt->pivot = anchorAndPivot;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(anchoredPosition);
    return rt;
}

}  // namespace engine
