#pragma once
// The kinds of ads a player may see, as a flag set, and the data-bank value that holds the
// player's allowed kinds.
#include <cstdint>

#include "game/foundation/DataListeners.h"
#include "game/foundation/ScriptableData.h"

namespace game {

enum class AdsType : std::int32_t { None = 0, Banner = 1, Interstitial = 2, RewardVideo = 4, All = 7 };

// Bit tests on 32-bit flag values.
class BitMask {
public:
    // Some bit of `value` is set in `type`.
    static bool HasAny(std::int32_t type, std::int32_t value) { return (type & value) != 0; }
    // Every bit of `value` is set in `type`.
    static bool HasAll(std::int32_t type, std::int32_t value) { return (value & ~type) == 0; }
    static bool HasAny(AdsType type, AdsType value) { return HasAny(Bits(type), Bits(value)); }
    static bool HasAll(AdsType type, AdsType value) { return HasAll(Bits(type), Bits(value)); }

private:
    static std::int32_t Bits(AdsType t) { return static_cast<std::int32_t>(t); }
};

class AdsTypeData : public ScriptableData<AdsType> {
public:
    const char* TypeName() const override { return "AdsTypeData"; }
    // The stored kinds, or None when the value is not in the data bank yet.
    AdsType ValueOr(AdsType fallback = AdsType::None) const {
        AdsType v = fallback;
        return TryGetValue(v) ? v : fallback;
    }
};

class AdsTypeDataListener : public ScriptableDataListener<AdsType, AdsTypeData> {
public:
    ENGINE_TYPE_NAME(AdsTypeDataListener)
    ENGINE_REFERENCES(ScriptableDataListener, onChanged)
    engine::CallbackList<AdsType> onChanged;
    void OnRaiseEvents(AdsType value) override { onChanged.Invoke(value); }
};

}  // namespace game
