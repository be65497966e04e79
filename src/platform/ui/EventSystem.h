#pragma once
// The UI event system: turns the primary pointer into UI events.
//
// When it runs: every frame in the input-poll phase, right after Input has applied this
// frame's pointer events (hook order 10; Input polls at order 0) and before any Start,
// FixedUpdate or Update. So by the time game code runs, this frame's UI callbacks (a
// button's onClick, a tap area's onTap, a slider's onValueChanged) have already been
// invoked, and the flags below describe this frame. The layout of every canvas is brought up
// to date just before the hit test.
//
// What it does: the pointer hits the topmost raycast target (canvas sorting order, then draw
// order; fading groups that let the pointer through and masks are respected). A press goes
// to the first pointer-down handler up from the hit object; a release over the same click
// handler that took the press clicks it, a release elsewhere does not; a move of at least
// `dragThreshold` pixels while pressed starts a drag on the first drag handler (a pager, a
// slider), which then cancels the click of another object. A non-interactable control still
// takes the pointer (it just does not react), so a tap on a greyed-out button is no game tap.
//
// The contract with gameplay: a tap that lands on the UI is never also a gameplay tap.
// Gameplay code that reacts to `Input::GetMouseButtonDown(0)` (a punch, a steer start) must
// first check `EventSystem::pointerConsumedThisFrame()` and ignore the pointer when it is
// true:
//     if (Input::GetMouseButtonDown(0) && !EventSystem::pointerConsumedThisFrame()) Punch();
// The flag is true in every frame of a press that began on a raycast target: the press
// frame, the frames it is held or dragged, and the release frame. `IsPointerOverGameObject()`
// tells whether the pointer is over a raycast target right now, pressed or not.
#include "platform/core/Math.h"

namespace engine {

class GameObject;
struct PointerEventData;

class EventSystem {
public:
    static bool IsPointerOverGameObject();
    static bool pointerConsumedThisFrame();
    // The object a press began on is still being pressed or dragged.
    static bool pointerCapturedByUI();

    // Selection (an input field being edited). Selecting calls OnDeselect on the previous
    // object and OnSelect on the new one.
    static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* object);

    // Pixels the pointer must move while pressed before a drag starts.
    static float dragThreshold;

    // The frame step (the UI system's input-poll hook calls it).
    static void Process();
    static void Reset();
};

}  // namespace engine
