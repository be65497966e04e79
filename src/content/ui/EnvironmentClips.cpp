/*
 * Paints three looping preview scenes pixel by pixel and hands them out as clips registered by
 * name. Each getter goes through Make, which returns the registered clip or builds one whose
 * source callback asks the art cache for a frame and runs the scene's painter only if the cache
 * needs it. A painter works from the frame index and the texture's size alone: it maps a pixel to
 * the 360 x 240 board, then repaints one colour layer by layer, back to front, so the order of the
 * blocks decides what covers what.
 */
#include "content/ui/EnvironmentClips.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "content/ui/ArtCache.h"
#include "content/ui/Paint.h"
#include "game/ui/VideoClip.h"
#include "platform/core/Assets.h"
#include "platform/render/Material.h"

namespace content::environment_clips {

using paint::Color;
using paint::Mix;

namespace {
// The scenes are laid out on a 360 x 240 board and painted at half that: a clip keeps every frame
// it has shown while its screen is open (24 frames at full size were 8 MB, the most the process
// held at once), and the preview is a small, soft picture anyway.
constexpr int kWidth = 360, kHeight = 240, kFrames = 24, kPaintDivisor = 2;
// 24 frames at 12 a second make a two-second loop.
constexpr float kRate = 12.f;
constexpr float kTau = 6.2831853f;

// A repeatable pseudo-random value from 0 to 1 inclusive: the same n gives the same result on
// every run, which keeps buildings and clouds in place from frame to frame. The unsigned multiply
// is meant to wrap, and the low 24 bits fit a float exactly.
float Hash(int n) {
    std::uint32_t x = static_cast<std::uint32_t>(n) * 2654435761u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    return static_cast<float>(x & 0xffffffu) / static_cast<float>(0xffffff);
}
// Eases from 0 at e0 to 1 at e1. The edges may be given in falling order, which the painters use
// to fill shapes: Smooth(26, 22, d) is 0 from 26 outward, 0.5 at 24 and 1 from 22 inward. The
// edges must differ, or the division is by zero.
float Smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}
// The weight is the coverage `a` times the top colour's own alpha, so a cloud of alpha 0.9 still
// lets a tenth of the sky through at full coverage.
Color Over(Color base, Color top, float a) { return Mix(base, Color(top.r, top.g, top.b, 1), a * top.a); }

// A skyline layer: buildings of a repeating block, scrolled by `offset` pixels (periodic in `period`).
// Returns the building's top height at x, 0 where there is none; `windowLit` tells a lit window.
float Skyline(float x, float offset, float period, float baseHeight, float variety, int seed, bool& window, float y,
              float ground) {
    // The six buildings share the period evenly: with a period of 120 each slot is 20 wide and its
    // first 2.4 units are the gap. The index, not the screen position, seeds the height, so a
    // building keeps its height while it scrolls.
    float u = std::fmod(x + offset, period);
    if (u < 0) u += period;
    const int buildings = 6;
    float width = period / buildings;
    int index = static_cast<int>(u / width);
    float local = u - index * width;
    float gap = width * 0.12f;
    // In a gap `window` is left untouched, so the caller has to clear it beforehand.
    if (local < gap) return 0;
    float h = baseHeight + variety * Hash(index * 7 + seed);
    float top = ground - h;
    window = false;
    if (y > top + 6 && y < ground - 4) {
        float wx = std::fmod(local - gap, 10.f), wy = std::fmod(y - top, 12.f);
        window = wx > 3 && wx < 7 && wy > 3 && wy < 8;
    }
    return h;
}

void PaintCity(int frame, engine::Texture& t) {
    // Runs from 0 to 23/24. Frame 24 would equal frame 0, so motion that covers whole periods per
    // loop joins up without a jump.
    const float phase = static_cast<float>(frame) / kFrames;
    const float ground = kHeight * 0.8f;
    // At the clip's 180 x 120 a painted pixel covers 2 x 2 board units, and the half added below
    // samples its centre: pixel 0 reads x = 1.
    const float toX = static_cast<float>(kWidth) / static_cast<float>(t.width);
    const float toY = static_cast<float>(kHeight) / static_cast<float>(t.height);
    for (int py = 0; py < t.height; ++py)
        for (int px = 0; px < t.width; ++px) {
            float x = (px + 0.5f) * toX, y = (py + 0.5f) * toY;
            Color c = Mix(Color(0.45f, 0.72f, 1.f, 1), Color(0.95f, 0.85f, 0.75f, 1), y / ground);
            // The sun and a drifting cloud.
            float sun = std::hypot(x - 280, y - 50);
            c = Over(c, Color(1.f, 0.95f, 0.6f, 1), Smooth(26, 22, sun) + 0.25f * Smooth(70, 24, sun));
            // The cloud is the union of three circles, taken as the smallest distance to an edge,
            // negative inside. It spans 62 to 144 in scrolled coordinates, clear of the seam at 0
            // and 360, so it needs no wrapped distance.
            float cloudX = std::fmod(x + phase * kWidth, static_cast<float>(kWidth));
            float cloud = std::min({std::hypot(cloudX - 80, y - 60) - 18, std::hypot(cloudX - 104, y - 52) - 22,
                                    std::hypot(cloudX - 128, y - 62) - 16});
            c = Over(c, Color(1, 1, 1, 0.9f), Smooth(1, -1, cloud));
            // Three skylines, far to near, each scrolling a whole period per loop.
            struct Layer {
                // `speed` is also passed as the skyline's period, which is why a loop scrolls
                // exactly one period. The nearer layers move faster and stand lower, so the
                // farther roofs show above them.
                float speed, base, variety;
                Color tint;
                int seed;
            } layers[] = {{120, 70, 60, {0.62f, 0.66f, 0.9f, 1}, 3},
                          {240, 40, 50, {0.4f, 0.36f, 0.72f, 1}, 11},
                          {360, 24, 40, {0.24f, 0.18f, 0.45f, 1}, 23}};
            for (const Layer& l : layers) {
                bool lit = false;
                float h = Skyline(x, phase * l.speed, l.speed, l.base, l.variety, l.seed, lit, y, ground);
                if (h > 0 && y > ground - h && y < ground) {
                    c = l.tint;
                    if (lit) {
                        // Windows flicker in blocks of 10 x 12 painted pixels, fixed to the screen
                        // and not to the buildings. The integer division frame / 6 gives a new
                        // pattern every half second, four per loop.
                        float blink = Hash(px / 10 * 31 + py / 12 * 17 + (frame / 6) * 5) > 0.25f ? 1.f : 0.3f;
                        c = Mix(c, Color(1.f, 0.92f, 0.5f, 1), 0.8f * blink);
                    }
                }
            }
            if (y >= ground) {
                c = Color(0.3f, 0.3f, 0.36f, 1);
                // 720 units are twelve dash periods of 60, so the road marking also ends the loop
                // where it began.
                float dash = std::fmod(x + phase * 720.f, 60.f);
                if (std::fabs(y - (ground + kHeight) / 2) < 2.5f && dash < 30) c = Color(1.f, 0.9f, 0.3f, 1);
                if (y < ground + 5) c = Color(0.55f, 0.55f, 0.6f, 1);
            }
            t.SetPixel(px, py, c);
        }
}

void PaintShore(int frame, engine::Texture& t) {
    const float phase = static_cast<float>(frame) / kFrames;
    const float horizon = kHeight * 0.45f;
    const float toX = static_cast<float>(kWidth) / static_cast<float>(t.width);
    const float toY = static_cast<float>(kHeight) / static_cast<float>(t.height);
    for (int py = 0; py < t.height; ++py)
        for (int px = 0; px < t.width; ++px) {
            float x = (px + 0.5f) * toX, y = (py + 0.5f) * toY;
            Color c = Mix(Color(1.f, 0.6f, 0.45f, 1), Color(1.f, 0.88f, 0.6f, 1), y / horizon);
            // The sun's centre is 10 units above the horizon. The sea, painted afterwards, hides
            // its lower part and makes it look half set.
            float sun = std::hypot(x - 180, y - horizon + 10);
            c = Over(c, Color(1.f, 0.95f, 0.55f, 1), Smooth(34, 30, sun) + 0.3f * Smooth(90, 30, sun));
            if (y > horizon) {
                float depth = (y - horizon) / (kHeight - horizon);
                c = Mix(Color(0.2f, 0.55f, 0.85f, 1), Color(0.1f, 0.78f, 0.85f, 1), depth);
                // Rolling waves: bands that move toward the beach, one cycle per loop.
                float wave = std::sin((y * 0.25f - phase * kTau * 2) + std::sin(x * 0.05f + phase * kTau) * 1.5f);
                // The band term makes two whole turns per loop and the sideways warp one, so both
                // close. Only the crests pass 0.82; the glitter's lower limit of 0.4 gives wider
                // streaks.
                if (wave > 0.82f) c = Mix(c, Color(0.85f, 0.97f, 1.f, 1), 0.6f);
                // The sun's glitter on the water.
                if (std::fabs(x - 180) < 40 * (1 - depth * 0.5f) && wave > 0.4f)
                    c = Mix(c, Color(1.f, 0.95f, 0.7f, 1), 0.5f);
                // The beach, with foam at its edge.
                float beach = kHeight * 0.82f + 8 * std::sin(x * 0.03f) + 4 * std::sin(phase * kTau + x * 0.02f);
                if (y > beach)
                    c = Mix(Color(1.f, 0.86f, 0.55f, 1), Color(0.95f, 0.76f, 0.45f, 1), (y - beach) / 40.f);
                else if (y > beach - 4)
                    c = Color(1, 1, 1, 1);
            }
            // A palm tree on the left.
            float trunk = std::fabs(x - (52 + (y - 120) * 0.18f)) - 5;
            if (y > 96 && y < kHeight * 0.86f && trunk < 0) c = Color(0.45f, 0.28f, 0.15f, 1);
            float sway = 4 * std::sin(phase * kTau);
            for (int k = 0; k < 5; ++k) {
                float a = -2.6f + k * 0.55f;
                // Each frond is an ellipse centred halfway between the trunk's top and this tip,
                // 22 units in half-width and 10 in half-height, since the vertical distance is
                // scaled by 2.2.
                float lx = 48 + sway + std::cos(a) * 42, ly = 96 + std::sin(a) * 18 + 12;
                float d = std::hypot((x - (48 + sway + lx) / 2) / 1.0f, (y - (96 + ly) / 2) * 2.2f) - 22;
                if (d < 0) c = Color(0.2f, 0.6f, 0.25f, 1);
            }
            // A sailboat crossing the horizon once per loop.
            float boatX = std::fmod(phase * (kWidth + 60), static_cast<float>(kWidth + 60)) - 30;
            // The boat runs from -30 to almost 390 with a hull reaching 14 to each side, so it is
            // off the board when it jumps back.
            float by = horizon + 6;
            if (y > by - 2 && y < by + 4 && std::fabs(x - boatX) < 14) c = Color(0.9f, 0.3f, 0.25f, 1);
            if (y > by - 22 && y < by - 2 && x > boatX - 2 && x < boatX + (by - 2 - y) * 0.6f) c = Color(1, 1, 1, 1);
            t.SetPixel(px, py, c);
        }
}

void PaintSky(int frame, engine::Texture& t) {
    const float phase = static_cast<float>(frame) / kFrames;
    const float toX = static_cast<float>(kWidth) / static_cast<float>(t.width);
    const float toY = static_cast<float>(kHeight) / static_cast<float>(t.height);
    for (int py = 0; py < t.height; ++py)
        for (int px = 0; px < t.width; ++px) {
            float x = (px + 0.5f) * toX, y = (py + 0.5f) * toY;
            Color c = Mix(Color(0.18f, 0.42f, 0.95f, 1), Color(0.7f, 0.88f, 1.f, 1), y / kHeight);
            // Cloud banks at three depths, each moving a whole width per loop (faster when nearer).
            struct Bank {
                float speed, y, size;
                Color tint;
                int seed;
            } banks[] = {{360, 70, 14, {0.92f, 0.95f, 1.f, 0.8f}, 1},
                         {720, 150, 22, {1, 1, 1, 0.95f}, 5},
                         {1080, 215, 34, {1, 1, 1, 1}, 9}};
            for (const Bank& b : banks) {
                // The bank speeds are one, two and three times the width, so each bank returns to
                // its place after a loop.
                float u = std::fmod(x + phase * b.speed, static_cast<float>(kWidth));
                float d = 1e9f;
                for (int k = 0; k < 4; ++k) {
                    float cx = kWidth * (k + 0.5f) / 4 + 20 * Hash(k + b.seed);
                    for (int p = -1; p <= 1; ++p) {
                        float px2 = cx + p * b.size * 1.1f, py2 = b.y - (p == 0 ? b.size * 0.5f : 0);
                        float du = std::fabs(u - px2);
                        // Measures around the seam: a puff at 350 is 12 from u = 2, not 348. A
                        // puff past 360 can make this negative, which does no harm because hypot
                        // squares it.
                        du = std::min(du, kWidth - du);
                        d = std::min(d, std::hypot(du, y - py2) - b.size * (p == 0 ? 1.2f : 0.9f));
                    }
                }
                c = Over(c, b.tint, Smooth(1.5f, -1.5f, d));
            }
            // Birds flapping across.
            for (int k = 0; k < 3; ++k) {
                float bx =
                    std::fmod(phase * (kWidth + 40) * (k + 1) * 0.5f + k * 120, static_cast<float>(kWidth + 40)) - 20;
                float bird = 40 + k * 28;
                float flap = std::sin(phase * kTau * 4 + k) * 4;
                float dx = x - bx;
                // Only the sign of `flap` counts: the wing tips hang 3.6 units below the body or
                // rise 1.8 above it, with nothing between.
                if (std::fabs(dx) < 9 && std::fabs(y - (bird + std::fabs(dx) * 0.4f * (flap > 0 ? 1 : -0.5f))) < 1.6f)
                    c = Color(0.15f, 0.15f, 0.3f, 1);
            }
            t.SetPixel(px, py, c);
        }
}

game::VideoClip* Make(const char* name, void (*paint)(int, engine::Texture&)) {
    auto& registry = engine::AssetRegistry::Get();
    // One clip per name: later calls get the registered one, and their painter argument is
    // ignored.
    if (auto* found = registry.TryFind<game::VideoClip>(name)) return found;
    auto clip = std::make_unique<game::VideoClip>();
    clip->width = kWidth / kPaintDivisor;
    clip->height = kHeight / kPaintDivisor;
    clip->frameCount = kFrames;
    clip->frameRate = kRate;
    // Painting a frame costs milliseconds; the clip keeps only the frame shown, so each frame is
    // painted once ever into the data folder and read back from there at every showing.
    clip->source = [name = std::string(name), paint](int index, engine::Texture& frame) {
        // The file name carries the clip and the frame, as in "clip/Clip_City_0". The callback
        // outlives Make, so it holds its own copy of the name.
        art_cache::LoadInto("clip/" + name + "_" + std::to_string(index), frame,
                            [&](engine::Texture& t) { paint(index, t); });
    };
    return static_cast<game::VideoClip*>(registry.Add(name, std::move(clip)));
}
}  // namespace

game::VideoClip* City() { return Make("Clip_City", PaintCity); }
game::VideoClip* Shore() { return Make("Clip_Shore", PaintShore); }
game::VideoClip* Sky() { return Make("Clip_Sky", PaintSky); }

}  // namespace content::environment_clips
