/*
 * Draws five weapon portraits from distance shapes and registers them by sprite name. Each drawing
 * function paints a fresh canvas back to front and returns it as a sprite, so the order of the
 * draw calls decides what hides what. The registration loop wraps each function in a maker for the
 * sprite library, which goes through the art cache when it is called.
 */
#include "content/ui/WeaponArt.h"

#include <functional>
#include <string>

#include "content/ui/ArtCache.h"
#include "content/ui/Paint.h"
#include "game/ui/SpriteLibrary.h"

namespace content::weapon_art {

using namespace paint;

namespace {
const Color kInk{0.13f, 0.07f, 0.27f, 1};
const Color kWood{0.62f, 0.38f, 0.2f, 1};
const Color kSteel{0.78f, 0.82f, 0.88f, 1};

// Each weapon is drawn upright on a 256 x 256 canvas, leaning a little, with an ink outline.
void Outlined(Canvas& c, const Sdf& shape, const Fill& fill) {
    // The grown copy goes down first and the fill covers its middle, leaving a rim of ink 7 wide.
    // Swapped, the ink would hide the fill.
    c.Draw(Grow(shape, 7), kInk, 1.5f);
    c.Draw(shape, fill);
}

std::shared_ptr<engine::Sprite> Club() {
    Canvas c(256, 256);
    Outlined(c, Capsule({150, 70}, {96, 214}, 14), Solid(kWood));
    Sdf head = Ellipse({158, 76}, {46, 58});
    std::vector<Sdf> spikes;
    // Each spike's base is 16 wide and sits 30% of the way from the head's centre to the tip: tip
    // (214, 60) gives a base around (174.8, 71.2). The head is drawn afterwards and covers the
    // bases.
    for (Vector2 tip : {Vector2{214, 60}, Vector2{176, 12}, Vector2{112, 40}, Vector2{206, 112}, Vector2{124, 100}})
        spikes.push_back(Spike(Vector2{158, 76} + (tip - Vector2{158, 76}) * 0.3f + Vector2{-8, 0},
                               Vector2{158, 76} + (tip - Vector2{158, 76}) * 0.3f + Vector2{8, 0}, tip));
    Outlined(c, Union(spikes), Solid(kSteel));
    Outlined(c, head, Vertical(20, Shade(kWood, 1.3f), 130, Shade(kWood, 0.8f)));
    return c.ToSprite();
}

std::shared_ptr<engine::Sprite> Hammer() {
    Canvas c(256, 256);
    Outlined(c, Capsule({128, 80}, {128, 226}, 13), Solid(kWood));
    Outlined(c, RoundRect({128, 72}, {86, 44}, 14), Vertical(28, Shade(kSteel, 1.2f), 116, Shade(kSteel, 0.7f)));
    // A highlight without an ink rim, so it is drawn directly and last, over the head.
    c.Draw(RoundRect({128, 58}, {74, 8}, 6), WithAlpha(Color::White(), 0.6f));
    return c.ToSprite();
}

std::shared_ptr<engine::Sprite> Axe() {
    Canvas c(256, 256);
    Outlined(c, Capsule({120, 30}, {120, 228}, 12), Solid(kWood));
    // The ellipse spans x 74 to 226 and the rectangle 122 to 230, so their overlap has a straight
    // edge by the handle and a curved one at 226.
    Sdf blade = Intersect(Ellipse({150, 86}, {76, 66}), RoundRect({176, 86}, {54, 70}, 10));
    Outlined(c, blade, Vertical(20, Shade(kSteel, 1.25f), 150, Shade(kSteel, 0.75f)));
    return c.ToSprite();
}

std::shared_ptr<engine::Sprite> Trident() {
    Canvas c(256, 256);
    const Color gold{1.f, 0.78f, 0.25f, 1};
    Outlined(c, Capsule({128, 86}, {128, 232}, 10), Solid(Shade(gold, 0.85f)));
    // Joined into one shape before outlining; outlined one by one, the parts would draw ink across
    // each other.
    Sdf fork =
        Union({RoundRect({128, 96}, {62, 10}, 8), Capsule({70, 96}, {70, 50}, 9), Capsule({186, 96}, {186, 50}, 9),
               Capsule({128, 96}, {128, 40}, 10), Spike({58, 50}, {82, 50}, {70, 14}),
               Spike({174, 50}, {198, 50}, {186, 14}), Spike({114, 42}, {142, 42}, {128, 4})});
    Outlined(c, fork, Vertical(4, Shade(gold, 1.3f), 110, gold));
    return c.ToSprite();
}

std::shared_ptr<engine::Sprite> FlameSword() {
    Canvas c(256, 256);
    const Color fire{1.f, 0.42f, 0.12f, 1};
    Sdf flames = Union({Spike({96, 170}, {160, 170}, {92, 20}), Spike({100, 170}, {156, 170}, {168, 30}),
                        Spike({108, 170}, {148, 170}, {128, 4})});
    // Drawn before the blade, slightly see-through and with no ink, so the flames stay behind it.
    c.Draw(flames, Vertical(4, WithAlpha(Color{1.f, 0.85f, 0.3f, 1}, 0.9f), 170, WithAlpha(fire, 0.9f)), 3.f);
    Outlined(c, Polygon({{116, 176}, {140, 176}, {138, 40}, {128, 22}, {118, 40}}),
             Vertical(22, Shade(fire, 1.4f), 176, fire));
    Outlined(c, RoundRect({128, 184}, {46, 10}, 6), Solid(Color{1.f, 0.78f, 0.25f, 1}));
    Outlined(c, Capsule({128, 196}, {128, 236}, 9), Solid(Shade(kWood, 0.8f)));
    return c.ToSprite();
}
}  // namespace

void RegisterWeaponSprites() {
    const std::pair<const char*, std::function<std::shared_ptr<engine::Sprite>()>> weapons[] = {
        {"Icon_Club", Club},
        {"Icon_Hammer", Hammer},
        {"Icon_Axe", Axe},
        {"Icon_Trident", Trident},
        {"Icon_FlameSword", FlameSword}};
    for (const auto& [name, draw] : weapons) {
        // A plain copy, since C++17 lambdas cannot capture a structured binding; it also outlives
        // the local array.
        auto make = draw;
        game::SpriteLibrary::RegisterMaker(name, [make](std::string_view spriteName) {
            return art_cache::Load("portrait/" + std::string(spriteName), make);
        });
    }
}

}  // namespace content::weapon_art
