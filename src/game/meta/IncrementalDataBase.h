#pragma once
// An idle upgrade: a persistent step (number of purchases), a price that grows with the step
// and a value that grows with it, published as a data-bank value that gameplay reads.
#include <memory>
#include <string>

#include "game/foundation/Boxed.h"
#include "game/foundation/ScriptableData.h"
#include "game/meta/IncrementalStrategies.h"
#include "platform/core/Callback.h"

namespace game {

class IncrementalDataBase : public engine::Asset {
public:
    const char* TypeName() const override { return "IncrementalDataBase"; }

    std::string displayName;
    std::string icon;  // sprite name
    engine::Color iconColor = engine::Color::White();
    std::string iconMaterial;                   // material name
    IntScriptableData* currentLevel = nullptr;  // the player's level number, for availability
    int availabilityLevel = 0;
    std::string placement;  // rewarded-video placement name when offered for a video
    std::string valueFormat = "{0}";
    std::string valueIncreaseFormat = "+{0}";
    int basePrice = 0;
    IntScriptableData* currentStep = nullptr;
    std::unique_ptr<IIncrementalSystemUpgradePriceStrategy> _priceStrategy;  // none: a fixed basePrice

    // Raised whenever any upgrade changed (step, base value, published value).
    static engine::CallbackList<IncrementalDataBase*>& IncrementalUpdated();

    bool IsAvailable() const;
    int CurrentStep() const;
    // Never below 0.
    void SetCurrentStep(int value);
    int Price() const;
    int BasePrice() const { return basePrice; }
    void SetBasePrice(int value) { basePrice = value; }
    IIncrementalSystemUpgradePriceStrategy* PriceStrategy() const { return _priceStrategy.get(); }
    const std::string& DisplayName() const { return displayName; }
    const std::string& Icon() const { return icon; }
    const engine::Color& IconColor() const { return iconColor; }
    const std::string& IconMaterial() const { return iconMaterial; }
    const std::string& Placement() const { return placement; }

    // Once per process: follows and persists the step.
    virtual void Initialize();
    virtual void Reset();
    virtual void IncreaseStep();
    virtual Boxed GetValue() const = 0;
    virtual Boxed GetNextIncrease() const = 0;
    virtual std::string GetFormattedValue() const;
    virtual std::string GetFormattedNextIncrease() const;
    virtual void TriggerUpdated();

protected:
    static std::string FormatBoxed(const std::string& format, const Boxed& value);

private:
    void OnStepChanged(int) { TriggerUpdated(); }
};

}  // namespace game
