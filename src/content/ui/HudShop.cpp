// The title screen's shop button, on the left edge (the right side keeps the settings buttons).
#include "content/ui/HudBuild.h"
#include "content/ui/UiArt.h"
#include "content/ui/UiWidgets.h"
#include "game/ui/PulseScale.h"
#include "game/ui/UIGallery.h"
#include "game/ui/UIManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content::hud {

using namespace ui_widgets;

// Hangs a slot on the left edge of the title object and fills it with a round crown button, kept
// moving by a small pulse, and a caption below it. A click calls Open on the gallery held by the
// rig. The gallery and the title must exist before this runs, because without either one it
// returns and builds nothing.
void BuildShopButton(Context& c) {
    game::UIGallery* gallery = c.rig->gallery.get();
    engine::GameObject* title = c.ui->tutorial.get();
    if (!gallery || !title) return;
    engine::RectTransform* slot = Rect("ShopSlot", title->transform(), {0.f, 0.5f}, {200, 240}, {130, 120});
    ChunkyButton shop = RoundButton(ui_names::kShopButton, slot->transform(), {0.5f, 1.f}, 170, {0, -85},
                                    ui_art::Crown(), ButtonStyle::Yellow());
    shop.button->onClick.Add(gallery, &game::UIGallery::Open);
    shop.button->gameObject()->AddComponent<game::PulseScale>()->amplitude = 0.03f;
    Label("Caption", slot->transform(), {0.5f, 0.f}, {200, 64}, {0, 32}, "商店", 48);
}

}  // namespace content::hud
