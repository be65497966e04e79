#include "content/LevelFlowTuning.h"

#include "platform/core/AssetLoadContext.h"

namespace content {

void LevelFlowTuning::RegisterAssetType() {
    engine::AssetRegistry::Get().RegisterType("LevelFlowTuning", [](const engine::AssetLoadContext& c) {
        auto t = std::make_unique<LevelFlowTuning>();
        t->attackStrengthMultiplier = c.Get<float>("attackStrengthMultiplier");
        if (t->attackStrengthMultiplier <= 0) c.Fail("attackStrengthMultiplier", "a number above 0");
        t->fightPunchRate = c.Get<float>("fightPunchRate", 2.f);
        if (t->fightPunchRate <= 0) c.Fail("fightPunchRate", "punches per second above 0");
        t->fightTapRateCap = c.Get<float>("fightTapRateCap", 8.f);
        if (t->fightTapRateCap < t->fightPunchRate)
            c.Fail("fightTapRateCap", "taps per second, at least fightPunchRate");
        t->fightTapRateWindow = c.Get<float>("fightTapRateWindow", 1.f);
        if (t->fightTapRateWindow <= 0) c.Fail("fightTapRateWindow", "seconds above 0");
        return t;
    });
}

const LevelFlowTuning* LevelFlowTuning::Find() {
    return engine::AssetRegistry::Get().TryFind<LevelFlowTuning>("LevelFlowTuning");
}

}  // namespace content
