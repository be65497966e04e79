#pragma once
// Shared by the HUD and screen tests: a fresh world, settings store and desktop channel per
// test, a portrait screen with a canvas, the ad and currency managers, a small catalogue made in
// code, data-bank values with names unique to the test, and a finger that taps buttons.
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/ScriptableData.h"
#include "game/foundation/ScriptableEvent.h"
#include "game/meta/MetaAssets.h"
#include "game/meta/PlayerMetaSave.h"
#include "platform/sdk/DesktopChannelBridge.h"
#include "platform/ui/Canvas.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {
class CurrencyManager;
class NativeAdManger;
}  // namespace game

namespace ui_testing {

std::string Unique(const std::string& base);

template <class D>
std::unique_ptr<D> MakeData(const std::string& name, typename D::ValueType value = {}) {
    auto d = std::make_unique<D>();
    d->name = Unique(name);
    d->m_editorValue = value;
    d->Enable();
    return d;
}
template <class E>
std::unique_ptr<E> MakeEvent(const std::string& name) {
    auto e = std::make_unique<E>();
    e->name = Unique(name);
    return e;
}

// Land: Starter (always unlocked), Rex, Kong, Titan; weapons: Club (always unlocked), Hammer, Axe.
struct Catalogue {
    Catalogue();
    game::CharacterType* Character(const std::string& name);
    game::UnlockableWeapon* Weapon(const std::string& name);
    void Initialize();

    std::string prefix;
    game::ItemRarity common;
    std::vector<std::unique_ptr<game::MyUnlockableAsset>> items;
    game::UnlockableEvent onItemUnlocked;
    game::MetaAssets meta;
    std::vector<std::unique_ptr<game::IntScriptableData>> saveValues;
    game::PlayerMetaSave save;
};

class UiFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Presses and releases a finger on the button's centre (the button is clicked when it is
    // the topmost interactable target there).
    void Tap(engine::Button* button);
    // Lets rewarded videos and plaques answer on the next frame, as if watched to the end.
    void VideosWatchedAtOnce() { bridge->SetVideoEnding(engine::VideoEnding::Instant); }
    int Balance() const { return money->Value(); }
    // Runs frames until the channel shows no full-screen ad (each pauses the game while it
    // shows, so the screens underneath wait for it).
    void SitOutFullScreenAds() {
        for (int i = 0; i < 60 * 60 && (bridge->fullScreenAd() || bridge->waitingFullScreenAds()); ++i) Step();
    }
    // The full-screen ad the channel shows now ("" when none).
    std::string ShowingAd() const { return bridge->fullScreenAd() ? bridge->fullScreenAd()->name : std::string(); }
    // Logged lines containing `text` since the test began.
    int LogLinesWith(const std::string& text) const;

    testing_support::TempDir dir;
    std::shared_ptr<engine::DesktopChannelBridge> bridge;
    engine::Canvas* canvas = nullptr;
    game::NativeAdManger* ads = nullptr;
    game::CurrencyManager* currency = nullptr;
    std::unique_ptr<game::IntScriptableData> money;
    std::unique_ptr<game::FloatScriptableData> sendDuration;
    std::unique_ptr<game::IntScriptableData> currentLevel;
};

}  // namespace ui_testing
