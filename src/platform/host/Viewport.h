#pragma once
// The game always sees a 9:16 portrait screen: inside any window it sits centred with bars
// left and right (pillarbox) or above and below (letterbox).
namespace engine {

struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;  // pixels, origin bottom-left of the drawable
    bool operator==(const Viewport&) const = default;
};

// The largest aspectWidth:aspectHeight rectangle centred in a drawable of the given size.
Viewport FitViewport(int drawableWidth, int drawableHeight, int aspectWidth = 9, int aspectHeight = 16);

}  // namespace engine
