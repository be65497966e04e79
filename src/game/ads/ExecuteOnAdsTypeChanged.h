#pragma once
// Runs `onChanged` when the watched ad kinds pass a bit test (optionally inverted): once when
// the component is created, and at every change of the value.
#include "game/ads/AdsType.h"
#include "platform/loop/MonoBehaviour.h"

namespace game {

class ExecuteOnAdsTypeChanged : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(ExecuteOnAdsTypeChanged)
    ENGINE_REFERENCES(engine::MonoBehaviour, onChanged)
    enum class FilterMode : std::int32_t { Any = 0, All = 1 };

    AdsTypeData* adsType = nullptr;
    AdsType filter = AdsType::None;
    FilterMode mode = FilterMode::Any;
    bool inverseFilter = false;
    engine::CallbackList<> onChanged;

    void Awake() override;
    void OnDestroy() override;

private:
    void Evaluate(AdsType value);
};

}  // namespace game
