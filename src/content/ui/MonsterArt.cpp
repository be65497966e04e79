/*
 * Paints the monster portraits from code and offers them to the sprite library by name. A
 * requested name loses its family prefix, the rest is looked up as a character, and that
 * character's name, environment and colour choose what to paint. Draw lets one figure function
 * fill a Figure2D with shapes in design coordinates, then paints the collected lists in a fixed
 * order onto a 256 by 256 canvas. The finished sprite goes through the art cache, so Draw runs
 * only when the cache asks for it. RegisterMonsterSprites must have run before these names can be
 * resolved here.
 */
#include "content/ui/MonsterArt.h"

#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "content/ui/ArtCache.h"
#include "content/ui/Paint.h"
#include "game/meta/CharacterType.h"
#include "game/ui/SpriteLibrary.h"
#include "platform/core/Assets.h"
#include "platform/ui/Sprite.h"

namespace content::monster_art {

using namespace paint;

namespace {
const Color kInk{0.13f, 0.07f, 0.27f, 1};
const Color kWhite{1, 1, 1, 1};
// y grows downwards, so 240 is near the canvas's bottom edge. This point stays put at every scale.
const Vector2 kAnchor{128, 240};  // figures grow from their feet

// A figure under construction: parts in drawing order, scaled about the feet by evolution.
struct Figure2D {
    // Set this before adding shapes: P and R apply it while a shape is built, so a later change
    // leaves the existing shapes as they were.
    float s = 1.f;
    std::vector<std::pair<Sdf, Fill>> parts;    // coloured body parts
    std::vector<std::pair<Sdf, Fill>> details;  // eyes, teeth, markings: not part of the silhouette
    std::vector<Sdf> behind;                    // shapes drawn under the outline (water, aura)
    // Runs parallel to behind, matched by index. Add through Behind, which extends both, or the
    // paint loop will read the wrong fill.
    std::vector<Fill> behindFills;

    // With s at 0.74, the design point (128, 100) lies 140 above the feet and lands at y = 240 -
    // 103.6 = 136.4.
    Vector2 P(float x, float y) const { return kAnchor + (Vector2(x, y) - kAnchor) * s; }
    float R(float r) const { return r * s; }
    // Parts are painted in the order they are added, so later ones cover earlier ones and far
    // limbs have to come first.
    void Add(Sdf shape, Fill fill) { parts.emplace_back(std::move(shape), std::move(fill)); }
    void Add(Sdf shape, Color c) { Add(std::move(shape), Solid(c)); }
    void Detail(Sdf shape, Color c) { details.emplace_back(std::move(shape), Solid(c)); }
    void Behind(Sdf shape, Fill fill) {
        behind.push_back(std::move(shape));
        behindFills.push_back(std::move(fill));
    }
    // Shapes in design coordinates.
    Sdf Circ(float x, float y, float r) const { return Circle(P(x, y), R(r)); }
    Sdf Ell(float x, float y, float rx, float ry) const { return Ellipse(P(x, y), {R(rx), R(ry)}); }
    Sdf Box(float x, float y, float hx, float hy, float r) const { return RoundRect(P(x, y), {R(hx), R(hy)}, R(r)); }
    Sdf Cap(float x0, float y0, float x1, float y1, float r) const { return Capsule(P(x0, y0), P(x1, y1), R(r)); }
    Sdf Poly(std::initializer_list<Vector2> pts) const {
        std::vector<Vector2> v;
        for (Vector2 p : pts) v.push_back(P(p.x, p.y));
        return Polygon(v);
    }
    // A spike from a point on the outline, pointing away from `from`.
    Sdf SpikeAt(float x, float y, float fromX, float fromY, float length, float width) const {
        // `from` only sets the direction, its distance has no effect. It must differ from (x, y),
        // because a zero vector cannot be normalised. The width is half the base: with `from`
        // straight below, the base runs from x - width to x + width and the tip lies length above
        // it.
        Vector2 base = P(x, y), dir = glm::normalize(Vector2(x - fromX, y - fromY));
        Vector2 side(-dir.y, dir.x);
        return Polygon({base + side * R(width), base + dir * R(length), base - side * R(width)});
    }
    // Each eye is four stacked circles, rim, white, pupil and glint, and depends on that order.
    // Both pupils shift the same way, so the eyes look in one direction. The first eye must be the
    // left one: the angry brows slope down towards the space between them.
    void Eyes(float x0, float y0, float x1, float y1, float r, bool angry) {
        for (Vector2 e : {Vector2(x0, y0), Vector2(x1, y1)}) {
            Detail(Circ(e.x, e.y, r + 3), kInk);
            Detail(Circ(e.x, e.y, r), kWhite);
            Detail(Circ(e.x + r * 0.2f, e.y + r * 0.15f, r * 0.55f), kInk);
            Detail(Circ(e.x - r * 0.15f, e.y - r * 0.25f, r * 0.22f), kWhite);
        }
        if (angry) {
            Detail(Cap(x0 - r, y0 - r - 6, x0 + r, y0 - r + 2, 4), kInk);
            Detail(Cap(x1 - r, y1 - r + 2, x1 + r, y1 - r - 6, 4), kInk);
        }
    }
    void Teeth(float x0, float x1, float y, int count, float size, bool down = true) {
        for (int i = 0; i < count; ++i) {
            // Each tooth is centred in its own slot. From 40 to 90 with 4 teeth the slots are 12.5
            // wide, so the centres run from 46.25 to 83.75. The size sets both the width and the
            // length of a tooth.
            float x = x0 + (x1 - x0) * (i + 0.5f) / count;
            float tip = down ? y + size : y - size;
            Detail(Poly({{x - size * 0.5f, y}, {x + size * 0.5f, y}, {x, tip}}), kWhite);
        }
    }
};

struct Palette {
    Color body, belly, dark, accent;
};

Palette PaletteOf(Color c, int evolution) {
    Palette p;
    p.body = c;
    p.belly = Shade(c, 1.5f);
    p.dark = Shade(c, 0.68f);
    // At the last stage the accent is a fixed light blue, whatever the monster's colour; before
    // that it is a shade of that colour.
    p.accent = evolution == 2 ? Color(0.45f, 0.95f, 1.f, 1) : Shade(c, 1.25f);
    return p;
}

// A band of water in canvas units (not scaled with the figure).
Sdf Water(Figure2D& f, float x, float y, float hx, float hy) { return RoundRect(f.P(x, y), {hx, hy}, 6); }

// Serves two figures. With rex set, the back spikes are left out, the arm is thinner, the head is
// 1.2 times larger, the teeth are longer and more numerous, and stripes are added.
void Kaiju(Figure2D& f, const Palette& c, int e, bool rex) {
    f.Add(f.Poly({{140, 176}, {236, 218}, {236, 228}, {140, 222}}), c.dark);  // tail
    if (!rex) {
        const Vector2 spikes[] = {{128, 78}, {150, 96}, {166, 118}, {176, 144}, {180, 170}, {196, 190}, {214, 202}};
        // Gives 3, 5 or 7 spikes for stages 0 to 2. The table holds seven, and the loop's second
        // test keeps a larger stage from reading past it.
        int n = 3 + 2 * e;
        for (int i = 0; i < n && i < 7; ++i)
            f.Add(f.SpikeAt(spikes[i].x, spikes[i].y, 110, 160, 24 + 6 * e, 12), c.accent);
    }
    f.Add(f.Box(96, 214, 19, 24, 10), c.dark);
    f.Add(f.Box(146, 214, 19, 24, 10), c.dark);
    // The gradient's ends go through P because fills work in canvas units; 92 and 228 are the
    // ellipse's top and bottom, so the shading stays fitted to the body at every scale.
    f.Add(f.Ell(120, 160, 60, 68), Vertical(f.P(0, 92).y, Shade(c.body, 1.1f), f.P(0, 228).y, c.body));
    f.Add(f.Ell(110, 174, 36, 46), c.belly);
    f.Add(f.Cap(80, 146, 56, 166, rex ? 7 : 11), c.body);
    float head = rex ? 1.2f : 1.f;
    f.Add(f.Ell(96, 86, 50 * head, 40 * head), c.body);
    f.Add(f.Ell(66, 102, 38 * head, 24 * head), c.body);
    f.Detail(f.Cap(36, 110, 94, 112, 3), kInk);
    f.Teeth(40, 90, 110, rex ? 6 : 4, rex ? 12 : 9);
    if (e >= 1) {
        f.Add(f.SpikeAt(110, 52, 100, 90, 26 + 8 * e, 9), Shade(c.belly, 1.1f));
        f.Add(f.SpikeAt(84, 52, 92, 90, 20 + 6 * e, 8), Shade(c.belly, 1.1f));
    }
    // The stripes are details, so they get no outline and do not appear in the silhouette.
    if (rex)
        for (float x : {150.f, 164.f, 176.f}) f.Detail(f.Cap(x, 120, x + 6, 150, 4), c.dark);
    f.Eyes(86, 74, 112, 74, 10, e == 2);
}

// The king's cloud and staff are added first so that the body covers them. As parts they also
// belong to the outline and the silhouette.
void Ape(Figure2D& f, const Palette& c, int e, bool king) {
    if (king) {  // his cloud
        Color cloud{1, 0.96f, 0.86f, 1};
        // Joined into one shape, so the puffs are outlined and filled as a single part.
        f.Add(Union({f.Circ(78, 226, 26), f.Circ(118, 220, 32), f.Circ(164, 224, 28), f.Circ(196, 230, 20),
                     f.Box(136, 236, 80, 10, 10)}),
              cloud);
        f.Add(f.Cap(40, 210, 214, 60, 6), Color(0.85f, 0.2f, 0.15f, 1));  // the staff
        f.Add(f.Box(214, 60, 9, 9, 4), Color(1, 0.8f, 0.2f, 1));
    }
    f.Add(f.Box(104, 212, 20, 18, 10), c.dark);
    f.Add(f.Box(152, 212, 20, 18, 10), c.dark);
    f.Add(f.Cap(74, 128, 54, 196, 19 + 2 * e), c.body);
    f.Add(f.Cap(182, 128, 202, 196, 19 + 2 * e), c.body);
    f.Add(f.Circ(52, 200, 18 + 2 * e), c.dark);
    f.Add(f.Circ(204, 200, 18 + 2 * e), c.dark);
    f.Add(f.Ell(128, 158, 66, 62), c.body);
    f.Add(f.Ell(128, 168, 40, 40), c.belly);
    f.Add(f.Circ(84, 82, 14), c.body);
    f.Add(f.Circ(172, 82, 14), c.body);
    f.Add(f.Circ(128, 80, 44), c.body);
    f.Add(f.Ell(128, 94, 32, 27), c.belly);
    f.Detail(f.Cap(112, 108, 144, 108, 3), kInk);
    if (king) {
        Color gold{1, 0.78f, 0.2f, 1};
        // The polygon keeps only the piece of the ring between y 30 and 70, which leaves a band
        // over the forehead instead of a full circle around the face.
        f.Detail(Intersect(Ring(f.P(128, 86), f.R(44), f.R(5)), f.Poly({{70, 30}, {186, 30}, {186, 70}, {70, 70}})),
                 gold);
        // The two plumes start at 106 and 150 and lean outwards by 2.2 times their offset. Their
        // tips rise from y 16 at stage 1 to y 6 at stage 2.
        if (e >= 1)
            for (float dx : {-22.f, 22.f}) f.Add(f.Cap(128 + dx, 40, 128 + dx * 2.2f, 6 + (2 - e) * 10, 3), gold);
    } else if (e >= 1) {
        f.Detail(f.Cap(112, 60, 144, 60, 4), Shade(c.body, 1.35f));
    }
    f.Eyes(112, 80, 144, 80, 9, e == 2);
}

void Hound(Figure2D& f, const Palette& c, int e) {
    f.Add(f.Cap(196, 150, 232, 112, 9), c.dark);  // tail
    for (float x : {76.f, 104.f, 160.f, 188.f}) f.Add(f.Cap(x, 170, x, 220, 12), c.dark);
    f.Add(f.Ell(132, 162, 72, 44), c.body);
    f.Add(f.Ell(120, 176, 44, 24), c.belly);
    // One head per stage, up to three. The row of headX is chosen by the head count, and its
    // trailing zeros are not read because h stays below heads. A stage above 2 would run past the
    // table.
    int heads = 1 + e;
    const float headX[3][3] = {{110, 0, 0}, {88, 140, 0}, {70, 118, 166}};
    for (int h = 0; h < heads; ++h) {
        // With three heads the middle one is raised from 88 to 70, so it stands out between its
        // neighbours.
        float x = headX[heads - 1][h], y = h == 1 && heads == 3 ? 70.f : 88.f;
        f.Add(f.SpikeAt(x - 18, y - 22, x, y, 26, 9), c.dark);
        f.Add(f.SpikeAt(x + 18, y - 22, x, y, 26, 9), c.dark);
        f.Add(f.Circ(x, y, 30), c.body);
        f.Add(f.Ell(x, y + 20, 20, 14), c.belly);
        f.Detail(f.Circ(x, y + 12, 6), kInk);
        f.Teeth(x - 14, x + 14, y + 30, 3, 7);
        f.Eyes(x - 11, y - 4, x + 11, y - 4, 7, e == 2);
    }
    Color collar{0.25f, 0.2f, 0.3f, 1};
    // Added after the heads, so the collar lies over the parts of them that reach down to it.
    f.Add(f.Box(118, 128, 58, 8, 6), collar);
    for (float x : {76.f, 100.f, 124.f, 148.f}) f.Add(f.SpikeAt(x, 134, x, 120, 12, 5), Color(0.85f, 0.85f, 0.9f, 1));
}

void Serpent(Figure2D& f, const Palette& c, int e) {
    // The water keeps its canvas size while the figure scales: a half width of 130 around x 128
    // fills the whole 256 wide canvas at every stage. It is drawn under the outline and is absent
    // from the silhouette.
    f.Behind(Water(f, 128, 226, 130, 20),
             Vertical(200, Color(0.4f, 0.78f, 1.f, 0.95f), 256, Color(0.18f, 0.45f, 0.85f, 1)));
    f.Add(f.Ell(170, 206, 64, 34), c.body);
    f.Add(f.Ell(176, 214, 40, 16), c.belly);
    // Thirteen overlapping circles form the neck, from radius 30 at (150, 196) to radius 18 near
    // (73, 60), where the head is placed. Fewer steps would let gaps show between them.
    for (int i = 0; i <= 12; ++i) {
        float t = i / 12.f;
        float x = 150 - 80 * t + 24 * std::sin(t * 3.f), y = 196 - 136 * t;
        f.Add(f.Circ(x, y, 30 - 12 * t), c.body);
        // Picks circles 1, 4, 7 and 10, so four spikes are spread along the back of the neck.
        if (e >= 1 && i % 3 == 1) f.Add(f.SpikeAt(x + 16 - 6 * t, y, x - 10, y + 6, 14 + 4 * e, 6), c.accent);
    }
    f.Add(f.Ell(70, 58, 34, 22), c.body);
    f.Add(f.Ell(52, 66, 22, 12), c.belly);
    f.Add(f.SpikeAt(214, 196, 170, 206, 26, 10), c.dark);
    f.Detail(f.Cap(38, 70, 70, 72, 2.5f), kInk);
    f.Eyes(64, 48, 84, 48, 7, e == 2);
}

void Kraken(Figure2D& f, const Palette& c, int e) {
    int arms = 4 + e;
    for (int a = 0; a < arms; ++a) {
        // Spreads the arms evenly from 0 to 1. With 4 arms the values are 0, 1/3, 2/3 and 1, so
        // the bases run from x 70 to 186; the test on arms avoids dividing by zero.
        float u = arms > 1 ? a / static_cast<float>(arms - 1) : 0.5f;
        float baseX = 70 + 116 * u, side = u < 0.5f ? -1.f : 1.f;
        std::vector<Sdf> chain;
        for (int i = 0; i <= 8; ++i) {
            float t = i / 8.f;
            // The squared term bends each arm outwards, more strongly towards the tip, and adding
            // a to the sine's argument gives neighbouring arms different waves.
            float x = baseX + side * 50 * t * t + 10 * std::sin(t * 5 + a), y = 150 + 80 * t;
            chain.push_back(f.Circ(x, y, 16 - 10 * t));
        }
        f.Add(Union(chain), c.dark);
    }
    f.Add(f.Ell(128, 100, 64, 70), Vertical(f.P(0, 30).y, Shade(c.body, 1.2f), f.P(0, 170).y, c.body));
    for (int i = 0; i < 5; ++i) f.Detail(f.Circ(92 + 18 * i, 150, 4), c.belly);
    // The outer spikes start 38 * 0.4 = 15.2 lower than the middle one, following the curve of the
    // head.
    if (e >= 1)
        for (float x : {90.f, 128.f, 166.f})
            f.Add(f.SpikeAt(x, 40 + std::fabs(x - 128) * 0.4f, 128, 100, 16 + 8 * e, 8), c.accent);
    f.Eyes(106, 102, 150, 102, 14, e == 2);
    f.Detail(f.Cap(114, 136, 142, 136, 3), kInk);
}

void Shark(Figure2D& f, const Palette& c, int e, bool white) {
    f.Behind(Water(f, 128, 232, 130, 16),
             Vertical(210, Color(0.4f, 0.8f, 1.f, 0.95f), 256, Color(0.15f, 0.45f, 0.85f, 1)));
    Color back = c.body, belly = white ? Color(0.98f, 0.98f, 1, 1) : c.belly;
    f.Add(f.Poly({{184, 170}, {232, 130}, {222, 176}, {236, 220}}), c.dark);  // tail fin
    f.Add(f.Poly({{118, 92}, {150, 40 - 8.f * e}, {166, 104}}), c.dark);      // dorsal fin
    Sdf body = f.Ell(124, 150, 92, 50);
    f.Add(body, back);
    // The belly is cut from the same ellipse as the body, so its colour cannot spill past the
    // body's edge however the polygon is shaped.
    f.Add(Intersect(body, f.Poly({{20, 158}, {236, 150}, {236, 260}, {20, 260}})), belly);
    f.Add(f.Poly({{118, 178}, {96, 222}, {146, 186}}), c.dark);                                     // pectoral fin
    f.Detail(f.Poly({{36, 152}, {92, 140}, {96, 172}, {44, 170}}), Color(0.55f, 0.08f, 0.15f, 1));  // mouth
    f.Teeth(44, 92, 144, 5, 10);
    f.Teeth(48, 92, 170, 4, 9, false);
    for (float x : {110.f, 122.f, 134.f}) f.Detail(f.Cap(x, 128, x + 4, 146, 2.5f), Shade(back, 0.75f));
    // Seen from the side, so both positions are the same and the second eye is painted exactly
    // over the first.
    f.Eyes(88, 118, 88, 118, 8, e == 2);
    if (e == 2) f.Detail(f.Cap(150, 118, 170, 150, 3), Shade(belly, 0.9f));
}

// The wings are built once per side by mirroring x about 128, and only their span grows with the
// stage, by 0.15 each time, on top of the figure's own scale.
void Wyvern(Figure2D& f, const Palette& c, int e) {
    float span = 1.f + 0.15f * e;
    Color wing = Shade(c.body, 0.8f), membrane = Shade(c.belly, 0.95f);
    for (float side : {-1.f, 1.f}) {
        float tipX = 128 + side * 118 * span, midX = 128 + side * 80 * span;
        f.Add(f.Poly({{128 + side * 20, 120}, {tipX, 40}, {midX, 150}, {128 + side * 30, 170}}), wing);
        // Its corners lie inside those of the wing polygon, so the wing's colour stays visible as
        // a rim around it.
        f.Add(f.Poly({{128 + side * 28, 130}, {tipX - side * 10, 56}, {midX - side * 6, 142}}), membrane);
    }
    f.Add(f.Cap(150, 200, 222, 226, 10), c.dark);
    f.Add(f.SpikeAt(222, 226, 150, 200, 22, 12), c.accent);
    f.Add(f.Box(108, 214, 14, 22, 8), c.dark);
    f.Add(f.Box(148, 214, 14, 22, 8), c.dark);
    f.Add(f.Ell(128, 160, 44, 56), c.body);
    f.Add(f.Ell(128, 172, 26, 38), c.belly);
    f.Add(f.Cap(128, 120, 128, 92, 18), c.body);
    f.Add(f.Ell(128, 76, 34, 28), c.body);
    f.Add(f.Ell(128, 94, 20, 14), c.belly);
    for (float side : {-1.f, 1.f}) f.Add(f.SpikeAt(128 + side * 20, 56, 128, 80, 22 + 8 * e, 8), c.accent);
    f.Detail(f.Cap(116, 100, 140, 100, 2.5f), kInk);
    f.Eyes(116, 72, 140, 72, 8, e == 2);
}

void Bird(Figure2D& f, const Palette& c, int e, bool thunder) {
    Color warm = thunder ? Color(1, 0.95f, 0.45f, 1) : Color(1, 0.85f, 0.25f, 1);
    Color hot = thunder ? Color(0.95f, 0.7f, 0.1f, 1) : Color(0.95f, 0.25f, 0.1f, 1);
    float span = 1.f + 0.12f * e;
    for (float side : {-1.f, 1.f})
        for (int k = 0; k < 4; ++k) {
            // The feathers point at -30, -8, 14 and 36 degrees. As y grows downwards, the negative
            // angles point up. At stage 0 the first right-hand feather is 100 long and ends near
            // (244.6, 70).
            float a = (-30.f + 22.f * k) * engine::math::Deg2Rad;
            float len = (100 - 10 * k) * span;
            Vector2 tip(128 + side * (30 + std::cos(a) * len), 120 + std::sin(a) * len);
            f.Add(f.Cap(128 + side * 26, 126, tip.x, tip.y, 13 - k), Mix(warm, hot, k / 3.f));
        }
    for (int k = -1; k <= 1; ++k) f.Add(f.Cap(128, 180, 128 + k * 30, 236, 10), hot);
    f.Add(f.Ell(128, 148, 40, 54), Vertical(f.P(0, 94).y, warm, f.P(0, 202).y, c.body));
    f.Add(f.Ell(128, 160, 22, 32), Shade(warm, 1.2f));
    f.Add(f.Circ(128, 80, 30), c.body);
    int crest = 3 + e;
    for (int k = 0; k < crest; ++k) {
        // Centres the crest on x 128 for even and odd counts: three feathers stand at 116, 128 and
        // 140, four at 110, 122, 134 and 146.
        float x = 128 + (k - (crest - 1) / 2.f) * 12;
        f.Add(f.SpikeAt(x, 56, 128, 90, 22 + 6 * e, 6), hot);
    }
    f.Add(f.Poly({{116, 90}, {140, 90}, {128, 116}}), Color(1, 0.6f, 0.1f, 1));
    if (thunder)
        for (float side : {-1.f, 1.f})
            f.Detail(f.Poly({{128 + side * 60, 150},
                             {128 + side * 74, 170},
                             {128 + side * 64, 172},
                             {128 + side * 80, 200},
                             {128 + side * 56, 168},
                             {128 + side * 66, 166}}),
                     Color(0.3f, 0.9f, 1.f, 1));
    f.Eyes(116, 76, 140, 76, 7, e == 2);
}

}  // namespace

// An exact, case-sensitive name match comes first. Other names fall back on the environment, where
// 1 gives the shark, 2 the wyvern and any other value the kaiju, so a figure is always returned.
Figure FigureOf(const std::string& name, int environment) {
    static const std::pair<std::string_view, Figure> known[] = {
        {"Zilla", Figure::Kaiju},     {"Rex", Figure::Rex},          {"Kong", Figure::Ape},
        {"Goku", Figure::MonkeyKing}, {"Cerberus", Figure::Hound},   {"Nessie", Figure::Serpent},
        {"Kraken", Figure::Kraken},   {"Megalodon", Figure::Shark},  {"Jaws", Figure::Shark},
        {"Wyvern", Figure::Wyvern},   {"Phoenix", Figure::Firebird}, {"Thunderbird", Figure::Thunderbird}};
    for (auto& [n, figure] : known)
        if (name == n) return figure;
    return environment == 1 ? Figure::Shark : environment == 2 ? Figure::Wyvern : Figure::Kaiju;
}

std::shared_ptr<engine::Sprite> Draw(Figure figure, Color color, int evolution, bool silhouette) {
    // Keeps every later use of the stage within 0 to 2, which the hound's head table relies on.
    evolution = std::clamp(evolution, 0, 2);
    Figure2D f;
    // Gives 0.74, 0.87 and 1.0, so the last stage uses the design coordinates unscaled.
    f.s = 0.74f + 0.13f * evolution;
    Palette p = PaletteOf(color, evolution);
    switch (figure) {
        case Figure::Kaiju: Kaiju(f, p, evolution, false); break;
        case Figure::Rex: Kaiju(f, p, evolution, true); break;
        case Figure::Ape: Ape(f, p, evolution, false); break;
        case Figure::MonkeyKing: Ape(f, p, evolution, true); break;
        case Figure::Hound: Hound(f, p, evolution); break;
        case Figure::Serpent: Serpent(f, p, evolution); break;
        case Figure::Kraken: Kraken(f, p, evolution); break;
        // Bright red and green together select the white-bellied shark; blue is not considered, so
        // a light yellow passes as well.
        case Figure::Shark: Shark(f, p, evolution, color.r > 0.8f && color.g > 0.8f); break;
        case Figure::Wyvern: Wyvern(f, p, evolution); break;
        case Figure::Firebird: Bird(f, p, evolution, false); break;
        case Figure::Thunderbird: Bird(f, p, evolution, true); break;
    }
    Canvas c(256, 256);
    // Outlines part by part (the union of grown parts is the grown union), each in its box.
    if (silhouette) {
        // The silhouette uses only the body parts, first grown for the edge and then filled in one
        // flat colour. It returns before the aura, the background shapes and the details are
        // reached.
        for (auto& part : f.parts) c.Draw(Grow(part.first, 6), Color(0.7f, 0.64f, 0.92f, 1), 1.5f);
        for (auto& part : f.parts) c.Draw(part.first, Color(0.4f, 0.34f, 0.6f, 1));
        return c.ToSprite();
    }
    // The glow fades to zero alpha at the circle's own radius of 126, so it has no hard rim, and
    // being painted first it stays behind everything else.
    if (evolution == 2)
        c.Draw(Circle({128, 132}, 126),
               Radial({128, 132}, 126, WithAlpha(Shade(color, 1.4f), 0.7f), WithAlpha(color, 0)), 4);
    for (size_t i = 0; i < f.behind.size(); ++i) c.Draw(f.behind[i], f.behindFills[i]);
    // All grown parts are painted before any fill. Outlining and filling part by part would leave
    // dark lines wherever a later part overlaps an earlier one; this way ink remains only around
    // the whole figure.
    for (auto& part : f.parts) c.Draw(Grow(part.first, 7), kInk, 1.5f);
    for (auto& [shape, fill] : f.parts) c.Draw(shape, fill);
    for (auto& [shape, fill] : f.details) c.Draw(shape, fill);
    return c.ToSprite();
}

void RegisterMonsterSprites() {
    struct Family {
        const char* prefix;
        int evolution;
        bool silhouette;
    };
    // The filled and empty progression pictures share stage 2, so their shapes coincide when one
    // is laid over the other. Changing the stage in one row only would break that match.
    static const Family families[] = {{"Icon_", 1, false},           {"Evolution1_", 0, false},
                                      {"Evolution2_", 1, false},     {"Evolution3_", 2, false},
                                      {"Progression_", 2, false},    {"ProgressionFill_", 2, false},
                                      {"ProgressionEmpty_", 2, true}};
    for (const Family& fam : families) {
        // The maker outlives this loop, so it holds its own copy of the family entry.
        game::SpriteLibrary::RegisterMaker(
            fam.prefix, [fam](std::string_view spriteName) -> std::shared_ptr<engine::Sprite> {
                // Relies on the name starting with the prefix: the prefix's length is cut off
                // without a check, so "Evolution2_Kong" becomes "Kong".
                std::string monster(spriteName.substr(std::string_view(fam.prefix).size()));
                auto* character = engine::AssetRegistry::Get().TryFind<game::CharacterType>(monster);
                if (!character) return nullptr;  // weapon icons and others are not monsters
                const Figure figure = FigureOf(monster, static_cast<int>(character->environmentType));
                const Color color = character->nameTagColor;
                // Painted once ever: later showings (each title, win screen and gallery tab)
                // read it back from the data folder.
                std::string recipe(sizeof(int) * 3 + sizeof color, '\0');
                // The recipe lists the inputs of Draw as raw bytes, so a changed character colour
                // or figure gives a different recipe. Edits to the drawing code itself do not
                // alter it.
                const int numbers[3] = {static_cast<int>(figure), fam.evolution, fam.silhouette ? 1 : 0};
                std::memcpy(recipe.data(), numbers, sizeof numbers);
                std::memcpy(recipe.data() + sizeof numbers, &color, sizeof color);
                return art_cache::Load(
                    "portrait/" + std::string(spriteName),
                    [&] { return Draw(figure, color, fam.evolution, fam.silhouette); }, recipe);
            });
    }
}

}  // namespace content::monster_art
