// The autopilot on the title screen, between attempts: it answers the rating prompts, claims the
// offline gems, buys idle upgrades under its upgrade policy and takes the start-bigger offer under
// its offer policy, pressing the same buttons a player would, topmost first.
#include <fmt/format.h>

#include <limits>

#include "app/Autopilot.h"
#include "game/foundation/ScriptableData.h"
#include "game/level/Boss_Controller.h"
#include "game/level/CheckBeatLevel.h"
#include "game/level/GameManager.h"
#include "game/player/Character_Controller.h"
#include "game/player/Weapon.h"
#include "game/ui/UIManager.h"
#include "game/ui/WeaponUnlockScreen.h"
#include "game/ui/UIIncrementalButton.h"
#include "game/ui/UIOfflineGemsPopup.h"
#include "platform/core/Assets.h"
#include "platform/core/World.h"
#include "platform/loop/Time.h"
#include "platform/ui/RectTransform.h"

namespace app {

namespace {
bool Shown(const char* name) {
    engine::GameObject* g = engine::World::Get().FindByName(name, false);
    return g && g->activeInHierarchy();
}

int ReadInt(const char* name) {
    auto* data = engine::AssetRegistry::Get().TryFind<game::IntScriptableData>(name);
    int v = 0;
    if (data) data->TryGetValue(v);
    return v;
}

std::uint64_t Mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}
}  // namespace

// A fair coin per seed, level and question, drawn apart from the game's random source so the
// title's choices never shift what happens in the run.
bool Autopilot::TitleCoin(std::uint64_t salt) const {
    return (Mix(settings.seed ^ Mix(static_cast<std::uint64_t>(current_.level) * 0x100 + salt)) & 1) == 1;
}

bool Autopilot::TitleStep() {
    const bool accept = settings.offers == "accept" || (settings.offers == "mixed" && TitleCoin(1));

    // The publisher's star prompt, then the game's own rating panel: rate or later, by seed.
    if (Shown("StarPrompt")) {
        const bool rate = TitleCoin(2);
        if (rate && !starTapped_) {
            if (engine::GameObject* star = engine::World::Get().FindByName("Star5", false))
                if (auto* rect = star->GetComponent<engine::RectTransform>()) Tap(rect->screenRect().center());
            starTapped_ = true;
            return true;
        }
        if (PressButton(rate ? "StarRateButton" : "StarLaterButton") == Press::Pressed)
            current_.rating = rate ? "rate" : "later";
        return true;
    }
    if (Shown("RatePopup")) {
        const bool rate = TitleCoin(3);
        if (PressButton(rate ? "RateButton" : "RateLaterButton") == Press::Pressed)
            current_.rating = rate ? "rate" : "later";
        return true;
    }

    // The offline gems: the video claim when the offer policy takes offers.
    if (Shown("OfflineGemsPopup")) {
        const int offer = ReadInt("OfflineGemsToGive");
        const int balance = ReadInt("Total Money");
        Press p = PressButton(accept ? "OfflineVideoButton" : "OfflineClaimButton");
        if (p == Press::NotThere && accept) p = PressButton("OfflineClaimButton");
        if (p == Press::Pressed) {
            // The claim itself says what it paid (the video claim pays on the next frames).
            (void)offer;
            pendingClaimFrom_ = balance;
        }
        return true;
    }

    // Idle upgrades: the cheapest one that is free or affordable now.
    const bool buyMore = settings.upgrades == "always" ||
                         (settings.upgrades == "mixed" && TitleCoin(4) && current_.upgradesBought.empty());
    if (buyMore && engine::Time::time() >= nextTap_) {
        game::UIIncrementalButton* cheapest = nullptr;
        int best = std::numeric_limits<int>::max();
        for (game::UIIncrementalButton* card : engine::World::Get().FindObjectsOfType<game::UIIncrementalButton>()) {
            if (!card->gameObject()->activeInHierarchy() || !card->Incremental() || card->ForceDisabled()) continue;
            if (!card->IsFree() && !card->CanBuy()) continue;
            const int price = card->IsFree() ? 0 : card->Incremental()->Price();
            if (price < best) {
                best = price;
                cheapest = card;
            }
        }
        if (cheapest) {
            const std::string name = cheapest->gameObject()->name;
            const std::string upgrade = cheapest->Incremental()->name;
            Press p = PressButton(name.c_str());
            if (p == Press::Pressed) {
                // The press lands on the next input poll: the card's price is what it costs.
                current_.upgradesBought.push_back(upgrade);
                current_.upgradesSpent += best;
                balanceBefore_ -= best;  // "paid" counts the level's gems only
                nextTap_ = engine::Time::time() + 0.3;
            }
            if (p != Press::NotThere) return true;
        }
    }

    // The start-bigger offer; after taking it, wait for the video to end and the monster to grow.
    game::GameManager* gm = game::GameManager::instance();
    if (current_.startedBigger) {
        const bool grown = gm && gm->charCon && gm->charCon->currentEvolution > 0;
        return !grown && engine::Time::time() - biggerTakenAt_ < 30.0;
    }
    if (accept && Shown("StartBiggerButton")) {
        Press p = PressButton("StartBiggerButton");
        if (p == Press::Pressed) {
            current_.startedBigger = true;
            biggerTakenAt_ = engine::Time::time();
        }
        if (p != Press::NotThere) return true;
    }
    return false;
}

void Autopilot::ObserveMeta() {
    game::GameManager* gm = game::GameManager::instance();
    if (!gm) return;
    // An offline claim has landed once the popup is gone: the balance tells what it paid.
    if (pendingClaimFrom_ >= 0 && !Shown("OfflineGemsPopup")) {
        const int paid = ReadInt("Total Money") - pendingClaimFrom_;
        current_.offlineClaimed += paid;
        balanceBefore_ += paid;
        pendingClaimFrom_ = -1;
    }
    if (watchWeaponScreen_) {
        game::UIManager* ui = game::UIManager::Instance();
        if (ui && ui->weaponUnlockScreen && ui->weaponUnlockScreen->gameObject()->activeInHierarchy())
            current_.weaponScreenOffered = true;
    }
    using S = game::GameManager::GameState;
    // The blast's own view starts with the throw.
    if (gm->gameState == S::BlastingThroughBuildings && blastStartedAt_ < 0 && gm->boss && gm->boss->checkBeatLevel &&
        gm->boss->checkBeatLevel->checkingStarted)
        blastStartedAt_ = engine::Time::time();
    const int state = static_cast<int>(gm->gameState);
    if (state == metaState_) return;
    if (gm->gameState == S::WaitingToStart && gm->levelModule) {
        current_.weaponPickups = 0;
        for (auto* w : gm->levelModule->GetComponentsInChildren<game::Weapon>(true))
            if (w->isWeaponPickup && !w->gameObject()->IsDestroyRequested()) ++current_.weaponPickups;
    }
    if (gm->gameState == S::FightSequence && fightStartedAt_ < 0) fightStartedAt_ = engine::Time::time();
    if ((gm->gameState == S::Win || gm->gameState == S::Lost || gm->gameState == S::BlastingThroughBuildings) &&
        fightStartedAt_ >= 0 && current_.fightDuration == 0)
        current_.fightDuration = engine::Time::time() - fightStartedAt_;
    if (gm->gameState == S::Win && blastStartedAt_ >= 0 && current_.blastDuration == 0)
        current_.blastDuration = engine::Time::time() - blastStartedAt_;
    metaState_ = state;
    if (gm->gameState == S::Win) watchWeaponScreen_ = true;
}

std::string Autopilot::TitleLine(const AttemptRecord& a) const {
    std::string bought;
    for (const std::string& u : a.upgradesBought) bought += (bought.empty() ? "" : ",") + u;
    return fmt::format(
        " | title: upgrades {0} for {7} offline {1} bigger {2} rating {3} | weapon pickups {4} screen {5} | fight "
        "{6:.1f} s blast {8:.1f} s",
        bought.empty() ? "-" : bought, a.offlineClaimed, a.startedBigger ? "yes" : "no",
        a.rating.empty() ? "-" : a.rating, a.weaponPickups, a.weaponScreenOffered ? "yes" : "no", a.fightDuration,
        a.upgradesSpent, a.blastDuration);
}

}  // namespace app
