#pragma once
// The one standard path for crediting and debiting gems. A credit changes the balance and
// tells the gem counter, through giveMoneySendDuration, how long to count; a credit with a
// completion restores that duration when it completes. At most one completion is pending: a
// new credit first forces the previous one to finish.
#include <cstdint>
#include <functional>
#include <string>

#include "game/foundation/ScriptableData.h"
#include "game/foundation/Singletons.h"
#include "platform/core/Callback.h"
#include "platform/loop/Routine.h"

namespace game {

class MyUnlockableAsset;

class CurrencyManager : public MonoSingleton<CurrencyManager> {
public:
    ENGINE_TYPE_NAME(CurrencyManager)
    ENGINE_REFERENCES(MonoSingleton<CurrencyManager>, GemsUsedForShopRandomUnlock)
    static constexpr const char* kTotalMoneyKey = "Total Money";
    // The balance value is a 32-bit integer: credits saturate here, debits stop at zero.
    static constexpr std::int64_t kMaxBalance = 2147483647;
    static std::int64_t SaturatedBalance(std::int64_t balance, std::int64_t amount);

    using OnOver = std::function<void()>;

    IntScriptableData* currency = nullptr;
    FloatScriptableData* giveMoneySendDuration = nullptr;
    // Raised after gems were spent on a gallery random unlock.
    engine::CallbackList<MyUnlockableAsset*, int> GemsUsedForShopRandomUnlock;

    void Start() override;

    // Credit (a negative amount debits). No lower bound: callers check affordability.
    void GiveMoney(int amount, float duration, OnOver onOver = {});
    // The same with a source for the economy tracking; always schedules a completion.
    void GiveMoney(int amount, float duration, const std::string& itemType, const std::string& itemId, OnOver onOver);
    // Credits and waits until the completion has run.
    engine::Routine GiveMoneyAsync(int amount, float duration, std::string itemType, std::string itemId);

    // Wired to the gallery's opened and closed events.
    void OnGalleryOpened();
    void OnGalleryClosed();
    void OnGalleryItemRandomUnlocked(MyUnlockableAsset* item, int cost);
    // Wired to the gallery's bought event: a bought item's price leaves the balance, once per buy.
    void OnGalleryItemBought(MyUnlockableAsset* item);

    bool HasPendingCompletion() const { return static_cast<bool>(_moneyTween.run); }

protected:
    void OnSingletonDestroy() override;

private:
    // The delayed completion of the last credit with a callback.
    struct PendingCompletion {
        std::function<void()> run;
    };
    void CompletePending();
    void RunCompletion();
    PendingCompletion _moneyTween;
};

}  // namespace game
