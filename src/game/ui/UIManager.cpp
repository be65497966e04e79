// The HUD's run and end-of-level side: the title overlay, the evolution bar, the gem count, the
// doors to the end-of-level screens and the compact number text.
#include "game/ui/UIManager.h"

#include <cmath>

#include <fmt/format.h>

#include "game/ads/NativeAdManger.h"
#include "game/foundation/GlobalDate.h"
#include "game/level/GameManager.h"
#include "game/player/Character_Controller.h"
#include "game/ui/AssetProgressionScreen.h"
#include "game/ui/SuperMonsterScreen.h"
#include "game/ui/WeaponUnlockScreen.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"

namespace game {

namespace {
// The level and the monster reach the live HUD through GameHud (they lie below this folder).
const bool kHudLookupInstalled = (GameHud::InstallLookup([]() -> GameHud* { return UIManager::Instance(); }), true);
}  // namespace

// The index is the number of times KMBText divided by 1000: 2 500 000 takes two divisions, so
// index 2 gives M. The bound k < 6 there must match this table's length.
const char* const UIManager::suffixes[6] = {"", "K", "M", "B", "T", "Q"};

namespace {
// An unset reference is skipped, so a scene may leave out HUD parts and callers need no checks of
// their own.
void SetActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
// Switches the label's whole object, so anything else on that object goes with it, not just the
// text.
void SetActive(const engine::Ref<engine::Text>& t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}
}  // namespace

// ---- start and the run ----

void UIManager::Start() {
    // The HUD follows the start of a run through this subscription; OnSingletonDestroy takes it
    // back with the same object and method pair.
    if (GameManager* gm = GameManager::instance()) gm->onStartGame.Add(this, &UIManager::StartGame);
    // Looked up by name, so an object called "UI" has to exist by now; otherwise ToggleUI does
    // nothing.
    _ui = engine::GameObject::Find("UI");
    // Brings the button icons, the sound manager and the haptics in line with the stored switches
    // before the player can press anything.
    SetSoundOnUI();
    SetHapticsOnUI();
    SetActive(btn_userFeedbook, GlobalDate::channel == "vivo");
    SetActive(txt_qq, GlobalDate::channel == "oppo");
    GlobalDate::gameState = GlobalDate::GameState::MENU;
    if (NativeAdManger* ads = NativeAdManger::Instance()) ads->OpenPushView();
}

// The game manager is fetched again rather than remembered, since it may be gone first at
// shutdown. If it outlives the HUD, a callback left in its list would point at a destroyed object.
void UIManager::OnSingletonDestroy() {
    if (GameManager* gm = GameManager::instance()) gm->onStartGame.Remove(this, &UIManager::StartGame);
}

// Runs from the game manager's onStartGame: moves the state from MENU to PLAY and swaps the title
// overlay for the evolution bar.
void UIManager::StartGame() {
    GlobalDate::gameState = GlobalDate::GameState::PLAY;
    if (NativeAdManger* ads = NativeAdManger::Instance()) ads->ClosePushView();
    SetActive(tutorial, false);
    SetActive(upgradeProgressBarContainer, true);
    GameManager* gm = GameManager::instance();
    Character_Controller* player = gm ? gm->charCon.get() : nullptr;
    // Evolutions count from 0 and 2 is the last, so a player who starts there gets no bar. Without
    // a player the bar is shown. The limit has to agree with the one in SwapEvolution.
    SetActive(upgradeProgressBarBase, !player || player->currentEvolution < 2);
}

// The end-fight score is three times the multiplier: a multiplier of 4 shows 12 there, while
// scoreMultiplier stores the plain 4.
void UIManager::CalculateCoinsCollected(int multiplier) {
    if (endFightScore) endFightScore->SetValue(multiplier * 3);
    if (scoreMultiplier) scoreMultiplier->SetValue(multiplier);
}

// Adds one by writing the shared value back through SetValue; without a collectedCurrency asset
// the coin is not counted here.
void UIManager::CollectCoin() {
    if (collectedCurrency) collectedCurrency->SetValue(collectedCurrency->Value() + 1);
}

void UIManager::UpdateEvolutionProgressBar(float has, float needed, int) {
    if (!upgradeProgressFill) return;
    // A threshold of zero means the next form is already reached: a full bar, never NaN.
    float fill = needed > 0 ? has / needed : 1.f;
    // Eases to the new share in 0.2 s: 3 of 12 moves the bar to 0.25.
    engine::DOFillAmount(upgradeProgressFill.get(), fill, 0.2f);
}

// Restarts the bar for a new form. The phase counts from 0, and less tells that the player dropped
// to a lower form.
void UIManager::SwapEvolution(int evolutionPhaseNo, bool less) {
    engine::Image* fill = upgradeProgressFill.get();
    // Running tweens on the bar are finished first; a fill tween still under way from
    // UpdateEvolutionProgressBar would otherwise overwrite the amount set below.
    if (fill) engine::DOComplete(fill);
    if (upgradeProgressBarBase)
        engine::DOPunchScale(upgradeProgressBarBase->transform(), engine::Vector3(0.1f), 0.5f, 5, 1.f);
    // A drop enters the lower form from its top, so the bar starts full; a rise starts it empty.
    if (fill) fill->fillAmount = less ? 1.f : 0.f;
    // The labels count from 1: phase 0 shows 1 and 2, phase 1 shows 2 and 3.
    if (currentEvolutionPhaseNo) currentEvolutionPhaseNo->text = std::to_string(evolutionPhaseNo + 1);
    if (nextEvolutionPhaseNo) nextEvolutionPhaseNo->text = std::to_string(evolutionPhaseNo + 2);
    // A phase without an entry in the colour list keeps the current colour.
    if (fill && evolutionPhaseNo >= 0 && evolutionPhaseNo < static_cast<int>(evolutionProgressBarColors.size()))
        engine::DOColor(fill, evolutionProgressBarColors[static_cast<size_t>(evolutionPhaseNo)], 0.3f);
    // Phase 2 has no next form, so the bar gives way to the max-level sign; dropping back below it
    // reverses the swap.
    bool last = evolutionPhaseNo == 2;
    SetActive(upgradeProgressBarBase, !last);
    SetActive(maxLevelGO, last);
}

// ---- end-of-level screens ----

void UIManager::OpenWinScreen() {
    // Also the end of the weapon unlock path, which calls this method when its progression is
    // over.
    SetActive(winScreen, true);
    SetActive(levelNumText, false);
}

void UIManager::OpenWeaponUnlockScreen() {
    SetActive(levelNumText, false);
    // Without an unlock screen nothing would ever report the progression as over, so the win
    // screen opens directly.
    if (!weaponUnlockScreen) {
        OpenWinScreen();
        return;
    }
    // Subscribed before the screen is activated, so that a progression ending during activation is
    // still heard.
    weaponUnlockScreen->onProgressionOver.Add(this, &UIManager::OpenWinScreen);
    weaponUnlockScreen->gameObject()->SetActive(true);
}

void UIManager::OpenAssetProgressionScreen(CharacterType* character, const engine::Callback<>& onProgressionOver) {
    SetActive(levelNumText, false);
    if (!assetProgressionScreen) {
        // The caller's next step hangs on this callback, so it runs at once when there is no
        // screen to wait for.
        if (onProgressionOver) onProgressionOver();
        return;
    }
    assetProgressionScreen->onProgressionOver.Add(onProgressionOver);
    assetProgressionScreen->Show(character);
}

void UIManager::OpenLoseScreen() {
    SetActive(loseScreen, true);
    SetActive(levelNumText, false);
    SetActive(upgradeProgressBarContainer, false);
}

void UIManager::OpenTryScreen(CharacterType* character) {
    if (tryScreen) tryScreen->OnOpen(character);
}

void UIManager::ToggleWinScreen() {
    // activeSelf is the object's own flag, so the toggle works the same under a hidden parent.
    if (winScreen) winScreen->SetActive(!winScreen->activeSelf());
}

void UIManager::ToggleLoseScreen() {
    if (loseScreen) loseScreen->SetActive(!loseScreen->activeSelf());
}

void UIManager::ToggleUI() {
    if (_ui) _ui->SetActive(!_ui->activeSelf());
}

// ---- compact numbers ----

std::string UIManager::KMBText(float num) {
    // Small and negative values leave here undivided, so -5000 stays "-5000".
    if (num < 1000.f) return fmt::format("{}", num);
    int k = 0;
    // Each pass moves one suffix up: 1500 becomes 1.5 with k = 1, which prints as 1.5K.
    while (num >= 1000.f) {
        num /= 1000.f;
        ++k;
    }
    if (k < 6) {
        // Truncated to one decimal, never rounded up: 999 999 shows 999.9K, not 1000.0K.
        double truncated = std::floor(static_cast<double>(num) * 10.0) / 10.0;
        return fmt::format("{:.1f}{}", truncated, suffixes[k]);
    }
    // 10^18 and beyond: the divided value in scientific form, mantissa with two decimals and a
    // signed exponent of at least three digits ("1.50E+003").
    int exponent = num != 0.f ? static_cast<int>(std::floor(std::log10(std::fabs(num)))) : 0;
    double mantissa = num / std::pow(10.0, exponent);
    // From 9.995 on, two decimals would print as 10.00, so the mantissa moves down one place:
    // 9.996 with exponent 0 becomes "1.00E+001".
    if (std::fabs(mantissa) >= 9.995) {
        mantissa /= 10.0;
        ++exponent;
    }
    return fmt::format("{:.2f}E{}{:03d}", mantissa, exponent < 0 ? '-' : '+', std::abs(exponent));
}

// Accepts null, so callers can pass the pointer of an unset reference straight in.
void UIManager::KMBMaker(engine::Text* label, float num) {
    if (label) label->text = KMBText(num);
}

int UIManager::RoundToNearestTenth(float num) { return static_cast<int>(std::nearbyint(num)); }

}  // namespace game
