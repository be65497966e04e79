#include "game/meta/UISendToWallet.h"

#include <algorithm>
#include <memory>

#include "game/meta/CurrencyManager.h"
#include "game/meta/Wallet.h"
#include "game/persistence/SaveData.h"
#include "platform/core/Log.h"

namespace game {

void UISendToWallet::Send(int amount, const std::string& itemType, const std::string& itemId, const OnOver& onOver,
                          Settle settle) {
    const int icons = std::min(amount, maxAmount);
    engine::Transform* start = startPosition ? startPosition.get() : transform();
    if (Wallet* wallet = Wallet::Instance()) {
        wallet->CreateAndSendCurrencyToWallet(icons, start->position(), floatScreenRadius, floatDuration, floatEase,
                                              sendDuration, sendEase, onOver);
    } else {
        engine::Debug::LogWarning("No wallet to fly the gems to: they are credited without icons");
        if (onOver && icons > 0) onOver();
    }
    // Free-standing, so the credit cannot be lost when the sender is hidden right after sending.
    engine::Routines::Start(CreditAfterBurst(amount, floatDuration, sendDuration, itemType, itemId, std::move(settle)));
}

engine::Routine UISendToWallet::CreditAfterBurst(int amount, float delay, float duration, std::string itemType,
                                                 std::string itemId, Settle settle) {
    co_await engine::WaitForSecondsRealtime(delay);
    if (CurrencyManager* currency = CurrencyManager::Instance()) {
        SaveData::Transaction together;
        currency->GiveMoney(amount, duration, itemType, itemId, nullptr);
        if (settle) settle();
    } else
        engine::Debug::LogErrorFormat("No currency manager: {0} gems from {1} {2} are lost", amount, itemType, itemId);
}

engine::Routine UISendToWallet::SendAsync(int amount, std::string itemType, std::string itemId, OnOver onOver,
                                          Settle settle) {
    auto done = std::make_shared<bool>(false);
    Send(
        amount, itemType, itemId,
        [onOver, done] {
            if (onOver) onOver();
            *done = true;
        },
        std::move(settle));
    // Nothing to send shows no icon, so there is nothing to wait for.
    if (amount <= 0) co_return;
    // The flag stays owned by this routine's frame; the predicate only points at it.
    const bool* flag = done.get();
    engine::WaitUntil firstArrived([flag] { return *flag; });
    co_await firstArrived;
}

}  // namespace game
