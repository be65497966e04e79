#pragma once
// Wires the UI toolkit into the frame: installed once, the first time a canvas is enabled.
//   - input poll (order 10, right after Input at order 0): EventSystem::Process, whose hit
//     test first brings the layout of every canvas up to date (see EventSystem.h for what
//     game code may rely on);
//   - the overlay (Overlay builder order kOverlayOrder): layout again (Update and LateUpdate
//     may have moved things), then every active canvas in sorting order is batched into the
//     overlay draw list (UIBatcher).
// Engine::ResetAll clears the event system's pointer state and selection.
namespace engine {

class Canvas;
class GameObject;

class UISystem {
public:
    static constexpr int kOverlayOrder = 100;
    static void EnsureInstalled();
    // Brings anchors, parent sizes and layout groups of every root canvas up to date.
    static void UpdateLayout();
    static void UpdateLayout(const Canvas* canvas);
};

}  // namespace engine
