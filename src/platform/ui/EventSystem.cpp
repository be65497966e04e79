/*
 * Turns the primary pointer's state into handler calls on UI objects. Process runs once a frame:
 * it updates the position, raycasts if the result matters, refreshes the hover, then takes a press
 * through BeginPress, ProcessDrag and EndPress. HandlerObject picks the receiving object by
 * walking up from the hit, and Execute calls the handlers on it. One shared State carries the
 * press, drag, hover and selection between frames, and its flags answer the public queries.
 */
#include "platform/ui/EventSystem.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/EventData.h"
#include "platform/ui/UIRaycaster.h"

namespace engine {

float EventSystem::dragThreshold = 10.f;

namespace {

struct State {
    PointerEventData data;
    // Kept across frames in which these objects may go away, so the code reads them back through
    // get() and tests for null before use.
    Ref<GameObject> press, drag, hover, selected;
    bool pressActive = false;  // the current press began on the UI
    bool consumed = false;
    bool over = false;
};
State& S() {
    static State s;
    return s;
}

// The first object from `start` up through its parents with an active handler of type T.
template <class T>
GameObject* HandlerObject(GameObject* start) {
    for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent()) {
        for (auto& c : t->gameObject()->components())
            if (c->isActiveAndEnabled() && dynamic_cast<T*>(c.get())) return t->gameObject();
    }
    return nullptr;
}

// Calls every active handler of type T on the object (a snapshot: handlers may change things).
template <class T, class F>
bool Execute(GameObject* object, F&& call) {
    if (!object) return false;
    std::vector<Ref<Component>> handlers;
    for (auto& c : object->components())
        if (c->isActiveAndEnabled() && dynamic_cast<T*>(c.get())) handlers.emplace_back(c.get());
    // Rechecks each handler just before its call, since an earlier one may have disabled or
    // destroyed it.
    for (auto& h : handlers)
        if (Component* c = h.get(); c && c->isActiveAndEnabled()) call(*dynamic_cast<T*>(c));
    return !handlers.empty();
}

void UpdateHover(State& s, GameObject* hit) {
    GameObject* enter = HandlerObject<IPointerEnterHandler>(hit);
    GameObject* old = s.hover.get();
    // Compares the objects that handle the event, not the raw hits, so moving from a button's
    // label to its background sends no exit and enter.
    if (enter == old) return;
    s.data.pointerEnter = hit;
    if (old) Execute<IPointerExitHandler>(old, [&](IPointerExitHandler& h) { h.OnPointerExit(s.data); });
    s.hover = enter;
    if (enter) Execute<IPointerEnterHandler>(enter, [&](IPointerEnterHandler& h) { h.OnPointerEnter(s.data); });
}

void BeginPress(State& s, GameObject* hit) {
    PointerEventData& d = s.data;
    d.pressPosition = d.position;
    // The jump to the press point is not a drag movement. ProcessDrag already runs in the press
    // frame and would otherwise report it.
    d.delta = Vector2(0);
    d.eligibleForClick = true;
    d.dragging = false;
    // Restored for each press before the potential-drag handlers run, so a handler that turns it
    // off affects only the current press.
    d.useDragThreshold = true;
    d.pointerEnter = hit;
    // A press away from the selected object ends its selection.
    if (GameObject* sel = s.selected.get(); sel && HandlerObject<ISelectHandler>(hit) != sel)
        EventSystem::SetSelectedGameObject(nullptr);
    GameObject* down = HandlerObject<IPointerDownHandler>(hit);
    // An object with only a click handler still takes the press; without this fallback EndPress
    // would have no press to match and could not click it.
    GameObject* press = down ? down : HandlerObject<IPointerClickHandler>(hit);
    s.press = press;
    d.pointerPress = press;
    GameObject* drag = HandlerObject<IDragHandler>(hit);
    s.drag = drag;
    d.pointerDrag = drag;
    if (drag)
        Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
    if (down) Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
}

void ProcessDrag(State& s) {
    PointerEventData& d = s.data;
    GameObject* drag = s.drag.get();
    if (!drag) return;
    d.pointerDrag = drag;
    d.pointerPress = s.press.get();
    bool began = false;
    if (!d.dragging) {
        float moved = glm::length(d.position - d.pressPosition);
        // With a threshold of 10, a press at (100, 100) that moves to (106, 108) has gone exactly
        // 10 pixels and starts the drag.
        if (d.useDragThreshold && moved < EventSystem::dragThreshold) return;
        d.dragging = true;
        began = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // Another object taking the drag cancels the press (dragging a pager over a button).
        if (GameObject* press = s.press.get(); press && press != drag) {
            // Pointer up goes out here because EndPress finds no press once it is cleared below.
            // An object that took both press and drag skips this block and can still be clicked on
            // release.
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            s.press = nullptr;
            d.pointerPress = nullptr;
        }
    }
    // The starting frame sends OnDrag even without movement; later frames send it only when the
    // pointer moved.
    if (began || d.delta != Vector2(0)) Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EndPress(State& s, GameObject* hit) {
    PointerEventData& d = s.data;
    GameObject* press = s.press.get();
    d.pointerPress = press;
    d.pointerEnter = hit;
    if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // Looked up after the pointer-up handlers, so changes they made to the hierarchy count. A
    // press on a button released over its label resolves to the same button and clicks.
    GameObject* click = HandlerObject<IPointerClickHandler>(hit);
    if (press && press == click && d.eligibleForClick)
        Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (GameObject* drag = s.drag.get(); drag && d.dragging)
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    // Cleared only after the handlers have run, since they read the press, drag and dragging state
    // from the event data.
    s.press = nullptr;
    s.drag = nullptr;
    d.pointerPress = d.pointerDrag = nullptr;
    d.dragging = false;
    d.eligibleForClick = false;
    s.pressActive = false;
}

}  // namespace

bool EventSystem::IsPointerOverGameObject() { return S().over; }
bool EventSystem::pointerConsumedThisFrame() { return S().consumed; }
bool EventSystem::pointerCapturedByUI() { return S().pressActive; }
GameObject* EventSystem::currentSelectedGameObject() { return S().selected.get(); }

void EventSystem::SetSelectedGameObject(GameObject* object) {
    State& s = S();
    GameObject* old = s.selected.get();
    if (old == object) return;
    // Stored before the callbacks, so handlers already see the new selection, and one that selects
    // the same object again returns early instead of recursing.
    s.selected = object;
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (object) Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Process() {
    State& s = S();
    PointerEventData& d = s.data;
    Vector2 pos = Input::mousePosition();
    d.delta = pos - d.position;
    d.position = pos;
    // Cleared ahead of the early return, so a skipped frame reports an unconsumed pointer. `over`
    // instead keeps the result of the last raycast.
    s.consumed = false;
    // Only a press, a release, a drag that began on the UI or a free move (the hover) needs to
    // know what lies under the pointer. Skipping the raycast otherwise keeps frames cheap while
    // the finger steers the monster or rests (the hover catches up with the next move).
    const bool edge = Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0);
    const bool freeMove = !Input::GetMouseButton(0) && d.delta != Vector2(0);
    if (!edge && !s.pressActive && !freeMove) return;

    RaycastResult hit = UIRaycaster::Raycast(pos);
    GameObject* hitObject = hit.gameObject;
    s.over = hitObject != nullptr;
    UpdateHover(s, hitObject);

    if (Input::GetMouseButtonDown(0)) {
        s.pressActive = hitObject != nullptr;
        if (s.pressActive)
            BeginPress(s, hitObject);
        else if (s.selected)
            SetSelectedGameObject(nullptr);
    }
    if (!s.pressActive) return;
    // Set before EndPress clears pressActive, so the release frame still counts as consumed.
    s.consumed = true;
    // Runs in the release frame too, so a swipe that crosses the threshold just as it ends gets
    // its begin and drag calls before EndPress sends the end.
    if (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0)) ProcessDrag(s);
    if (Input::GetMouseButtonUp(0)) EndPress(s, hitObject);
}

// Drops the press, hover and selection without sending up, exit or deselect events; dragThreshold
// lies outside State and keeps its value.
void EventSystem::Reset() { S() = State{}; }

}  // namespace engine
