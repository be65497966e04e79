/*
 * Applies gem credits and debits and runs their delayed completions. Start mends and binds the
 * saved balance before it hands the manager to PendingLevelReward. The credits and debits here end
 * in the three-argument GiveMoney, which writes the clamped sum and, when given a callback, parks
 * it in _moneyTween for a timer. The overload with an item type and id reports to EconomyManager
 * first, and GiveMoneyAsync waits on that overload's callback. Gallery purchases and random
 * unlocks come in as negative amounts.
 */
#include "game/meta/CurrencyManager.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "game/meta/EconomyManager.h"
#include "game/meta/GalleryEvents.h"
#include "game/meta/PendingLevelReward.h"
#include "game/meta/MyUnlockableAsset.h"
#include "game/persistence/SaveData.h"
#include "platform/core/Log.h"

namespace game {
namespace {
constexpr const char* kGems = "Gems";
}

// For example, 2147483640 plus 100 gives 2147483647, and 30 minus 50 gives 0.
std::int64_t CurrencyManager::SaturatedBalance(std::int64_t balance, std::int64_t amount) {
    // Both fit 33 bits here, so the sum cannot overflow; the result is kept within what the
    // balance value holds, and never below zero.
    std::int64_t sum =
        std::clamp<std::int64_t>(balance, 0, kMaxBalance) + std::clamp<std::int64_t>(amount, -kMaxBalance, kMaxBalance);
    return std::clamp<std::int64_t>(sum, 0, kMaxBalance);
}

void CurrencyManager::Start() {
    engine::Debug::Log("Init currency manager");
    // A stored balance out of range (hand-edited, or from a build that wrapped) is mended
    // before the binding reads it: too much saturates, below zero is zero.
    if (SaveData::HasKey(kTotalMoneyKey)) {
        std::int64_t stored = SaveData::GetInt64(kTotalMoneyKey, 0);
        // Adding 0 makes this a pure clamp: -5 becomes 0 and 3000000000 becomes 2147483647.
        std::int64_t mended = SaturatedBalance(stored, 0);
        if (mended != stored) {
            engine::Debug::LogErrorFormat("Stored gem balance {0} is out of range; it is now {1}", stored, mended);
            SaveData::SetInt64(kTotalMoneyKey, mended);
        }
    }
    SaveData::RegisterSavedDataBank<int>(currency, kTotalMoneyKey, 0);
    // Comes after the binding, so a credit made through this manager adds to the loaded balance.
    PendingLevelReward::PayAfterRestart(*this);
}

void CurrencyManager::GiveMoney(int amount, float duration, OnOver onOver) {
    // Must come before anything is read: the old completion puts back the duration it saved, and
    // its callback may itself change the balance.
    CompletePending();
    float previousDuration = 0.f;
    if (giveMoneySendDuration) {
        giveMoneySendDuration->TryGetValue(previousDuration);
        // Set before the balance, so a listener that reacts to the balance change already reads
        // the new duration.
        giveMoneySendDuration->SetValue(duration);
    }
    if (currency) {
        int balance = 0;
        currency->TryGetValue(balance);
        std::int64_t next = SaturatedBalance(balance, amount);
        // Summed in 64 bits because balance + amount can overflow an int. With a balance of 30 and
        // an amount of -50 the sum is -20, so the warning is logged and the balance becomes 0.
        if (static_cast<std::int64_t>(balance) + amount < 0)
            engine::Debug::LogWarningFormat("A debit of {0} gems exceeds the balance of {1}; the balance stops at 0",
                                            -amount, balance);
        currency->SetValue(static_cast<int>(next));
    } else {
        engine::Debug::LogError("CurrencyManager has no currency value: the balance cannot change");
    }
    if (!onOver) return;
    _moneyTween.run = [this, onOver = std::move(onOver), previousDuration] {
        onOver();
        if (giveMoneySendDuration) giveMoneySendDuration->SetValue(previousDuration);
    };
    // The instance id and the address of _moneyTween identify this call; CompletePending cancels
    // with the same pair.
    engine::Routines::Invoke(
        GetInstanceID(), [this] { RunCompletion(); }, duration, 0, &_moneyTween);
}

void CurrencyManager::GiveMoney(int amount, float duration, const std::string& itemType, const std::string& itemId,
                                OnOver onOver) {
    if (EconomyManager::IsInstantiated()) {
        EconomyManager* economy = EconomyManager::Instance();
        // Both hooks get a non-negative amount: -50 is reported as a sink of 50, and 0 counts as a
        // source.
        if (amount >= 0)
            economy->TrackCurrencySource(kGems, amount, itemType, itemId);
        else
            economy->TrackCurrencySink(kGems, -amount, itemType, itemId);
    }
    // The wrapper is never empty, so the early return for a missing callback is not taken and the
    // duration is restored even when the caller passed no callback.
    GiveMoney(amount, duration, [onOver = std::move(onOver)] {
        if (onOver) onOver();
    });
}

engine::Routine CurrencyManager::GiveMoneyAsync(int amount, float duration, std::string itemType, std::string itemId) {
    // Shared with the completion, which can still write the flag if this routine's frame is
    // destroyed first.
    auto done = std::make_shared<bool>(false);
    GiveMoney(amount, duration, itemType, itemId, [done] { *done = true; });
    // The flag stays owned by this routine's frame; the predicate only points at it.
    const bool* flag = done.get();
    engine::WaitUntil completed([flag] { return *flag; });
    co_await completed;
}

void CurrencyManager::CompletePending() {
    if (!_moneyTween.run) return;
    // Without the cancel the old timer would still fire, and RunCompletion would then run the next
    // credit's completion too early.
    engine::Routines::CancelInvoke(GetInstanceID(), &_moneyTween);
    RunCompletion();
}

void CurrencyManager::RunCompletion() {
    // Taken out first: the caller's callback may credit again and schedule a new completion.
    auto run = std::move(_moneyTween.run);
    // A moved-from std::function has an unspecified state, and HasPendingCompletion and
    // CompletePending both test this field.
    _moneyTween.run = nullptr;
    if (run) run();
}

void CurrencyManager::OnGalleryOpened() {
    GalleryEvents::ItemRandomUnlocked().Add(this, &CurrencyManager::OnGalleryItemRandomUnlocked);
}

void CurrencyManager::OnGalleryClosed() {
    GalleryEvents::ItemRandomUnlocked().Remove(this, &CurrencyManager::OnGalleryItemRandomUnlocked);
}

void CurrencyManager::OnGalleryItemRandomUnlocked(MyUnlockableAsset* item, int cost) {
    // Uses the untracked overload; EconomyManager has its own subscription to the same gallery
    // event.
    GiveMoney(-cost, 0.5f);
    GemsUsedForShopRandomUnlock.Invoke(item, cost);
}

void CurrencyManager::OnGalleryItemBought(MyUnlockableAsset* item) {
    if (!item) return;
    GiveMoney(-item->Price(), 0.5f, "Shop", item->name, {});
}

// The gallery event is static and outlives this object, so the subscription must not stay behind.
void CurrencyManager::OnSingletonDestroy() { OnGalleryClosed(); }

}  // namespace game
