#pragma once
// A one-line (or multi-line) text input. A click selects it for editing (caret shown,
// blinking); while it is being edited it takes the text typed this frame
// (`Input::inputString()`), Backspace removes the last character, Return (a newline when
// multi-line) or Escape ends the edit, and so does a press elsewhere. `onValueChanged` follows
// every change, `onEndEdit` gets the text when editing ends. The text shows in
// `textComponent`; `placeholder` shows while the text is empty.
// The host may show a soft keyboard (or start desktop text input) while focusedField() is set.
#include <string>

#include "platform/core/Callback.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Graphic;
class Image;
class Text;

class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
public:
    const char* TypeName() const override { return "InputField"; }
    ENGINE_REFERENCES(Selectable, textComponent, placeholder, onValueChanged, onEndEdit, caret_)

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    // Most code points kept, 0 = no limit.
    int characterLimit = 0;
    bool multiLine = false;
    Color caretColor{0.2f, 0.2f, 0.2f, 1.f};
    float caretWidth = 3.f;
    float caretBlinkRate = 0.85f;  // blinks per second
    CallbackList<std::string> onValueChanged;
    CallbackList<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& value) { Set(value, true); }
    void SetTextWithoutNotify(const std::string& value) { Set(value, false); }
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    static InputField* focusedField();
    // The caret image while editing (null before the first edit).
    Image* caret() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

private:
    void Set(const std::string& value, bool notify);
    void UpdateDisplay();
    void UpdateCaret();
    std::string text_;
    bool focused_ = false;
    double blinkStart_ = 0;
    Ref<Image> caret_;
};

}  // namespace engine
