#pragma once
// Shared by the HUD's layout files: the context they build into and the pieces each adds.
#include <string>

#include "content/ui/UiContent.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace game {
class HudSettings;
class UIRatePopup;
}  // namespace game

namespace content::hud {

struct Context {
    engine::Transform* root = nullptr;  // the canvas
    game::UIManager* ui = nullptr;
    game::HudSettings* settings = nullptr;  // null: defaults
    HudRig* rig = nullptr;

    template <class T>
    T* Data(const char* name) const {
        auto* d = engine::AssetRegistry::Get().TryFind<T>(name);
        if (!d) engine::Debug::LogWarningFormat("HUD: the data-bank asset \"{0}\" is missing", name);
        return d;
    }
};

void BuildHitVignette(Context& c);
void BuildTitle(Context& c);
void BuildRunHud(Context& c);
void BuildFightOverlay(Context& c);
void BuildWeaponUnlockScreen(Context& c);
void BuildAssetProgressionScreen(Context& c);
void BuildWinScreen(Context& c);
void BuildLoseScreen(Context& c);
void BuildTryScreen(Context& c);
void BuildTopBar(Context& c);
// The shop: the gallery screen, and its button on the title (after the gallery).
void BuildGallery(Context& c);
void BuildShopButton(Context& c);

// Makes an end-of-level screen ignore taps for its first moments (HudSettings). Call last, so
// the shield lies over everything the screen shows.
void AddTapLockout(Context& c, engine::Transform* screen);
// The title's meta layer (HudTitle*.cpp, HudSettingsSheet.cpp).
void BuildTitleMeta(Context& c, engine::Transform* title);
void BuildIdleUpgradePanel(Context& c, engine::Transform* parent);
void BuildOfflinePopup(Context& c, engine::Transform* parent);
void BuildStartBiggerOffer(Context& c);
engine::Ref<game::UIRatePopup> BuildRatePanel(Context& c, engine::Transform* parent);
void BuildStarPrompt(Context& c, engine::Transform* parent, const engine::Ref<game::UIRatePopup>& gamePanel);
void BuildSettingsSheet(Context& c, engine::Transform* title);

// A data-bound integer label: its text is the format ("第 {0} 关", "+{0}"), bound before it wakes.
void BindInt(engine::Text* label, const char* dataName, int offset = 0, bool animate = false);

}  // namespace content::hud
