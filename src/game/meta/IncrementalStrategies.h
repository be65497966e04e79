#pragma once
// How an idle upgrade's price and value grow with its step. All arithmetic is in 32-bit
// floats, rounded to the nearest integer with halves to even, so the curves come out the
// same on every device.
namespace game {

class IncrementalDataBase;
class IncrementalDataInt;

class IIncrementalSystemUpgradePriceStrategy {
public:
    virtual ~IIncrementalSystemUpgradePriceStrategy() = default;
    virtual int GetPrice(const IncrementalDataBase& upgrade, int step) const = 0;
};

class IIncrementalIntDataValueStrategy {
public:
    virtual ~IIncrementalIntDataValueStrategy() = default;
    virtual int GetValue(const IncrementalDataInt& upgrade, int step) const = 0;
};

// basePrice x multiplier^step: 20, 22, 24, 27, 29, 32 for base 20 and 1.1.
class MultiplyPriceByStepStrategy : public IIncrementalSystemUpgradePriceStrategy {
public:
    float priceStepMultiplier = 1.1f;
    float PriceStepMultiplier() const { return priceStepMultiplier; }
    void SetPriceStepMultiplier(float value) { priceStepMultiplier = value; }
    int GetPrice(const IncrementalDataBase& upgrade, int step) const override;
};

// baseValue x stepCoefficient per step, and x stageCoefficient at every step k where k + 1
// is a multiple of the gap (steps 4, 9, 14, ... with the gap 5): 100, 105, 110, 116, 152,
// 160, 168, 176, 185, 242, 255 for base 100 and 1.05 / 1.25.
class MyIdleUpgradeIntValueStrategy : public IIncrementalIntDataValueStrategy {
public:
    float stepCoefficient = 1.05f;
    float stageCoefficient = 1.25f;
    int applyStageCoefficientStepGap = 5;  // must be positive
    float StepCoefficient() const { return stepCoefficient; }
    void SetStepCoefficient(float value) { stepCoefficient = value; }
    float StageCoefficient() const { return stageCoefficient; }
    void SetStageCoefficient(float value) { stageCoefficient = value; }
    int GetValue(const IncrementalDataInt& upgrade, int step) const override;
};

// Nearest integer of a float, halves to even (the default floating-point rounding mode).
int RoundHalfToEven(float value);

}  // namespace game
