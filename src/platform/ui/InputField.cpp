/*
 * Keeps the edited text, the shown text, the caret and the event system's selection in step. A
 * click only selects the object; OnSelect then starts the edit, and each way of ending it runs
 * through DeactivateInputField. While focused, Update gathers the frame's input and passes it to
 * Set, which applies the limit, refreshes the display and notifies. One static reference, shared
 * by all fields, holds the focused one.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/loop/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace engine {
namespace {
Ref<InputField>& Focused() {
    static Ref<InputField> f;
    return f;
}
}  // namespace

InputField* InputField::focusedField() { return Focused().get(); }
Image* InputField::caret() const { return caret_.get(); }

void InputField::Set(const std::string& value, bool notify) {
    std::string v = value;
    if (characterLimit > 0) {
        // The limit counts code points, not bytes, so a multi-byte character is never cut in half.
        std::u32string cps = utf8::Decode(v);
        if (cps.size() > static_cast<size_t>(characterLimit))
            v = utf8::Encode(std::u32string_view(cps).substr(0, characterLimit));
    }
    // Compared after the cut, so typing into a full field changes nothing and notifies nobody.
    if (v == text_) return;
    text_ = std::move(v);
    UpdateDisplay();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateDisplay();
}

void InputField::OnDisable() {
    if (focused_) EventSystem::SetSelectedGameObject(nullptr);
    // Does nothing if clearing the selection has already ended the edit through OnDeselect.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) EventSystem::SetSelectedGameObject(gameObject());
}

void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    Focused() = this;
    blinkStart_ = Time::unscaledTime();
    UpdateCaret();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the selection is touched, so a nested call from OnDeselect returns at once
    // and `onEndEdit` fires once per edit.
    focused_ = false;
    if (Focused().get() == this) Focused() = nullptr;
    // Checked first so that a selection which has already moved to another object is left alone.
    if (EventSystem::currentSelectedGameObject() == gameObject()) EventSystem::SetSelectedGameObject(nullptr);
    UpdateCaret();
    onEndEdit.Invoke(text_);
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    // Edits go to a copy, so all of a frame's typing and a Backspace reach listeners as one
    // change.
    std::string edited = text_;
    for (char32_t cp : utf8::Decode(Input::inputString()))
        if (cp >= 0x20 && cp != 0x7F) utf8::Append(edited, cp);
    if (Input::GetKeyDown(KeyCode::Backspace)) utf8::PopBack(edited);
    bool end = Input::GetKeyDown(KeyCode::Escape);
    if (Input::GetKeyDown(KeyCode::Return)) {
        if (multiLine)
            edited.push_back('\n');
        else
            end = true;
    }
    // Stored before the edit ends, so `onEndEdit` receives this frame's typing too. Escape keeps
    // the text as well.
    SetText(edited);
    if (end) {
        DeactivateInputField();
        return;
    }
    UpdateCaret();
}

void InputField::UpdateDisplay() {
    if (Text* t = textComponent.get()) t->text = text_;
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::UpdateCaret() {
    Text* t = textComponent.get();
    if (!t) return;
    Image* c = caret_.get();
    if (!c && focused_) {
        GameObject* g = GameObject::Create("Caret", t->transform());
        g->AddComponent<RectTransform>();
        c = g->AddComponent<Image>();
        // Keeps the caret from taking clicks meant for the field.
        c->raycastTarget = false;
        caret_ = c;
    }
    if (!c) return;
    double period = caretBlinkRate > 0 ? 1.0 / caretBlinkRate : 0.0;
    // Visible for the first half of each period: 0.85 blinks per second gives about 1.18 s, of
    // which 0.59 s is on. A rate of 0 or less shows it steadily.
    bool on = focused_ && (period <= 0 || std::fmod(Time::unscaledTime() - blinkStart_, period) < period * 0.5);
    c->SetEnabled(on);
    if (!focused_) return;
    // The caret stands after the last character (at the aligned start when empty).
    TextSettings s = t->settings();
    RectTransform* textRect = t->rectTransform();
    Rect r = textRect ? textRect->rect() : Rect();
    // Empty text is laid out as one space, so that there is a glyph to give the start position and
    // baseline.
    TextLayoutResult l = LayoutText(text_.empty() ? std::string(" ") : text_, s, r);
    std::shared_ptr<Font> f = t->activeFont();
    float size = static_cast<float>(l.fontSize > 0 ? l.fontSize : t->fontSize);
    Vector2 point = r.center();
    if (!l.glyphs.empty()) {
        const LaidGlyph& g = l.glyphs.back();
        float x = text_.empty() ? g.x : g.x + f->Advance(g.codePoint, size);
        point = {x, g.baseline + (f->Ascent(size) + f->Descent(size)) * 0.5f};
    }
    c->color = caretColor;
    RectTransform* rt = c->rectTransform();
    rt->anchorMin = rt->anchorMax = rt->pivot = Vector2(0.5f);
    rt->sizeDelta = {caretWidth, f->valid() ? f->Ascent(size) - f->Descent(size) : size};
    // `point` is measured from the text's pivot, but the centred anchors measure from the
    // rectangle's centre, so the centre is taken off.
    rt->SetAnchoredPosition(point - r.center());
}

}  // namespace engine
