#pragma once
// The HUD's building blocks, in canvas units of the 1080 x 1920 reference: rounded panels,
// chunky two-tone buttons with a gloss and an outlined caption, outlined labels, icons, bars
// and full-screen dimmers. Layout code places them; nothing here decides game behaviour.
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace content::ui_widgets {

using engine::Color;
using engine::Vector2;

// The anchors the screens place their parts by (one set for every screen, so a unity batch of
// several screens holds one definition).
inline constexpr Vector2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1.f}, kBottom{0.5f, 0.f}, kLeft{0.f, 0.5f}, kRight{1.f, 0.5f},
    kTopLeft{0.f, 1.f}, kTopRight{1.f, 1.f};

namespace colors {
inline constexpr Color kInk{0.13f, 0.07f, 0.27f, 1};   // outlines and shadows
inline constexpr Color kNight{0.09f, 0.05f, 0.2f, 1};  // panel backs
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kGold{1.f, 0.8f, 0.2f, 1};
inline constexpr Color kGreen{0.3f, 0.86f, 0.38f, 1};
inline constexpr Color kRed{1.f, 0.32f, 0.36f, 1};
inline constexpr Color kBlue{0.27f, 0.66f, 1.f, 1};
inline constexpr Color kPurple{0.6f, 0.4f, 1.f, 1};
inline constexpr Color kCyan{0.3f, 0.9f, 1.f, 1};
}  // namespace colors

// A button's face colour with the darker base under it.
struct ButtonStyle {
    Color face, base;
    static ButtonStyle Green() { return {{0.33f, 0.86f, 0.36f, 1}, {0.13f, 0.55f, 0.2f, 1}}; }
    static ButtonStyle Yellow() { return {{1.f, 0.79f, 0.2f, 1}, {0.8f, 0.47f, 0.f, 1}}; }
    static ButtonStyle Blue() { return {{0.28f, 0.65f, 1.f, 1}, {0.12f, 0.37f, 0.78f, 1}}; }
    static ButtonStyle Red() { return {{1.f, 0.36f, 0.36f, 1}, {0.7f, 0.15f, 0.22f, 1}}; }
    static ButtonStyle Purple() { return {{0.62f, 0.42f, 1.f, 1}, {0.36f, 0.2f, 0.72f, 1}}; }
};

// A rectangle anchored at one point of its parent; `position` is its centre's offset from there.
engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 size,
                            Vector2 position = Vector2(0));
// Fills the parent (anchors 0..1).
engine::RectTransform* Stretch(const std::string& name, engine::Transform* parent);

// A 9-sliced rounded panel (decoration: takes no taps unless asked).
engine::Image* Panel(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 size, Vector2 position,
                     Color color, bool raycast = false);
engine::Image* Icon(const std::string& name, engine::Transform* parent, std::shared_ptr<engine::Sprite> sprite,
                    Vector2 size, Vector2 position = Vector2(0), Vector2 anchor = {0.5f, 0.5f});
// Bold caption: white with a dark outline and a drop shadow by default.
engine::Text* Label(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 size, Vector2 position,
                    const std::string& text, int fontSize, Color color = colors::kWhite, Color outline = colors::kInk,
                    float outlineWidth = 5.f);
// A full-screen backdrop that takes every tap (a modal screen's back).
engine::Image* Dimmer(engine::Transform* parent, Color color);

struct ChunkyButton {
    engine::Button* button = nullptr;
    engine::Image* face = nullptr;
    engine::Text* caption = nullptr;
    engine::Image* icon = nullptr;
};
// A two-tone rounded button (the face sits on its darker base and sinks when pressed) with a
// caption and an optional icon at the caption's left.
ChunkyButton Button(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 size, Vector2 position,
                    const std::string& caption, ButtonStyle style,
                    const std::shared_ptr<engine::Sprite>& icon = nullptr, int fontSize = 64);
// A round icon button (the settings switches, the close cross).
ChunkyButton RoundButton(const std::string& name, engine::Transform* parent, Vector2 anchor, float diameter,
                         Vector2 position, std::shared_ptr<engine::Sprite> icon, ButtonStyle style);

// A bar: a dark track with a horizontally filled image inside (returned).
engine::Image* Bar(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 size, Vector2 position,
                   Color fill, Color track = {0.08f, 0.04f, 0.16f, 0.9f});

}  // namespace content::ui_widgets
