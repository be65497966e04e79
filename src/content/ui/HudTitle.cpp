// The title's meta layer, beside the logo and the tap to start: the idle-upgrade panel, the
// offline gems popup, the rating prompts and the start-bigger offer wake once the level is ready
// (the upgrades, the level number and the offline offer are known by then); the settings gear
// and its sheet are there from the start.
#include "content/ui/HudBuild.h"
#include "content/ui/UiWidgets.h"
#include "game/foundation/DataListeners.h"
#include "game/foundation/ScriptableEvent.h"
#include "game/player/Character_Controller.h"
#include "game/ui/UIManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace content {

namespace hud {

void BuildTitleMeta(Context& c, engine::Transform* title) {
    using namespace ui_widgets;
    engine::RectTransform* extras = Stretch(ui_names::kTitleOffers, title);
    extras->gameObject()->SetActive(false);
    BuildIdleUpgradePanel(c, extras->transform());
    engine::Ref<game::UIRatePopup> rate = BuildRatePanel(c, extras->transform());
    BuildOfflinePopup(c, extras->transform());
    BuildStarPrompt(c, extras->transform(), rate);
    BuildStartBiggerOffer(c);
    BuildSettingsSheet(c, title);

    auto* trigger = engine::GameObject::Create("TitleOffersTrigger", title);
    trigger->SetActive(false);
    auto* listener = trigger->AddComponent<game::ScriptableEventListener>();
    listener->m_event = c.Data<game::ScriptableEvent<>>("LevelReady");
    engine::Ref<engine::GameObject> offers = extras->gameObject();
    engine::Ref<engine::Button> bigger = c.ui->rvStartBiggerButton;
    listener->OnInvoked.AddListener([offers, bigger] {
        // Over whatever else the title holds (the shop's button comes after this layer).
        if (offers) offers->transform()->SetAsLastSibling();
        if (offers) offers->SetActive(true);
        if (bigger) bigger->gameObject()->SetActive(true);  // it hides itself when not offered
    });
    trigger->SetActive(true);
}

}  // namespace hud

void BindStartBigger(game::Character_Controller* charCon) {
    auto* event = engine::AssetRegistry::Get().TryFind<game::ScriptableEvent<>>("OnRVStartBiggerRewarded");
    if (!charCon || !event) return;
    auto* host = engine::GameObject::Create("StartBiggerListener", charCon->transform());
    host->SetActive(false);
    auto* listener = host->AddComponent<game::ScriptableEventListener>();
    listener->m_event = event;
    listener->OnInvoked.Add(charCon, &game::Character_Controller::StartBigger);
    host->SetActive(true);
}

}  // namespace content
