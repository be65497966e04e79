/*
 * Keeps a won level's gems in the save until they are credited. RecordWin opens the record,
 * UpdateAmount rewrites its amount, and PayAfterRestart credits what remains and clears it. The
 * gems key alone marks a reward as pending, so Clear must delete it in the same transaction as the
 * credit.
 */
#include "game/meta/PendingLevelReward.h"

#include "game/meta/CurrencyManager.h"
#include "game/persistence/SaveData.h"
#include "platform/core/Log.h"

namespace game {

void PendingLevelReward::RecordWin(int wonLevel, std::int64_t gems) {
    SaveData::Transaction together;
    // Winning level index 4 stores 5 as the current level and 4 in the record; Clear leaves the
    // raised level alone.
    SaveData::SetInt(kCurrentLevelKey, wonLevel + 1);
    SaveData::SetInt(kLevelKey, wonLevel);
    SaveData::SetInt64(kGemsKey, CurrencyManager::SaturatedBalance(0, gems));
    SaveData::SetInt(kMultipliedKey, 0);
}

void PendingLevelReward::UpdateAmount(std::int64_t gems, bool multiplied) {
    SaveData::Transaction together;
    SaveData::SetInt64(kGemsKey, CurrencyManager::SaturatedBalance(0, gems));
    SaveData::SetInt(kMultipliedKey, multiplied ? 1 : 0);
}

bool PendingLevelReward::IsPending() { return SaveData::HasKey(kGemsKey); }

std::int64_t PendingLevelReward::PendingGems() { return SaveData::GetInt64(kGemsKey, 0); }

void PendingLevelReward::Clear() {
    SaveData::Transaction together;
    SaveData::DeleteKey(kGemsKey);
    SaveData::DeleteKey(kLevelKey);
    SaveData::DeleteKey(kMultipliedKey);
}

bool PendingLevelReward::PayAfterRestart(CurrencyManager& currency) {
    if (!IsPending()) {
        // A damaged amount reads as absent: drop what is left of the record.
        if (SaveData::HasKey(kLevelKey) || SaveData::HasKey(kMultipliedKey)) Clear();
        return false;
    }
    std::int64_t stored = PendingGems();
    std::int64_t gems = CurrencyManager::SaturatedBalance(0, stored);
    if (gems != stored)
        engine::Debug::LogErrorFormat("Pending level reward {0} is out of range; paying {1}", stored, gems);
    int level = SaveData::GetInt(kLevelKey, -1);
    bool multiplied = SaveData::GetInt(kMultipliedKey, 0) == 1;
    {
        // Credit and Clear share one transaction, so a kill between them can neither pay twice nor
        // drop the debt. An amount of 0 skips the credit, but the record is still cleared and
        // counts as paid.
        SaveData::Transaction together;
        if (gems > 0) currency.GiveMoney(static_cast<int>(gems), 0.f, "Level", "PendingReward", nullptr);
        Clear();
    }
    // The level is shown as players count it; a stored number at the edge of int must not wrap.
    engine::Debug::LogFormat("Paid the reward of level {0} left pending by the last session: {1} gems{2}",
                             static_cast<std::int64_t>(level) + 1, gems, multiplied ? " (multiplied)" : "");
    return true;
}

}  // namespace game
