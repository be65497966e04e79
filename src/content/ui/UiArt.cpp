/*
 * Paints the shared UI sprites: stretchable panels and bars, glows computed pixel by pixel, and
 * outlined icons. A macro turns a drawing body into a function that keeps its sprite in a static;
 * the first call asks the art cache, which gets the body as its fallback painter, and later calls
 * return the stored pointer. Most icons follow one recipe: join the parts into one shape, draw it
 * grown in ink, then lay the colours over it. Some function names here, such as Circle and Star,
 * hide the painter's own, so the bodies write paint::Circle and paint::Star for the shapes.
 */
#include "content/ui/UiArt.h"

#include <cmath>
#include <functional>

#include "content/ui/ArtCache.h"
#include "content/ui/Paint.h"
#include "platform/ui/Sprite.h"

namespace content::ui_art {

using namespace paint;

namespace {
// Each sprite is made once per process: read from the data folder's art cache, or painted
// (and stored there) when the cache has no sound copy.
SpritePtr Cached(SpritePtr& slot, const char* name, const std::function<SpritePtr()>& make) {
    // The slot is the caller's static, so the cache is asked again only while it is still null.
    // The prefix keeps these names apart from other groups in the cache, such as the title icons.
    if (!slot) slot = art_cache::Load(std::string("ui/") + name, make);
    return slot;
}
// The function name doubles as the cache name: Heart is stored as "ui/Heart", so renaming a
// function also changes where its art is looked up. The body is taken as variadic arguments
// because braces do not protect its commas from the preprocessor. It becomes a lambda without
// captures, so it can use only its own locals and names at namespace scope.
#define CACHED_SPRITE(Name, ...)                 \
    SpritePtr Name() {                           \
        static SpritePtr s;                      \
        return Cached(s, #Name, [] __VA_ARGS__); \
    }

const Color kInk{0.13f, 0.07f, 0.27f, 1};  // the dark outline of every icon
const Color kWhite{1, 1, 1, 1};
// Serves flat, as on the chest's bands and clasp, and as the upper colour of the lock's body.
const Color kGold{1.f, 0.78f, 0.18f, 1};
// The lower end of the gradients on the lock, the key and the crown.
const Color kGoldDark{0.8f, 0.46f, 0.05f, 1};

// An S-shaped step from 0 at e0 to 1 at e1, flat at both ends so that fades show no crease. The
// two edges must differ, since their distance is the divisor.
float Smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    // A quarter of the way gives 0.0625 * 2.5, about 0.16; halfway gives exactly 0.5.
    return t * t * (3 - 2 * t);
}
}  // namespace

// The border passed to ToSprite is a little wider than the corner radius, so slicing leaves the
// rounded corners unstretched: radius 40 with a border of 46 leaves a middle of 128 - 92 = 36
// pixels to stretch. A change to the radius needs the border checked too. The shape fills the
// canvas to its edge, and the straight sides still come out fully opaque, because the outermost
// pixel centres lie half a pixel inside.
CACHED_SPRITE(RoundedPanel, {
    Canvas c(128, 128);
    c.Draw(RoundRect({64, 64}, {64, 64}, 40), kWhite);
    return c.ToSprite({46, 46, 46, 46});
})

CACHED_SPRITE(RoundedButton, {
    Canvas c(128, 128);
    c.Draw(RoundRect({64, 64}, {64, 64}, 44), Vertical(0, kWhite, 128, Color(0.8f, 0.8f, 0.8f, 1)));
    return c.ToSprite({50, 50, 50, 50});
})

CACHED_SPRITE(Pill, {
    Canvas c(128, 64);
    c.Draw(RoundRect({64, 32}, {64, 32}, 32), kWhite);
    return c.ToSprite({32, 31, 32, 31});
})

CACHED_SPRITE(Gloss, {
    Canvas c(128, 64);
    c.Draw(RoundRect({64, 34}, {58, 28}, 26), Vertical(6, Color(1, 1, 1, 0.55f), 62, Color(1, 1, 1, 0.05f)));
    return c.ToSprite({34, 20, 34, 30});
})

CACHED_SPRITE(Circle, {
    Canvas c(128, 128);
    c.Draw(paint::Circle({64, 64}, 63), kWhite);
    return c.ToSprite();
})

CACHED_SPRITE(SoftGlow, {
    Canvas c(128, 128);
    c.Paint([](Vector2 p) {
        // Distance from the centre, scaled to reach 1 at the middle of each side and about 1.41 in
        // the corners.
        float d = std::sqrt((p.x - 64) * (p.x - 64) + (p.y - 64) * (p.y - 64)) / 64.f;
        // The bell curve gives 0.37 at half the radius but still 0.018 at the rim, which would
        // show as a faint square edge. The second factor brings it down to exactly 0 between 0.85
        // and 1.
        float a = std::exp(-d * d * 4.f) * (1 - Smooth(0.85f, 1.f, d));
        return Color(1, 1, 1, a);
    });
    return c.ToSprite();
})

CACHED_SPRITE(Rays, {
    Canvas c(256, 256);
    c.Paint([](Vector2 p) {
        float dx = p.x - 128, dy = p.y - 128;
        // Scaled so that 1 is the circle touching the canvas sides.
        float r = std::sqrt(dx * dx + dy * dy) / 128.f;
        float angle = std::atan2(dy, dx);
        // Twelve whole waves fit in a turn, giving a ray every 30 degrees. The count must stay a
        // whole number, or a seam appears on the left where atan2 jumps from pi to -pi.
        float ray = std::cos(angle * 12.f);
        // Cuts the wave into beams with soft sides: nothing below 0.15, full from 0.45. That makes
        // a beam about 14 degrees wide at its foot, with a clear gap before the next one. Raising
        // the limits makes the rays thinner.
        float beam = Smooth(0.15f, 0.45f, ray);
        // Fades out from 0.55 to the rim, so no ray is cut off by the canvas, and fades in over
        // the first 0.12, about 15 pixels, which hides the crowded point where the rays meet.
        float fade = (1 - Smooth(0.55f, 1.f, r)) * Smooth(0.f, 0.12f, r);
        return Color(1, 1, 1, beam * fade * 0.85f);
    });
    return c.ToSprite();
})

CACHED_SPRITE(Vignette, {
    Canvas c(128, 256);
    c.Paint([](Vector2 p) {
        // Each axis is divided by its own half size, so the clear middle is an ellipse with the
        // canvas's proportions, not a circle.
        float dx = (p.x - 64) / 64.f, dy = (p.y - 128) / 128.f;
        float r = std::sqrt(dx * dx + dy * dy);
        // Clear up to 0.62, about 40 pixels sideways and 79 up or down from the centre. The middle
        // of a side, at 1, gets an alpha of about 0.65, and the corners, at 1.41, are fully
        // opaque.
        return Color(1, 1, 1, Smooth(0.62f, 1.25f, r));
    });
    return c.ToSprite();
})

CACHED_SPRITE(Sparkle, {
    Canvas c(64, 64);
    c.Draw(paint::Circle({32, 32}, 10), Radial({32, 32}, 12, Color(1, 1, 1, 0.9f), Color(1, 1, 1, 0)), 6);
    c.Draw(paint::Star({32, 32}, 31, 6, 4), kWhite);
    return c.ToSprite();
})

CACHED_SPRITE(Confetti, {
    Canvas c(32, 32);
    c.Draw(RoundRect({16, 16}, {14, 9}, 3), kWhite);
    return c.ToSprite();
})

CACHED_SPRITE(BarFill, {
    Canvas c(64, 64);
    c.Draw(RoundRect({32, 32}, {32, 32}, 26), Vertical(0, kWhite, 64, Color(0.78f, 0.78f, 0.78f, 1)));
    c.Draw(RoundRect({32, 18}, {26, 8}, 8), Color(1, 1, 1, 0.45f));
    return c.ToSprite({28, 28, 28, 28});
})

CACHED_SPRITE(Gem, {
    Canvas c(128, 128);
    const Color light{0.66f, 0.95f, 1.f, 1}, mid{0.25f, 0.8f, 1.f, 1}, dark{0.1f, 0.5f, 0.9f, 1};
    std::vector<Vector2> outline = {{22, 46}, {42, 20}, {86, 20}, {106, 46}, {64, 112}};
    Sdf gem = Polygon(outline);
    c.Draw(Grow(gem, 7), kInk, 1.5f);
    c.Draw(gem, mid);
    c.Draw(Polygon({{22, 46}, {42, 20}, {54, 46}}), light);
    c.Draw(Polygon({{54, 46}, {64, 20}, {74, 46}}), Shade(light, 1.2f));
    c.Draw(Polygon({{74, 46}, {86, 20}, {106, 46}}), light);
    c.Draw(Polygon({{22, 46}, {54, 46}, {64, 112}}), Shade(mid, 0.95f));
    c.Draw(Polygon({{74, 46}, {106, 46}, {64, 112}}), dark);
    c.Draw(Polygon({{54, 46}, {74, 46}, {64, 112}}), Shade(mid, 1.25f));
    c.Draw(paint::Star({44, 34}, 11, 3, 4), kWhite);
    return c.ToSprite();
})

CACHED_SPRITE(Heart, {
    Canvas c(128, 128);
    Sdf heart =
        Union({paint::Circle({44, 48}, 28), paint::Circle({84, 48}, 28), Polygon({{18, 58}, {110, 58}, {64, 110}})});
    c.Draw(Grow(heart, 7), kInk, 1.5f);
    c.Draw(heart, Vertical(20, Color(1.f, 0.42f, 0.5f, 1), 110, Color(0.88f, 0.12f, 0.26f, 1)));
    c.Draw(Ellipse({40, 40}, {10, 7}), Color(1, 1, 1, 0.8f));
    return c.ToSprite();
})

namespace {
// Shared by the on and off icons, so that the speaker stays in place when one replaces the other.
// The box and the cone overlap between x 40 and 48, which leaves no gap at the joint.
Sdf SpeakerShape() {
    return Union({RoundRect({34, 64}, {14, 16}, 4), Polygon({{40, 50}, {66, 28}, {66, 100}, {40, 78}})});
}
// The right half of a ring, used for sound waves. The cutting rectangle starts at the centre's x
// and leaves 10 pixels of room above and below and 20 on the right, so a half width w over 10
// would be clipped at the top and bottom. With r 18 and w 5 the band runs from 13 to 23 pixels
// out.
Sdf Arc(Vector2 centre, float r, float w) {
    return Intersect(Ring(centre, r, w), Polygon({{centre.x, centre.y - r - 10},
                                                  {centre.x + r + 20, centre.y - r - 10},
                                                  {centre.x + r + 20, centre.y + r + 10},
                                                  {centre.x, centre.y + r + 10}}));
}
// Used twice in VibrateOff: joined with the phone for the common ink outline, then drawn alone in
// red on top.
Sdf Slash() { return Capsule({24, 24}, {104, 104}, 8); }
// A solid body; both vibrate icons cut the screen out of it, leaving 7 pixels at the sides, 8 at
// the top and 16 at the bottom.
Sdf PhoneShape() { return RoundRect({64, 64}, {20, 34}, 8); }
// Two bars on each side, mirrored about x = 64, the outer ones shorter and thinner to suggest
// fading. The gap between neighbours is 5 pixels, the same as the outline's growth, so ink fills
// it completely.
Sdf WavesShape() {
    return Union({Capsule({28, 48}, {28, 80}, 5), Capsule({100, 48}, {100, 80}, 5), Capsule({14, 56}, {14, 72}, 4),
                  Capsule({114, 56}, {114, 72}, 4)});
}
}  // namespace

// The parts are joined before growing, so the ink runs around the whole icon and does not draw
// lines where parts meet. The wider wave ends at x = 66 + 34 + 5 = 105, or 110 with its outline,
// inside the canvas of 128. New icons need the same check, as Draw cuts off what lies outside the
// canvas.
CACHED_SPRITE(SpeakerOn, {
    Canvas c(128, 128);
    Sdf icon = Union({SpeakerShape(), Arc({66, 64}, 18, 5), Arc({66, 64}, 34, 5)});
    c.Draw(Grow(icon, 5), kInk, 1.5f);
    c.Draw(icon, kWhite);
    return c.ToSprite();
})

CACHED_SPRITE(SpeakerOff, {
    Canvas c(128, 128);
    Sdf icon = Union({SpeakerShape(), Capsule({80, 50}, {106, 78}, 5), Capsule({80, 78}, {106, 50}, 5)});
    c.Draw(Grow(icon, 5), kInk, 1.5f);
    c.Draw(icon, Color(0.85f, 0.85f, 0.9f, 1));
    return c.ToSprite();
})

CACHED_SPRITE(VibrateOn, {
    Canvas c(128, 128);
    Sdf phone = Subtract(PhoneShape(), RoundRect({64, 60}, {13, 22}, 3));
    Sdf icon = Union({phone, WavesShape()});
    c.Draw(Grow(icon, 5), kInk, 1.5f);
    c.Draw(icon, kWhite);
    return c.ToSprite();
})

CACHED_SPRITE(VibrateOff, {
    Canvas c(128, 128);
    Sdf phone = Subtract(PhoneShape(), RoundRect({64, 60}, {13, 22}, 3));
    Sdf icon = Union({phone, Slash()});
    c.Draw(Grow(icon, 5), kInk, 1.5f);
    c.Draw(phone, Color(0.85f, 0.85f, 0.9f, 1));
    c.Draw(Slash(), Color(1.f, 0.3f, 0.3f, 1));
    return c.ToSprite();
})

CACHED_SPRITE(Video, {
    Canvas c(128, 128);
    Sdf body = RoundRect({64, 64}, {54, 40}, 16);
    c.Draw(Grow(body, 6), kInk, 1.5f);
    c.Draw(body, Vertical(24, Color(1.f, 0.45f, 0.38f, 1), 104, Color(0.9f, 0.15f, 0.2f, 1)));
    c.Draw(Polygon({{50, 40}, {88, 64}, {50, 88}}), kWhite);
    return c.ToSprite();
})

CACHED_SPRITE(Lock, {
    Canvas c(128, 128);
    Sdf shackle = Intersect(Ring({64, 50}, 24, 8), Polygon({{20, 0}, {108, 0}, {108, 56}, {20, 56}}));
    Sdf legs = Union({Capsule({40, 50}, {40, 64}, 8), Capsule({88, 50}, {88, 64}, 8)});
    Sdf body = RoundRect({64, 84}, {38, 30}, 10);
    Sdf all = Union({shackle, legs, body});
    c.Draw(Grow(all, 6), kInk, 1.5f);
    c.Draw(Union({shackle, legs}), Color(0.82f, 0.84f, 0.9f, 1));
    c.Draw(body, Vertical(54, kGold, 114, kGoldDark));
    c.Draw(Union({paint::Circle({64, 80}, 8), Capsule({64, 80}, {64, 96}, 4)}), kInk);
    return c.ToSprite();
})

CACHED_SPRITE(Star, {
    Canvas c(128, 128);
    Sdf star = paint::Star({64, 68}, 58, 26, 5);
    c.Draw(Grow(star, 6), kInk, 1.5f);
    c.Draw(star, Vertical(10, Color(1.f, 0.95f, 0.4f, 1), 120, Color(1.f, 0.62f, 0.05f, 1)));
    c.Draw(Ellipse({50, 50}, {9, 6}), Color(1, 1, 1, 0.75f));
    return c.ToSprite();
})

CACHED_SPRITE(Hand, {
    Canvas c(128, 160);
    Sdf finger = Capsule({56, 26}, {56, 80}, 13);
    Sdf palm = RoundRect({70, 110}, {32, 34}, 18);
    Sdf knuckles = Union({Capsule({74, 82}, {74, 94}, 11), Capsule({92, 86}, {92, 98}, 10)});
    Sdf thumb = Capsule({36, 104}, {46, 92}, 12);
    Sdf hand = Union({finger, palm, knuckles, thumb});
    c.Draw(Grow(hand, 6), kInk, 1.5f);
    c.Draw(hand, Vertical(10, kWhite, 150, Color(0.86f, 0.88f, 0.95f, 1)));
    c.Draw(RoundRect({56, 30}, {6, 7}, 5), Color(1.f, 0.8f, 0.8f, 1));
    return c.ToSprite();
})

CACHED_SPRITE(Cursor, {
    Canvas c(96, 96);
    Sdf arrow = Union({Polygon({{14, 26}, {82, 26}, {48, 86}}), RoundRect({48, 26}, {34, 12}, 10)});
    c.Draw(Grow(arrow, 6), kInk, 1.5f);
    c.Draw(arrow, Vertical(14, Color(1.f, 1.f, 0.75f, 1), 86, Color(1.f, 0.72f, 0.1f, 1)));
    c.Draw(Ellipse({38, 30}, {12, 5}), Color(1, 1, 1, 0.7f));
    return c.ToSprite();
})

CACHED_SPRITE(Chest, {
    Canvas c(128, 128);
    Sdf lid = RoundRect({64, 44}, {52, 24}, 14);
    Sdf box = RoundRect({64, 86}, {52, 30}, 8);
    Sdf all = Union({lid, box});
    c.Draw(Grow(all, 6), kInk, 1.5f);
    c.Draw(box, Vertical(56, Color(0.72f, 0.42f, 0.18f, 1), 116, Color(0.5f, 0.26f, 0.1f, 1)));
    c.Draw(lid, Vertical(20, Color(0.85f, 0.52f, 0.24f, 1), 68, Color(0.62f, 0.34f, 0.14f, 1)));
    c.Draw(Union({RoundRect({30, 72}, {7, 46}, 3), RoundRect({98, 72}, {7, 46}, 3)}), kGold);
    c.Draw(RoundRect({64, 66}, {12, 14}, 4), kGold);
    c.Draw(paint::Circle({64, 66}, 4), kInk);
    return c.ToSprite();
})

CACHED_SPRITE(Key, {
    Canvas c(128, 128);
    Sdf ring = Ring({38, 44}, 20, 9);
    Sdf shaft = Capsule({52, 58}, {104, 108}, 8);
    Sdf teeth = Union({Capsule({86, 92}, {74, 104}, 6), Capsule({98, 104}, {88, 114}, 6)});
    Sdf key = Union({ring, shaft, teeth});
    c.Draw(Grow(key, 6), kInk, 1.5f);
    c.Draw(key, Vertical(20, Color(1.f, 0.92f, 0.45f, 1), 118, kGoldDark));
    return c.ToSprite();
})

CACHED_SPRITE(Crown, {
    Canvas c(128, 96);
    Sdf crown = Union({Polygon({{14, 30}, {40, 56}, {64, 18}, {88, 56}, {114, 30}, {104, 80}, {24, 80}}),
                       RoundRect({64, 80}, {42, 8}, 4)});
    c.Draw(Grow(crown, 6), kInk, 1.5f);
    c.Draw(crown, Vertical(18, Color(1.f, 0.93f, 0.4f, 1), 88, kGoldDark));
    for (Vector2 p : {Vector2(14, 28), Vector2(64, 16), Vector2(114, 28)}) c.Draw(paint::Circle(p, 8), kGold);
    c.Draw(paint::Circle({64, 66}, 8), Color(0.95f, 0.2f, 0.35f, 1));
    return c.ToSprite();
})

CACHED_SPRITE(CloseCross, {
    Canvas c(96, 96);
    Sdf cross = Union({Capsule({28, 28}, {68, 68}, 9), Capsule({68, 28}, {28, 68}, 9)});
    c.Draw(Grow(cross, 5), kInk, 1.5f);
    c.Draw(cross, kWhite);
    return c.ToSprite();
})

CACHED_SPRITE(Fist, {
    Canvas c(128, 128);
    Sdf fist = Union({RoundRect({64, 64}, {40, 34}, 16), Capsule({30, 74}, {46, 92}, 14)});
    c.Draw(Grow(fist, 6), kInk, 1.5f);
    c.Draw(fist, Vertical(30, Color(1.f, 0.85f, 0.7f, 1), 100, Color(0.9f, 0.62f, 0.45f, 1)));
    for (float x : {40.f, 60.f, 80.f}) c.Draw(Capsule({x, 34}, {x, 50}, 2), WithAlpha(kInk, 0.6f));
    return c.ToSprite();
})

CACHED_SPRITE(Skull, {
    Canvas c(128, 128);
    Sdf head = Union({paint::Circle({64, 56}, 40), RoundRect({64, 92}, {24, 18}, 8)});
    Sdf eyes = Union({paint::Circle({48, 58}, 11), paint::Circle({80, 58}, 11)});
    Sdf skull = Subtract(head, Union({eyes, Polygon({{64, 70}, {58, 82}, {70, 82}})}));
    c.Draw(Grow(head, 6), kInk, 1.5f);
    c.Draw(skull, kWhite);
    for (float x : {54.f, 64.f, 74.f}) c.Draw(Capsule({x, 96}, {x, 108}, 2), kInk);
    return c.ToSprite();
})

#undef CACHED_SPRITE

}  // namespace content::ui_art
