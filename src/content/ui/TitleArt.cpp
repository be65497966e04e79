/*
 * Paints the gear, arrow and tick icons and registers three upgrade icons borrowed from ui_art.
 * Each painted icon goes through the art cache on its first call and is then held in a function
 * static, so later calls return the same sprite. The drawing order is a grown copy in dark ink
 * first, then the coloured shape over it, which leaves an even rim.
 */
#include "content/ui/TitleArt.h"

#include <cmath>
#include <vector>

#include "content/ui/ArtCache.h"
#include "content/ui/Paint.h"
#include "content/ui/UiArt.h"
#include "game/ui/SpriteLibrary.h"
#include "platform/ui/Sprite.h"

namespace content::title_art {

using namespace paint;

namespace {
const Color kInk{0.13f, 0.07f, 0.27f, 1};
}

SpritePtr Gear() {
    // Painted on the first start and read back from the data folder after.
    static SpritePtr s = art_cache::Load("title/Gear", [] {
        Canvas c(128, 128);
        std::vector<Sdf> teeth;
        for (int i = 0; i < 8; ++i) {
            // Eight teeth stand 45 degrees apart. Their tips reach 48 + 10 = 58 pixels from the
            // centre, and the rim of 6 brings that to 64, exactly the half width of the canvas.
            float a = static_cast<float>(i) * 3.14159265f / 4.f;
            Vector2 dir(std::cos(a), std::sin(a));
            teeth.push_back(Capsule(Vector2(64) + dir * 30.f, Vector2(64) + dir * 48.f, 10));
        }
        teeth.push_back(paint::Circle({64, 64}, 38));
        Sdf gear = Subtract(Union(teeth), paint::Circle({64, 64}, 15));
        // Growing also narrows the hole from radius 15 to 9, so the ink rims its inside too.
        c.Draw(Grow(gear, 6), kInk, 1.5f);
        c.Draw(gear, Vertical(10, Color(0.96f, 0.97f, 1.f, 1), 118, Color(0.72f, 0.76f, 0.88f, 1)));
        return c.ToSprite();
    });
    return s;
}

SpritePtr Arrow() {
    static SpritePtr s = art_cache::Load("title/Arrow", [] {
        Canvas c(128, 96);
        Sdf arrow = Union({RoundRect({46, 48}, {34, 14}, 6), Polygon({{70, 14}, {118, 48}, {70, 82}})});
        c.Draw(Grow(arrow, 6), kInk, 1.5f);
        c.Draw(arrow, Vertical(14, Color(1.f, 0.95f, 0.5f, 1), 84, Color(1.f, 0.65f, 0.1f, 1)));
        return c.ToSprite();
    });
    return s;
}

SpritePtr Tick() {
    static SpritePtr s = art_cache::Load("title/Tick", [] {
        Canvas c(96, 96);
        // The two strokes share the point (40, 70) and a radius, so the bend comes out round.
        Sdf tick = Union({Capsule({22, 50}, {40, 70}, 9), Capsule({40, 70}, {76, 26}, 9)});
        c.Draw(Grow(tick, 5), kInk, 1.5f);
        c.Draw(tick, Color(0.35f, 0.95f, 0.45f, 1));
        return c.ToSprite();
    });
    return s;
}

void RegisterUpgradeIcons() {
    // Registered by name: the monsters' "Icon_" maker would not know these.
    game::SpriteLibrary::Register("Icon_playerHp", ui_art::Heart());
    game::SpriteLibrary::Register("Icon_playerDamage", ui_art::Fist());
    game::SpriteLibrary::Register("Icon_offlineGems", ui_art::Chest());
}

}  // namespace content::title_art
