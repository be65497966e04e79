#include "game/level/WinReward.h"

#include <cmath>

#include "game/level/GameManager.h"
#include "game/persistence/RemoteConfigParams.h"
#include "platform/core/Math.h"

namespace game {

int WinRewardEndFightScore(int endFightScore, int scoreMultiplier) {
    RemoteConfigParams* config = RemoteConfigParams::Instance();
    GameManager* gm = GameManager::instance();
    if (!config || !config->AutoBaseCurrency() || !gm) return endFightScore;
    int maxMultiplier = gm->EndOfLevelMaxMultiplier();
    // A level without an end-section multiplier pays its whole base reward.
    float share = maxMultiplier > 0
                      ? engine::math::Clamp01(static_cast<float>(scoreMultiplier) / static_cast<float>(maxMultiplier))
                      : 1.f;
    return static_cast<int>(std::nearbyint(share * static_cast<float>(gm->MaxBaseCurrencyForCurrentLevel())));
}

int WinRewardBaseGems(int endFightScore, int scoreMultiplier) {
    long long gems = 1LL + WinRewardEndFightScore(endFightScore, scoreMultiplier);
    return gems > 2147483647LL ? 2147483647 : static_cast<int>(gems);
}

}  // namespace game
