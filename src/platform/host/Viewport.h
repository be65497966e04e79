#pragma once
// The game's rectangle in the drawable. The host gives the game the whole drawable (a tall or
// wide phone is filled, not letterboxed); FitViewport remains for tools that want a framed
// 9:16 picture inside a window of another shape.
namespace engine {

struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;  // pixels, origin bottom-left of the drawable
    bool operator==(const Viewport&) const = default;
};

// The largest aspectWidth:aspectHeight rectangle centred in a drawable of the given size.
Viewport FitViewport(int drawableWidth, int drawableHeight, int aspectWidth = 9, int aspectHeight = 16);

}  // namespace engine
