#include "content/LevelFlowTuning.h"

#include "platform/core/AssetLoadContext.h"

namespace content {

void LevelFlowTuning::RegisterAssetType() {
    engine::AssetRegistry::Get().RegisterType("LevelFlowTuning", [](const engine::AssetLoadContext& c) {
        auto t = std::make_unique<LevelFlowTuning>();
        t->attackStrengthMultiplier = c.Get<float>("attackStrengthMultiplier");
        if (t->attackStrengthMultiplier <= 0) c.Fail("attackStrengthMultiplier", "a number above 0");
        return t;
    });
}

const LevelFlowTuning* LevelFlowTuning::Find() {
    return engine::AssetRegistry::Get().TryFind<LevelFlowTuning>("LevelFlowTuning");
}

}  // namespace content
