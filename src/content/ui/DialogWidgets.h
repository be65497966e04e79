#pragma once
// The plain widgets of the ad layer's dialogs (the exit panel, the tip, the GM panel): a caption
// that fills its parent and a flat coloured button with a caption.
#include <string>

#include "platform/core/Math.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace content::dialog {

// A centred caption stretched over `parent`; it takes no taps.
engine::Text* Caption(engine::Transform* parent, const std::string& caption, int size, engine::Color color);
// A flat button of `size` at `position` from the parent's centre, its caption in white.
engine::Button* FlatButton(engine::Transform* parent, const char* name, const std::string& caption,
                           engine::Vector2 position, engine::Vector2 size, int captionSize, engine::Color color);

}  // namespace content::dialog
