/*
 * Turns the reached multiplier into a share of the level's reward, or keeps the fight's own score
 * when automatic currency is off, then adds one gem.
 */
#include "game/level/WinReward.h"

#include <algorithm>
#include <cmath>

#include "game/level/EndSection.h"
#include "game/level/GameManager.h"
#include "game/persistence/RemoteConfigParams.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"

namespace game {

float WinRewardZoneShare(int reached, int lowest, int highest) {
    // A level without an end-section multiplier pays its whole base reward.
    if (highest <= 0) return 1.f;
    // Reached 1, lowest 2 and highest 10 give 2 / 10 = 0.2; a result above 1 is cut to 1.
    return engine::math::Clamp01(static_cast<float>(std::max(reached, lowest)) / static_cast<float>(highest));
}

int WinRewardEndFightScore(int endFightScore, int scoreMultiplier) {
    RemoteConfigParams* config = RemoteConfigParams::Instance();
    GameManager* gm = GameManager::instance();
    if (!config || !config->AutoBaseCurrency() || !gm) return endFightScore;
    auto* end = engine::World::Get().FindObjectOfType<EndSection>();
    const float share =
        WinRewardZoneShare(scoreMultiplier, end ? end->MinMultiplier() : 1, gm->EndOfLevelMaxMultiplier());
    return static_cast<int>(std::nearbyint(share * static_cast<float>(gm->MaxBaseCurrencyForCurrentLevel())));
}

int WinRewardBaseGems(int endFightScore, int scoreMultiplier) {
    // Added in 64 bits, since 1 plus the largest int would overflow; the result is then capped.
    long long gems = 1LL + WinRewardEndFightScore(endFightScore, scoreMultiplier);
    return gems > 2147483647LL ? 2147483647 : static_cast<int>(gems);
}

}  // namespace game
