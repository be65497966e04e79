/*
 * Builds two small widgets from engine UI objects: a text stretched over its parent, and a button
 * that is a coloured image with such a text laid on top.
 */
#include "content/ui/DialogWidgets.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObjects.h"

namespace content::dialog {

engine::Text* Caption(engine::Transform* parent, const std::string& caption, int size, engine::Color color) {
    auto* text = engine::CreateUIObject<engine::Text>("Text", parent);
    engine::RectTransformOf(text)->StretchToParent();
    text->text = caption;
    text->fontSize = size;
    text->color = color;
    text->alignment = engine::TextAnchor::MiddleCenter;
    // FlatButton lays this text over its image, so a caption that took taps would come between the
    // finger and the button.
    text->raycastTarget = false;
    return text;
}

engine::Button* FlatButton(engine::Transform* parent, const char* name, const std::string& caption,
                           engine::Vector2 position, engine::Vector2 size, int captionSize, engine::Color color) {
    auto* rect = engine::CreateUIObject(name, parent, engine::Vector2(0.5f, 0.5f), size, position);
    rect->gameObject()->AddComponent<engine::Image>()->color = color;
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->pressScale = 0.95f;
    Caption(rect->transform(), caption, captionSize, engine::Color::White());
    return button;
}

}  // namespace content::dialog
