/*
 * Assembles the HUD's widgets from engine UI objects, images and text. Rect is the base: panels,
 * icons, labels, button roots and, through Panel, bar tracks are sized and placed by it, while
 * Stretch makes the layers that follow their parent's size. Button and RoundButton stack a darker
 * base, a lighter face and the icon or caption, then hand back pointers to the parts so layout
 * code can bind and restyle them. Nothing is kept between calls; each call adds new objects under
 * the given parent.
 */
#include "content/ui/UiWidgets.h"

#include "content/ui/UiArt.h"
#include "content/ui/Paint.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObjects.h"

namespace content::ui_widgets {

namespace {
// About how wide a caption is drawn: CJK glyphs are a full em, the rest about half of one.
float CaptionWidth(const std::string& text, int fontSize) {
    float em = 0;
    for (size_t i = 0; i < text.size();) {
        // The cast matters: where char is signed, a byte from 0x80 up would be negative and pass
        // for ASCII.
        unsigned char c = static_cast<unsigned char>(text[i]);
        int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // Only the lead byte of each UTF-8 sequence is read, so a cut-off last character ends the
        // loop without reading past the text. "OK" at size 64 gives 2 * 0.56 * 64 = 71.68; an
        // empty caption gives 0.
        em += length >= 3 ? 1.f : 0.56f;
        i += static_cast<size_t>(length);
    }
    return em * static_cast<float>(fontSize);
}
// Canvas units a backdrop reaches beyond its parent at the top and at the bottom.
constexpr float kDimmerOverhang = 1920.f;
}  // namespace

engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 size,
                            Vector2 position) {
    engine::RectTransform* r = engine::CreateUIObject(name, parent, anchor, size);
    // With the pivot in the middle, `position` places the centre whatever the anchor. A 100-high
    // rect anchored at the parent's top needs y = -60 to leave a 10-unit margin.
    r->pivot = {0.5f, 0.5f};
    r->SetAnchoredPosition(position);
    return r;
}

engine::RectTransform* Stretch(const std::string& name, engine::Transform* parent) {
    engine::RectTransform* r = engine::CreateUIObject(name, parent);
    r->StretchToParent();
    return r;
}

engine::Image* Panel(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 size, Vector2 position,
                     Color color, bool raycast) {
    auto* img = Rect(name, parent, anchor, size, position)->gameObject()->AddComponent<engine::Image>();
    img->sprite = ui_art::RoundedPanel();
    img->type = engine::Image::Type::Sliced;
    img->color = color;
    img->raycastTarget = raycast;
    return img;
}

engine::Image* Icon(const std::string& name, engine::Transform* parent, std::shared_ptr<engine::Sprite> sprite,
                    Vector2 size, Vector2 position, Vector2 anchor) {
    auto* img = Rect(name, parent, anchor, size, position)->gameObject()->AddComponent<engine::Image>();
    img->sprite = std::move(sprite);
    // `size` is a box to fit within: a sprite of other proportions is not stretched to fill it.
    img->preserveAspect = true;
    // Icons lie on top of buttons, so they must not catch the tap themselves.
    img->raycastTarget = false;
    return img;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 size, Vector2 position,
                    const std::string& text, int fontSize, Color color, Color outline, float outlineWidth) {
    auto* t = Rect(name, parent, anchor, size, position)->gameObject()->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = engine::TextAnchor::MiddleCenter;
    // Text longer or taller than its rect runs past the edges instead of wrapping or being cut, so
    // `size` mainly sets the centre line.
    t->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    t->verticalOverflow = engine::VerticalWrapMode::Overflow;
    t->outlineWidth = outlineWidth;
    t->outlineColor = outline;
    // Shadow and boldness scale with the font: size 64 drops the shadow by 5.12 units. The outline
    // width does not scale, so small captions may need a thinner one passed in.
    t->shadowOffset = {0, -fontSize * 0.08f};
    t->shadowColor = paint::WithAlpha(outline, 0.6f);
    t->fauxBold = fontSize * 0.012f;
    return t;
}

engine::Image* Dimmer(engine::Transform* parent, Color color) {
    engine::RectTransform* r = Stretch("Dimmer", parent);
    // Reaches past a safe-area canvas's top and bottom, so the inset strips are dimmed (and
    // blocked) as well; past the screen's own edges nothing draws.
    r->sizeDelta = {0, 2 * kDimmerOverhang};
    auto* img = r->gameObject()->AddComponent<engine::Image>();
    img->color = color;
    img->raycastTarget = true;
    return img;
}

ChunkyButton Button(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 size, Vector2 position,
                    const std::string& caption, ButtonStyle style, const std::shared_ptr<engine::Sprite>& icon,
                    int fontSize) {
    ChunkyButton b;
    engine::RectTransform* root = Rect(name, parent, anchor, size, position);
    auto* base = root->gameObject()->AddComponent<engine::Image>();
    base->sprite = ui_art::RoundedButton();
    base->type = engine::Image::Type::Sliced;
    base->color = style.base;
    // The face's bottom edge is raised by a tenth of the height and the base shows there as a lip.
    // A 150-high button has a 15-unit lip and a 135-high face.
    const float lip = size.y * 0.1f;
    engine::RectTransform* faceRect = Stretch("Face", root->transform());
    faceRect->SetOffsetMin({0, lip});
    b.face = faceRect->gameObject()->AddComponent<engine::Image>();
    b.face->sprite = ui_art::RoundedButton();
    b.face->type = engine::Image::Type::Sliced;
    b.face->color = style.face;
    b.face->raycastTarget = false;
    const float glossHeight = (size.y - lip) * 0.46f;
    engine::RectTransform* gloss =
        Rect("Gloss", faceRect->transform(), {0.5f, 1.f}, {size.x - 28, glossHeight}, {0, -8 - glossHeight / 2});
    auto* glossImage = gloss->gameObject()->AddComponent<engine::Image>();
    glossImage->sprite = ui_art::Gloss();
    glossImage->type = engine::Image::Type::Sliced;
    glossImage->raycastTarget = false;
    float captionShift = 0;
    if (icon) {
        // Icon and caption centred together: [icon] gap [caption].
        float s = (size.y - lip) * 0.66f, gap = fontSize * 0.25f;
        float total = s + gap + CaptionWidth(caption, fontSize);
        b.icon = Icon("Icon", faceRect->transform(), icon, {s, s}, {-total / 2 + s / 2, 0});
        // Both offsets are from the face's centre. With a 150-high button, font 64 and "OK", the
        // icon is 89.1 wide and the gap 16, so the total is 176.78: the icon centres at -43.84 and
        // the caption at 52.55. The shift is worked out once; changing the caption's text later
        // leaves the pair off centre.
        captionShift = -total / 2 + s + gap + CaptionWidth(caption, fontSize) / 2;
    }
    b.caption = Label("Caption", faceRect->transform(), {0.5f, 0.5f}, {size.x - 40, size.y - lip}, {captionShift, 2},
                      caption, fontSize);
    b.button = root->gameObject()->AddComponent<engine::Button>();
    b.button->targetGraphic = b.face;
    b.button->pressScale = 0.94f;
    return b;
}

// Same layering as Button, but with no gloss or caption: `caption` stays null in the result.
ChunkyButton RoundButton(const std::string& name, engine::Transform* parent, Vector2 anchor, float diameter,
                         Vector2 position, std::shared_ptr<engine::Sprite> icon, ButtonStyle style) {
    ChunkyButton b;
    engine::RectTransform* root = Rect(name, parent, anchor, {diameter, diameter}, position);
    auto* base = root->gameObject()->AddComponent<engine::Image>();
    base->sprite = ui_art::Circle();
    base->color = style.base;
    engine::RectTransform* faceRect =
        Rect("Face", root->transform(), {0.5f, 0.5f}, {diameter - 8, diameter - 8}, {0, 5});
    b.face = faceRect->gameObject()->AddComponent<engine::Image>();
    b.face->sprite = ui_art::Circle();
    b.face->color = style.face;
    b.face->raycastTarget = false;
    b.icon = Icon("Icon", faceRect->transform(), std::move(icon), {diameter * 0.62f, diameter * 0.62f});
    b.button = root->gameObject()->AddComponent<engine::Button>();
    b.button->targetGraphic = b.face;
    b.button->pressScale = 0.92f;
    return b;
}

engine::Image* Bar(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 size, Vector2 position,
                   Color fill, Color track) {
    engine::Image* back = Panel(name, parent, anchor, size, position, track);
    // Panel has already set the sliced type, so only the sprite is swapped for round ends.
    back->sprite = ui_art::Pill();
    engine::RectTransform* inner = Stretch("Fill", back->transform());
    // The inset follows the height on all four sides, so the track keeps an even rim: a 50-high
    // bar gets 7 units.
    const float pad = size.y * 0.14f;
    inner->SetOffsetMin({pad, pad});
    inner->SetOffsetMax({-pad, -pad});
    auto* img = inner->gameObject()->AddComponent<engine::Image>();
    img->sprite = ui_art::BarFill();
    img->type = engine::Image::Type::Filled;
    img->fillMethod = engine::Image::FillMethod::Horizontal;
    img->fillOrigin = engine::Image::Left;
    img->color = fill;
    img->raycastTarget = false;
    // Callers get the fill, not the track, to drive its amount; the track is its parent, the
    // object to move or hide for the whole bar.
    return img;
}

}  // namespace content::ui_widgets
