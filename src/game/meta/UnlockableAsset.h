#pragma once
// A catalogue entry that can be unlocked: its rarity, how it is obtained and the texture of
// its unlock gauge.
#include "game/meta/MetaItem.h"
#include "game/meta/MetaTypes.h"

namespace game {

class UnlockableAsset : public MetaItem {
public:
    const char* TypeName() const override { return "UnlockableAsset"; }

    ItemRarity* rarity = nullptr;  // catalogue data, lives for the process
    UnlockType unlockType = UnlockType::Random;
    std::string progressionTexture;  // texture name

    ItemRarity* Rarity() const { return rarity; }
    UnlockType GetUnlockType() const { return unlockType; }
    const std::string& ProgressionTexture() const { return progressionTexture; }
};

}  // namespace game
