#include "platform/ui/SafeArea.h"

#include <algorithm>

namespace engine {
namespace {
struct Insets {
    float top = 0, bottom = 0;
};
Insets& I() {
    static Insets i;
    return i;
}
// At most this share of the screen's height goes to the two insets together.
constexpr float kMaxInsetShare = 0.5f;

float Pixels(float inset, int screenHeight) { return inset < 1.f ? inset * static_cast<float>(screenHeight) : inset; }

// Both insets in pixels, shrunk together when they would take more than the allowed share.
void Resolve(int screenHeight, float& top, float& bottom) {
    const int h = std::max(screenHeight, 1);
    top = Pixels(I().top, h);
    bottom = Pixels(I().bottom, h);
    const float limit = kMaxInsetShare * static_cast<float>(h);
    if (top + bottom > limit) {
        const float shrink = limit / (top + bottom);
        top *= shrink;
        bottom *= shrink;
    }
}
}  // namespace

void SafeArea::SetInsets(float top, float bottom) {
    I().top = std::max(top, 0.f);
    I().bottom = std::max(bottom, 0.f);
}

float SafeArea::TopPixels(int screenHeight) {
    float top = 0, bottom = 0;
    Resolve(screenHeight, top, bottom);
    return top;
}

float SafeArea::BottomPixels(int screenHeight) {
    float top = 0, bottom = 0;
    Resolve(screenHeight, top, bottom);
    return bottom;
}

float SafeArea::top() { return I().top; }
float SafeArea::bottom() { return I().bottom; }

}  // namespace engine
