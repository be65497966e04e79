// The hidden test panel (NativeAdManger.GM) that the settings sheet's GM entry opens: a level
// field with a skip button, a gem grant, a wipe of every setting, and a close button. It lives
// on the channel bridge's canvas, so it outlives scene loads as the bridge does.
#include "content/ui/DialogWidgets.h"
#include "content/ui/UiContent.h"

#include "game/ads/NativeAdManger.h"
#include "game/debug/GMPlanel.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObjects.h"

namespace content {
namespace {
using dialog::Caption;
using engine::Color;
using engine::Vector2;

// Fixes the size and caption size shared by the panel's four buttons, so the calls differ only in
// name, caption, place and colour.
engine::Button* GmButton(engine::Transform* parent, const char* name, const char* caption, Vector2 position,
                         Color color) {
    return dialog::FlatButton(parent, name, caption, position, Vector2(620, 110), 46, color);
}
}  // namespace

void BuildGmPanel(game::NativeAdManger* manager) {
    // A manager that already has a panel keeps it, so calling this again does not stack a second
    // one.
    if (!manager || manager->GM) return;
    auto* panel = engine::CreateUIObject("GM", manager->transform());
    panel->StretchToParent();
    panel->gameObject()->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0.7f);
    // Positions inside the box count from its centre. The field and the buttons are 140 apart and
    // 110 high, leaving gaps of 30; the last button ends at -415, just inside the box's edge at
    // -450.
    auto* box =
        engine::CreateUIObject("Box", panel->transform(), Vector2(0.5f, 0.5f), Vector2(760, 900), Vector2(0, 60));
    box->gameObject()->AddComponent<engine::Image>()->color = Color(0.14f, 0.15f, 0.2f, 1);
    auto* title =
        engine::CreateUIObject("Title", box->transform(), Vector2(0.5f, 1), Vector2(700, 120), Vector2(0, -70));
    Caption(title->transform(), "GM", 64, Color(1, 0.85f, 0.3f, 1));

    auto* fieldRect =
        engine::CreateUIObject("Level", box->transform(), Vector2(0.5f, 0.5f), Vector2(620, 110), Vector2(0, 200));
    auto* fieldImage = fieldRect->gameObject()->AddComponent<engine::Image>();
    fieldImage->color = Color(0.95f, 0.95f, 0.97f, 1);
    auto* field = fieldRect->gameObject()->AddComponent<engine::InputField>();
    // The typed text and the hint fill the same rect, and neither takes taps, so a tap on them
    // reaches the field.
    field->textComponent = Caption(fieldRect->transform(), "", 50, Color(0.1f, 0.1f, 0.12f, 1));
    auto* hint = Caption(fieldRect->transform(), "关卡 (1, 2, 3...)", 44, Color(0.5f, 0.5f, 0.55f, 1));
    hint->gameObject()->name = "Placeholder";
    field->placeholder = hint;
    field->characterLimit = 6;

    // The handler sits on the panel itself and the buttons are its descendants, so the target of
    // their clicks lives as long as they do.
    auto* gm = panel->gameObject()->AddComponent<game::GMPlanel>();
    gm->level = field;
    GmButton(box->transform(), "SkipLevel", "跳关", Vector2(0, 60), Color(0.24f, 0.5f, 0.85f, 1))
        ->onClick.Add(gm, &game::GMPlanel::SkipLevel);
    GmButton(box->transform(), "AddCoin", "+10000 宝石", Vector2(0, -80), Color(0.24f, 0.62f, 0.3f, 1))
        ->onClick.Add(gm, &game::GMPlanel::AddCoin);
    GmButton(box->transform(), "CleanUp", "清除存档", Vector2(0, -220), Color(0.78f, 0.26f, 0.22f, 1))
        ->onClick.Add(gm, &game::GMPlanel::CleanUp);
    engine::GameObject* panelObject = panel->gameObject();
    // Closing only hides the panel, so manager->GM stays usable for the next opening. The callback
    // keeps a checked reference and does nothing if the panel is gone.
    GmButton(box->transform(), "Close", "关闭", Vector2(0, -360), Color(0.35f, 0.36f, 0.42f, 1))
        ->onClick.AddListener([panelObject = engine::Ref<engine::GameObject>(panelObject)] {
            if (panelObject) panelObject->SetActive(false);
        });
    // Hidden once complete, then stored; the stored object is what the check at the top looks for.
    panelObject->SetActive(false);
    manager->GM = panelObject;
}

}  // namespace content
