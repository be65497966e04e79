// The autopilot in the shop, on the title screen before an attempt: it opens the gallery with
// its button, goes through every tab and page, buys what it can afford on buy pages, spins the
// roulette where a page's price is covered, watches videos toward video items when its offer
// policy says so, then picks the newest monster of the coming level's environment and closes
// the gallery. Everything goes through the buttons, as a finger would.
#include <fmt/format.h>

#include <algorithm>

#include "app/Autopilot.h"
#include "game/ads/RewardedVideoService.h"
#include "game/level/GameManager.h"
#include "game/world/Level.h"
#include "game/meta/MetaAssets.h"
#include "game/meta/PlayerMetaSave.h"
#include "game/ui/UIGallery.h"
#include "game/ui/UIGalleryButton.h"
#include "game/ui/UIGalleryCategoryTab.h"
#include "game/ui/UIGalleryPage.h"
#include "game/ui/UIGalleryRandomUnlockButton.h"
#include "platform/core/Assets.h"
#include "platform/core/Random.h"
#include "platform/loop/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalPager.h"

namespace app {

using game::MyUnlockableAsset;
using game::UIGallery;

namespace {
int Balance() {
    // Reads as zero while no asset is registered under this name, so price checks then pass only
    // for things that cost nothing.
    auto* money = engine::AssetRegistry::Get().TryFind<game::IntScriptableData>("Total Money");
    return money ? money->Value() : 0;
}

bool IsRandomCategory(game::MetaAssets* catalogue, game::UnlockableType type) {
    for (const auto& [category, data] : catalogue->UnlockableTypes())
        if (category == type) return data.isUnlockedRandomly;
    // A category the catalogue has no entry for counts as random, so SomethingAffordable judges
    // its items by the roulette's cost and not by their own price.
    return true;
}

// Something in the catalogue the balance pays for: a priced item of a buy category, or the
// roulette of a category and rarity (other than the epic one) that still has locked items.
bool SomethingAffordable() {
    game::MetaAssets* catalogue = game::MetaAssets::Instance();
    UIGallery* gallery = UIGallery::Instance();
    if (!catalogue || !gallery) return false;
    const int balance = Balance();
    for (const auto& [type, items] : catalogue->Unlockables()) {
        const bool random = IsRandomCategory(catalogue, type);
        for (MyUnlockableAsset* item : items) {
            // Owned items are skipped before any price is looked at, so a category with nothing
            // left to win never counts as affordable, however low its roulette cost is.
            if (!item || item->IsUnlocked()) continue;
            if (!random && item->CanUnlockByPrice() && item->Price() <= balance) return true;
            // A null cost means there is no roulette for this category and rarity. A balance equal
            // to the cost is enough, here and for priced items above.
            if (random && item->rarity != gallery->epicRarity)
                if (game::IntDataAccessor* cost = catalogue->GetRandomUnlockCost(type, item->rarity);
                    cost && cost->Value() <= balance)
                    return true;
        }
    }
    return false;
}

// Collects owned items in catalogue order and returns an empty list without a catalogue.
// VisitShop's pick and NewlyUnlocked both depend on that order. The pointers are borrowed from the
// catalogue.
std::vector<MyUnlockableAsset*> UnlockedItems() {
    std::vector<MyUnlockableAsset*> out;
    if (game::MetaAssets* catalogue = game::MetaAssets::Instance())
        for (const auto& [type, items] : catalogue->Unlockables())
            for (MyUnlockableAsset* item : items)
                if (item && item->IsUnlocked()) out.push_back(item);
    return out;
}

// Finds a win by comparing ownership with a list taken earlier: the first item owned now but not
// in that list, or null when nothing was added.
MyUnlockableAsset* NewlyUnlocked(const std::vector<MyUnlockableAsset*>& before) {
    for (MyUnlockableAsset* item : UnlockedItems())
        if (std::find(before.begin(), before.end(), item) == before.end()) return item;
    return nullptr;
}

std::string ItemButtonName(const MyUnlockableAsset* item) {
    // The prefix comes from UIGalleryPage instead of being repeated here, so a change to it
    // reaches this lookup too.
    return game::UIGalleryPage::kItemObjectPrefix + item->name;
}
}  // namespace

// Any policy text other than "never" or "always" behaves as mixed. Without a gallery the answer is
// no, even under "always".
bool Autopilot::WantsToShop() const {
    if (settings.shop == "never" || !UIGallery::Instance()) return false;
    if (settings.shop == "always") return true;
    return SomethingAffordable();
}

// Meant to be called repeatedly: the first call decides and may start the visit, and later calls
// only report whether it is still going on. VisitShop ends the wait by clearing shopping_.
bool Autopilot::ShopBeforeStart() {
    if (!shopDecided_) {
        shopDecided_ = true;
        if (WantsToShop()) {
            // Set before the coroutine starts, so if the visit runs at once and ends early, the
            // false it writes is not overwritten.
            shopping_ = true;
            current_.shopped = true;
            StartCoroutine(VisitShop());
        }
    }
    return shopping_;
}

// Tries PressButton once per frame until it reports a press or the patience, in seconds, runs out.
// Patience must cover what is left of the button's reading time. The name is taken by value
// because callers pass temporaries and the routine lives across frames; the target of pressed must
// outlive the wait, which holds while callers co_await it with a local of their own.
engine::Routine Autopilot::PressWhenReady(std::string name, double patience, bool* pressed) {
    *pressed = false;
    const double until = engine::Time::time() + patience;
    while (engine::Time::time() < until) {
        if (PressButton(name.c_str()) == Press::Pressed) {
            *pressed = true;
            // Callers read the balance, ownership and gallery state as soon as this returns, so
            // returning in the frame of the tap would show them values from before the click.
            co_await engine::NextFrame();  // the click lands on the next input poll
            co_await engine::NextFrame();
            co_return;
        }
        // Yielding between tries lets frames pass; without it the loop would hold the game and the
        // button could never build up its time in view.
        co_await engine::NextFrame();
    }
}

// Works on the page in view in two passes, roulette first and then single items. The gallery, page
// and buttons are looked up again after waits instead of being kept, since they can change while
// the routine is suspended.
engine::Routine Autopilot::ShopCurrentPage() {
    UIGallery* gallery = UIGallery::Instance();
    game::UIGalleryPage* page = gallery ? gallery->CurrentPage() : nullptr;
    if (!page) co_return;
    bool pressed = false;
    // The roulette, while its price is covered and the page has locked items.
    for (int spins = 0; spins < 4; ++spins) {
        gallery = UIGallery::Instance();
        game::UIGalleryRandomUnlockButton* random = gallery ? gallery->unlockRandomButton.get() : nullptr;
        if (!random || !random->gameObject()->activeInHierarchy() || !random->button ||
            !random->button->gameObject()->activeInHierarchy() || !random->CanAfford())
            break;
        const int cost = random->Cost()->Value();
        // The owned items and the cost are noted before the press, because the win is known only
        // by what ownership gains afterwards.
        std::vector<MyUnlockableAsset*> before = UnlockedItems();
        co_await PressWhenReady("RandomUnlockButton", 3.0, &pressed);
        if (!pressed) break;
        // The deadline keeps a roulette that does not stop from holding the title screen; the wait
        // also ends if the gallery goes away.
        const double until = engine::Time::time() + 20.0;
        co_await engine::WaitUntil([until] {
            UIGallery* g = UIGallery::Instance();
            return !g || (!g->IsRouletteRunning()) || engine::Time::time() > until;
        });
        if (MyUnlockableAsset* won = NewlyUnlocked(before)) {
            current_.spun.push_back(fmt::format("{0} ({1})", won->name, cost));
            current_.shopSpent += cost;
        }
    }
    // Priced items on a buy page, and videos toward video items.
    const bool watchVideos = settings.offers == "accept" || (settings.offers == "mixed" && choices_.value() < 0.5f);
    gallery = UIGallery::Instance();
    page = gallery ? gallery->CurrentPage() : nullptr;
    // The items are gathered before any press, so the loop below does not walk the page's button
    // list while purchases may be changing it.
    std::vector<MyUnlockableAsset*> items;
    if (page)
        for (game::UIGalleryButton* b : page->Buttons())
            if (b->Unlockable()) items.push_back(b->Unlockable());
    for (MyUnlockableAsset* item : items) {
        // One try more than the videos needed: an item asking for 3 gets at most 4, and one asking
        // for 0 still gets the single try a priced purchase uses. Unlocking ends the loop early.
        for (int videos = 0; videos < item->rvCountToUnlock + 1 && !item->IsUnlocked(); ++videos) {
            gallery = UIGallery::Instance();
            page = gallery ? gallery->CurrentPage() : nullptr;
            game::UIGalleryButton* button = nullptr;
            if (page)
                for (game::UIGalleryButton* b : page->Buttons())
                    if (b->Unlockable() == item) button = b;
            if (!button || !button->IsClickable()) break;
            // Price goes first: an item that can be had both ways is bought, and no video is
            // watched for it.
            const bool priced = item->CanUnlockByPrice();
            if (!priced && !(item->CanUnlockByRewardVideo() && watchVideos)) break;
            // Both values are read before the press, to compare with afterwards. A balance of 900
            // that drops to 650 is recorded as a cost of 250.
            const int balance = Balance(), watched = priced ? 0 : item->watchedRv.Value();
            co_await PressWhenReady(ItemButtonName(item), 3.0, &pressed);
            if (!pressed) break;
            if (priced) {
                current_.bought.push_back(fmt::format("{0} ({1})", item->name, balance - Balance()));
                current_.shopSpent += balance - Balance();
                break;
            }
            // A video: wait for its end (it pays one view).
            const double until = engine::Time::time() + 60.0;
            // Needs the video off the screen and the view counted, since either alone may come
            // first. A video that ends without paying leaves the count unchanged, so the wait then
            // lasts until the deadline.
            co_await engine::WaitUntil([item, watched, until] {
                auto* service = game::ServiceProvider<game::IRewardedVideoService>::Value();
                bool showing = service && service->isRewardedVideoAdShowing();
                return (!showing && item->watchedRv.Value() != watched) || engine::Time::time() > until;
            });
            co_await engine::WaitForSeconds(0.3);
            // An unchanged count means no view was paid, so the item is given up instead of
            // starting another video.
            if (item->watchedRv.Value() == watched) break;
            current_.videos.push_back(
                fmt::format("{0} {1}/{2}", item->name, item->watchedRv.Value(), item->rvCountToUnlock));
        }
    }
}

// Runs the whole visit: open, walk every tab and page, pick a monster, close. Each way out must
// clear shopping_, or ShopBeforeStart would report a visit forever.
engine::Routine Autopilot::VisitShop() {
    bool pressed = false;
    const std::vector<MyUnlockableAsset*> ownedBefore = UnlockedItems();
    co_await PressWhenReady("ShopButton", 4.0, &pressed);
    UIGallery* gallery = UIGallery::Instance();
    if (!pressed || !gallery || !gallery->IsOpened) {
        shopping_ = false;
        co_return;
    }
    std::vector<std::string> tabs;
    for (auto& tab : gallery->_tabs)
        if (tab) tabs.push_back("GalleryTab_" + std::string(game::ToName(tab->Category)));
    for (const std::string& tab : tabs) {
        co_await PressWhenReady(tab, 2.0, &pressed);
        gallery = UIGallery::Instance();
        if (!gallery) break;
        // Back to the first page, then page by page.
        while (gallery && gallery->currentPage && gallery->currentPage->Value() > 0) {
            co_await PressWhenReady("GalleryPrevPage", 2.0, &pressed);
            // Without this exit a button that cannot be pressed would keep the loop going, as the
            // page number would never reach 0.
            if (!pressed) break;
            co_await engine::WaitForSeconds(0.4);
            gallery = UIGallery::Instance();
        }
        // Page 0 is already in view, so Next is pressed only from the second pass on: three pages
        // take two presses.
        for (int p = 0; gallery && p < gallery->PageCount(); ++p) {
            if (p > 0) {
                co_await PressWhenReady("GalleryNextPage", 2.0, &pressed);
                if (!pressed) break;
                co_await engine::WaitForSeconds(0.4);
            }
            co_await ShopCurrentPage();
            gallery = UIGallery::Instance();
        }
    }

    // The newest monster for the coming level: one won in this visit, else the last owned in the catalogue.
    game::GameManager* gm = game::GameManager::instance();
    game::Level* level = gm ? gm->CurrentLevelSettings() : nullptr;
    // The cast relies on the environment values matching the unlockable categories of their
    // monsters. With no current level it falls back to value 0.
    const auto environment = static_cast<game::UnlockableType>(level ? static_cast<int>(level->environmentType) : 0);
    MyUnlockableAsset* pick = nullptr;
    for (MyUnlockableAsset* item : UnlockedItems())
        if (item->type == environment) {
            bool isNew = std::find(ownedBefore.begin(), ownedBefore.end(), item) == ownedBefore.end();
            // An older item can replace only another older one, while a new item replaces either.
            // With A owned, B just won and C owned, in that order, the pick goes from A to B and
            // stays there.
            if (!pick || isNew || std::find(ownedBefore.begin(), ownedBefore.end(), pick) != ownedBefore.end())
                pick = item;
        }
    gallery = UIGallery::Instance();
    if (pick && gallery) {
        co_await PressWhenReady("GalleryTab_" + std::string(game::ToName(environment)), 2.0, &pressed);
        // Moves one page per pass toward the page of the pick's rarity and stops once its button
        // is on the page. From page 0 to page 2 takes two Next presses, and the third pass finds
        // it.
        for (int tries = 0; tries < 4; ++tries) {
            gallery = UIGallery::Instance();
            game::UIGalleryPage* page = gallery ? gallery->CurrentPage() : nullptr;
            bool here = false;
            if (page)
                for (game::UIGalleryButton* b : page->Buttons()) here = here || b->Unlockable() == pick;
            if (!gallery || here) break;
            int target = 0;
            for (int p = 0; p < gallery->PageCount(); ++p)
                if (gallery->_pages[static_cast<size_t>(p)] &&
                    gallery->_pages[static_cast<size_t>(p)]->Rarity() == pick->rarity)
                    target = p;
            co_await PressWhenReady(target > gallery->currentPage->Value() ? "GalleryNextPage" : "GalleryPrevPage", 2.0,
                                    &pressed);
            co_await engine::WaitForSeconds(0.4);
        }
        gallery = UIGallery::Instance();
        // An item that is already selected is not pressed again.
        if (gallery && gallery->SelectedIndex(environment) != game::MetaAssets::Instance()->GetIndex(pick))
            co_await PressWhenReady(ItemButtonName(pick), 2.0, &pressed);
        gallery = UIGallery::Instance();
        // Recorded only when the gallery confirms the selection; otherwise picked stays empty and
        // the report shows "-".
        if (gallery && gallery->SelectedIndex(environment) == game::MetaAssets::Instance()->GetIndex(pick))
            current_.picked = pick->name;
    }
    co_await PressWhenReady("GalleryCloseButton", 3.0, &pressed);
    current_.balanceAfterShop = Balance();
    balanceBefore_ = current_.balanceAfterShop;  // the attempt's own earnings start here
    // Moved to now, so time measured from it leaves out the visit.
    stateSince_ = engine::Time::time();
    // Cleared after the wait on the close button, so the title is held while the gallery is being
    // closed.
    shopping_ = false;
}

// Gives nothing for an attempt without a visit, so its report line stays shorter. Empty lists
// print as "[]".
std::string Autopilot::ShopLine(const AttemptRecord& a) const {
    if (!a.shopped) return "";
    auto list = [](const std::vector<std::string>& v) {
        std::string s;
        for (auto& x : v) s += (s.empty() ? "" : ", ") + x;
        return "[" + s + "]";
    };
    return fmt::format(" | shop: bought {0} spun {1} videos {2} picked {3} spent {4} balance {5}", list(a.bought),
                       list(a.spun), list(a.videos), a.picked.empty() ? "-" : a.picked, a.shopSpent,
                       a.balanceAfterShop);
}

std::string Autopilot::ShopSummary() const {
    int visits = 0, bought = 0, spun = 0, videos = 0, spent = 0;
    // Only recorded attempts are summed; a visit still held in current_ is not counted.
    for (auto& a : attempts) {
        visits += a.shopped ? 1 : 0;
        bought += static_cast<int>(a.bought.size());
        spun += static_cast<int>(a.spun.size());
        videos += static_cast<int>(a.videos.size());
        spent += a.shopSpent;
    }
    // What the save holds now: the equipped monsters and weapon, and everything owned.
    std::string owned, equipped;
    for (MyUnlockableAsset* item : UnlockedItems()) owned += (owned.empty() ? "" : " ") + item->name;
    if (game::PlayerMetaSave* save = game::PlayerMetaSave::Instance()) {
        // An empty slot prints as "-", which keeps the four positions fixed: land, water, sky,
        // weapon. Without a save the brackets stay empty.
        auto name = [](const game::MetaItem* item) { return item ? item->name : std::string("-"); };
        equipped =
            fmt::format("{0} {1} {2} {3}", name(save->EquippedLandCharacter()), name(save->EquippedWaterCharacter()),
                        name(save->EquippedSkyCharacter()), name(save->EquippedWeapon()));
    }
    return fmt::format(", shop visits {0}: bought {1}, spun {2}, videos {3}, spent {4}; equipped [{5}]; owned [{6}]",
                       visits, bought, spun, videos, spent, equipped, owned);
}

}  // namespace app
