/*
 * Loads the fight and tap tuning from authored JSON and hands it out by name. The registered
 * loader fills a new object field by field and reports values outside their limits through the
 * load context, naming the field and what was expected.
 */
#include "content/LevelFlowTuning.h"

#include "platform/core/AssetLoadContext.h"

namespace content {

void LevelFlowTuning::RegisterAssetType() {
    engine::AssetRegistry::Get().RegisterType("LevelFlowTuning", [](const engine::AssetLoadContext& c) {
        auto t = std::make_unique<LevelFlowTuning>();
        t->attackStrengthMultiplier = c.Get<float>("attackStrengthMultiplier");
        if (t->attackStrengthMultiplier <= 0) c.Fail("attackStrengthMultiplier", "a number above 0");
        // The literal fallbacks here and in the next two reads repeat the header's initial values,
        // so change both together.
        t->fightPunchRate = c.Get<float>("fightPunchRate", 2.f);
        if (t->fightPunchRate <= 0) c.Fail("fightPunchRate", "punches per second above 0");
        t->fightTapRateCap = c.Get<float>("fightTapRateCap", 8.f);
        // Needs fightPunchRate to be read first. A rate of 10 with no cap given is refused,
        // because the fallback cap of 8 is below it.
        if (t->fightTapRateCap < t->fightPunchRate)
            c.Fail("fightTapRateCap", "taps per second, at least fightPunchRate");
        t->fightTapRateWindow = c.Get<float>("fightTapRateWindow", 1.f);
        if (t->fightTapRateWindow <= 0) c.Fail("fightTapRateWindow", "seconds above 0");
        // The fallback is the member's own initial value, so these four defaults live in the
        // header alone.
        t->tapSparkScale = c.Get<float>("tapSparkScale", t->tapSparkScale);
        t->tapSparkLifetime = c.Get<float>("tapSparkLifetime", t->tapSparkLifetime);
        t->tapShakeAmplitude = c.Get<float>("tapShakeAmplitude", t->tapShakeAmplitude);
        t->tapShakeSettleSeconds = c.Get<float>("tapShakeSettleSeconds", t->tapShakeSettleSeconds);
        if (t->tapSparkScale < 0) c.Fail("tapSparkScale", "a size factor, 0 or more");
        if (t->tapSparkLifetime <= 0) c.Fail("tapSparkLifetime", "seconds above 0");
        if (t->tapShakeAmplitude < 0) c.Fail("tapShakeAmplitude", "a noise gain, 0 or more");
        if (t->tapShakeSettleSeconds < 0) c.Fail("tapShakeSettleSeconds", "seconds, 0 or more");
        return t;
    });
}

// Callers test the result for null and then keep their components' own defaults.
const LevelFlowTuning* LevelFlowTuning::Find() {
    return engine::AssetRegistry::Get().TryFind<LevelFlowTuning>("LevelFlowTuning");
}

}  // namespace content
