/*
 * Connects named shop events to the level manager, the currency manager and the title object by
 * adding listener components at run time. WireShopHooks treats these three receivers separately,
 * so an absent one leaves the others wired. Each listener gets its event from the asset registry
 * by name before its callback is added. The currency and UI managers are fetched through Instance,
 * so they have to exist before the call. Nothing checks for listeners added earlier, so one call
 * per set of managers is expected.
 */
#include "content/ShopHooks.h"

#include "game/foundation/DataListeners.h"
#include "game/level/GameManager.h"
#include "game/meta/CurrencyManager.h"
#include "game/meta/UnlockableEvent.h"
#include "game/ui/UIManager.h"
#include "platform/core/Assets.h"

namespace content {

namespace {
template <class T>
T* ShopData(const char* name) {
    // Gives null when no asset of that name and type is found; the helpers store the result as it
    // comes.
    return engine::AssetRegistry::Get().TryFind<T>(name);
}

// A listener of a plain event on `host`, calling `method` of `target`.
template <class C>
void OnEvent(engine::GameObject* host, const char* event, C* target, void (C::*method)()) {
    auto* listener = host->AddComponent<game::ScriptableEventListener>();
    listener->m_event = ShopData<game::ScriptableEvent<>>(event);
    listener->OnInvoked.Add(target, method);
}

// Differs from OnEvent in that the event carries an item, which the handler receives as its
// argument.
template <class C>
void OnItemEvent(engine::GameObject* host, const char* event, C* target, void (C::*method)(game::MyUnlockableAsset*)) {
    auto* listener = host->AddComponent<game::UnlockableEventListener>();
    listener->m_event = ShopData<game::UnlockableEvent>(event);
    listener->OnInvoked.Add(target, method);
}
}  // namespace

void WireShopHooks(game::GameManager* gm) {
    if (gm) {
        engine::GameObject* host = gm->gameObject();
        OnEvent(host, "OnShopOpened", gm, &game::GameManager::OnShopOpened);
        OnEvent(host, "OnShopClosed", gm, &game::GameManager::OnShopClosed);
        OnEvent(host, "OnShopCurrentTabChanged", gm, &game::GameManager::OnShopCurrentCategoryChanged);
        OnItemEvent(host, "OnShopSelectionChanged", gm, &game::GameManager::OnAssetSelectionChanged);
    }
    if (game::CurrencyManager* currency = game::CurrencyManager::Instance()) {
        engine::GameObject* host = currency->gameObject();
        OnEvent(host, "OnShopOpened", currency, &game::CurrencyManager::OnGalleryOpened);
        OnEvent(host, "OnShopClosed", currency, &game::CurrencyManager::OnGalleryClosed);
        OnItemEvent(host, "OnItemBought", currency, &game::CurrencyManager::OnGalleryItemBought);
    }
    // The title's logo and buttons make way for the gallery while it is open.
    if (game::UIManager* ui = game::UIManager::Instance(); ui && ui->tutorial) {
        // Held as a Ref and tested inside both lambdas, because the listeners sit on the UI
        // manager's object and can outlive the title.
        engine::Ref<engine::GameObject> title = ui->tutorial;
        auto* listeners = ui->gameObject();
        auto* opened = listeners->AddComponent<game::ScriptableEventListener>();
        opened->m_event = ShopData<game::ScriptableEvent<>>("OnShopOpened");
        opened->OnInvoked.Add(engine::Callback<>::Lambda(opened, 0, [title] {
            if (title) title->SetActive(false);
        }));
        auto* closed = listeners->AddComponent<game::ScriptableEventListener>();
        closed->m_event = ShopData<game::ScriptableEvent<>>("OnShopClosed");
        closed->OnInvoked.Add(engine::Callback<>::Lambda(closed, 0, [title] {
            if (title) title->SetActive(true);
        }));
    }
}

}  // namespace content
