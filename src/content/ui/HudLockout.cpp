// The tap shield every end-of-level screen carries: laid over everything the screen shows, it
// takes the taps of the screen's first moments (the fight's last taps among them).
#include "content/ui/HudBuild.h"
#include "content/ui/UiWidgets.h"
#include "game/ui/HudSettings.h"
#include "game/ui/TapLockout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace content::hud {

void AddTapLockout(Context& c, engine::Transform* screen) {
    // The last child: drawn, and hit, above the screen's buttons.
    engine::RectTransform* rect = ui_widgets::Stretch("TapShield", screen);
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->color = {0, 0, 0, 0};
    image->raycastTarget = true;
    rect->gameObject()->SetActive(false);
    auto* lockout = screen->gameObject()->AddComponent<game::TapLockout>();
    lockout->shield = rect->gameObject();
    if (c.settings) lockout->lockSeconds = c.settings->endScreenTapLockout;
}

}  // namespace content::hud
