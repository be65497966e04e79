#pragma once
// The gems of a won level, from the moment the win is declared until they are in the balance.
// The win stores the raised level and this record in one transaction, so an app killed
// between the win and the payment (the win screens and a video take many seconds, and a
// phone kills background apps at will) still owes the reward: the next start pays it. The
// payment and the clearing of the record are one transaction too, so it is paid exactly once.
#include <cstdint>
#include <functional>

namespace game {

class CurrencyManager;

class PendingLevelReward {
public:
    static constexpr const char* kCurrentLevelKey = "Current Level";
    static constexpr const char* kGemsKey = "Pending Reward Gems";
    static constexpr const char* kLevelKey = "Pending Reward Level";
    // 0: the base reward (the multiplier offer not taken), 1: multiplied after a watched video.
    static constexpr const char* kMultipliedKey = "Pending Reward Multiplied";

    // The win of level index `wonLevel`: "Current Level" becomes wonLevel + 1 and `gems` are
    // owed, in one transaction.
    static void RecordWin(int wonLevel, std::int64_t gems);
    // The win screen settled the amount (the multiplier bar may have changed it).
    static void UpdateAmount(std::int64_t gems, bool multiplied);
    static bool IsPending();
    static std::int64_t PendingGems();
    // Drops the record; call it inside the transaction that credits the gems.
    static void Clear();
    // At start: pays a reward left pending by an earlier session (logged) and clears it.
    // Returns whether one was paid.
    static bool PayAfterRestart(CurrencyManager& currency);
};

}  // namespace game
