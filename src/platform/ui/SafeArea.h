#pragma once
// The part of the screen the UI may use: a phone's notch, camera cut-out and gesture bar take
// strips off the top and bottom. Each inset is given in pixels (1 and more) or as a fraction of
// the screen's height (below 1), and is read against the current screen height. Canvases that
// fit the safe area (`Canvas::fitSafeArea`) lay their UI out inside what is left; the 3D view
// and full-screen backdrops still cover the whole screen.
namespace engine {

class SafeArea {
public:
    // Negative values count as 0.
    static void SetInsets(float top, float bottom);
    static void Reset() { SetInsets(0, 0); }
    // The insets in pixels for a screen `screenHeight` pixels tall. Together they never take
    // more than half of the screen (a wrong value must not squeeze the UI to nothing).
    static float TopPixels(int screenHeight);
    static float BottomPixels(int screenHeight);
    static float top();
    static float bottom();
};

}  // namespace engine
