/*
 * Invokes onChanged when a value passes a flag filter, for later changes and for a value already
 * stored at Awake.
 */
#include "game/ads/ExecuteOnAdsTypeChanged.h"

namespace game {

void ExecuteOnAdsTypeChanged::Awake() {
    if (!adsType) return;
    adsType->AddOnValueChange(this, &ExecuteOnAdsTypeChanged::Evaluate);
    AdsType current;
    if (adsType->TryGetValue(current)) Evaluate(current);
}

void ExecuteOnAdsTypeChanged::OnDestroy() {
    if (adsType) adsType->RemoveOnValueChange(this, &ExecuteOnAdsTypeChanged::Evaluate);
}

void ExecuteOnAdsTypeChanged::Evaluate(AdsType value) {
    bool match;
    switch (mode) {
        case FilterMode::All: match = BitMask::HasAll(value, filter); break;
        case FilterMode::Any: match = BitMask::HasAny(value, filter); break;
        default: return;
    }
    // Filtering value 6 for Any of Banner gives no match, so the event fires only with
    // inverseFilter set.
    if (match != inverseFilter) onChanged.Invoke();
}

}  // namespace game
