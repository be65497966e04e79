// The gallery's random unlock: a highlight hops over the page's locked items with a slowing
// rhythm (real time) and stops on the winner, which is then unlocked; the price is taken and
// the next random unlock of that category and rarity costs one step more.
#include <algorithm>

#include "game/meta/GalleryEvents.h"
#include "game/meta/MetaAssets.h"
#include "game/ui/UIGallery.h"
#include "game/ui/UIGalleryButton.h"
#include "game/ui/UIGalleryPage.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace game {

bool UIGallery::IsNeverRouletteWinner(const MyUnlockableAsset* item) {
    if (!item) return true;
    for (const char* name : kNeverRouletteWinners)
        if (item->name == name) return true;
    return false;
}

void UIGallery::SetPlayingRoulette(bool playing) {
    if (playingRoulette) playingRoulette->SetValue(playing);
}

void UIGallery::UnlockRandomItemOnCurrentPage() {
    if (IsRouletteRunning()) return;  // one roulette at a time
    _rouletteCategory = _currentCategory;
    _rouletteRarity = CurrentRarity();
    _roulette = StartCoroutine(
        UnlockRandomRoulette(engine::Callback<MyUnlockableAsset*>(this, &UIGallery::OnRandomRouletteOver)));
}

void UIGallery::StopRoulette() {
    if (_roulette.IsRunning()) StopCoroutine(_roulette);
    _roulette = {};
    for (auto& button : _highlighted)
        if (button) button->SetIsHighlighted(false);
    _highlighted.clear();
    // The value outlives this screen: a roulette cut short must not leave input blocked.
    if (playingRoulette && playingRoulette->Value()) SetPlayingRoulette(false);
}

engine::Routine UIGallery::UnlockRandomRoulette(engine::Callback<MyUnlockableAsset*> callback) {
    MetaAssets* catalogue = MetaAssets::Instance();
    const UnlockableType category = _currentCategory;
    ItemRarity* rarity = CurrentRarity();
    std::vector<MyUnlockableAsset*> candidates;
    if (catalogue) candidates = catalogue->GetLockedItems(category, rarity);
    if (candidates.empty()) {
        engine::Debug::LogWarningFormat("Nothing to random unlock for {0} - {1}", ToName(category),
                                        rarity ? rarity->name : std::string("none"));
        co_return;
    }
    MyUnlockableAsset* winner = candidates.front();
    if (candidates.size() > 1) {
        std::vector<MyUnlockableAsset*> eligible;
        for (MyUnlockableAsset* c : candidates)
            if (!IsNeverRouletteWinner(c)) eligible.push_back(c);
        if (eligible.empty()) {
            engine::Debug::LogWarningFormat("Nothing the roulette may pick for {0} - {1}", ToName(category),
                                            rarity ? rarity->name : std::string("none"));
            co_return;
        }
        SetPlayingRoulette(true);
        winner = eligible[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(eligible.size())))];

        // The buttons of the page that show a candidate, and the winner's among them.
        std::vector<engine::Ref<UIGalleryButton>> pool;
        int winnerIndex = -1;
        if (UIGalleryPage* page = CurrentPage())
            for (UIGalleryButton* b : page->Buttons())
                if (std::find(candidates.begin(), candidates.end(), b->Unlockable()) != candidates.end()) {
                    if (winnerIndex < 0 && b->Unlockable() == winner) winnerIndex = static_cast<int>(pool.size());
                    pool.emplace_back(b);
                }
        // Drawn from the end back, so that no button shows twice in a row, the last one included.
        const int steps = std::max(1, rouletteNumberOfSteps);
        std::vector<int> order(static_cast<size_t>(steps), -1);
        order.back() = winnerIndex;
        const int n = static_cast<int>(pool.size());
        for (int s = steps - 2; s >= 0 && n > 0; --s) {
            const int next = order[static_cast<size_t>(s) + 1];
            if (n == 1) {
                order[static_cast<size_t>(s)] = 0;
                continue;
            }
            int pick = engine::Random::Range(0, next >= 0 ? n - 1 : n);
            if (next >= 0 && pick >= next) ++pick;
            order[static_cast<size_t>(s)] = pick;
        }

        float delay = rouletteDelayBetweenSteps;
        engine::Ref<UIGalleryButton> previous;
        for (int s = 0; s < steps; ++s) {
            if (previous) previous->SetIsHighlighted(false);
            const int at = order[static_cast<size_t>(s)];
            previous = at >= 0 ? pool[static_cast<size_t>(at)] : engine::Ref<UIGalleryButton>();
            if (previous) {
                previous->SetIsHighlighted(true);
                _highlighted = {previous};
            }
            co_await engine::WaitForSecondsRealtime(std::clamp(delay, rouletteDelayBetweenSteps, rouletteMaxDelay));
            delay += rouletteDelayIncrease;
        }
        if (previous) previous->SetIsHighlighted(false);
        _highlighted.clear();
    }
    SetPlayingRoulette(false);
    callback(winner);
}

void UIGallery::OnRandomRouletteOver(MyUnlockableAsset* winner) {
    _roulette = {};
    MetaAssets* catalogue = MetaAssets::Instance();
    if (!winner || !catalogue) return;
    // The table the roulette was started for (the page cannot change while it runs).
    const UnlockableType category = _rouletteCategory;
    ItemRarity* rarity = _rouletteRarity;
    winner->Unlock();
    IntDataAccessor* cost = catalogue->GetRandomUnlockCost(category, rarity);
    const int value = cost ? cost->Value() : 0;
    GalleryEvents::ItemRandomUnlocked().Invoke(winner, value);
    if (cost) cost->SetValue(value + catalogue->GetRandomUnlockStep(category, rarity));
}

}  // namespace game
