/*
 * Computes an upgrade's value from its step and publishes it to the value asset. Initialize
 * publishes once and then follows the step, so each later step change runs UpdateValue, which
 * recomputes from baseValue instead of building on the last result. Derived classes supply the
 * arithmetic for a single step, the gap and the custom rule.
 */
#pragma once
// An idle upgrade whose value is a data-bank value of type TValue (TDataValue is the value
// asset), grown from `baseValue` by adding, by multiplying or by a custom strategy.
#include <stdexcept>

#include "game/meta/IncrementalDataBase.h"

namespace game {

enum class ValueStepType { Add = 0, Multiply = 1, Custom = 2 };

template <class TDataValue, class TValue>
class IncrementalData : public IncrementalDataBase {
public:
    const char* TypeName() const override { return "IncrementalData"; }

    TDataValue* value = nullptr;  // the published value
    TValue baseValue{};
    bool isStepAdd = false;
    bool isStepMultiply = false;
    bool isStepCustom = false;
    TValue valueStepAdd{};
    float valueStepMultiplier = 1.f;

    // Gives a default TValue, 0 for an int, when there is no value asset or it cannot be read.
    TValue Value() const {
        TValue v{};
        return value && value->TryGetValue(v) ? v : TValue{};
    }
    TValue BaseValue() const { return baseValue; }
    // The published value follows at the next UpdateValue.
    void SetBaseValue(TValue v) {
        baseValue = v;
        TriggerUpdated();
    }

    // If several flags are set, add wins over multiply and multiply over custom. With no flag set
    // it throws, so a growth rule must be chosen before UpdateValue runs.
    ValueStepType StepType() const {
        if (isStepAdd) return ValueStepType::Add;
        if (isStepMultiply) return ValueStepType::Multiply;
        if (isStepCustom) return ValueStepType::Custom;
        throw std::logic_error("Step type is not set");
    }
    TValue GetValueAtStep(int step) const {
        switch (StepType()) {
            case ValueStepType::Add: return GetValueAddAtStep(step);
            case ValueStepType::Multiply: return GetValueMultiplyAtStep(step);
            case ValueStepType::Custom: return GetCustomValue(step);
        }
        return baseValue;
    }
    // Base 10 with an add step of 5 gives 25 at step 3. A step of 0 or less leaves the base value.
    TValue GetValueAddAtStep(int step) const {
        TValue v = baseValue;
        for (int i = 0; i < step; ++i) v = ApplyValueAddStep(v);
        return v;
    }
    // Each result feeds the next step, so any rounding in ApplyValueMultiplyStep accumulates.
    TValue GetValueMultiplyAtStep(int step) const {
        TValue v = baseValue;
        for (int i = 0; i < step; ++i) v = ApplyValueMultiplyStep(v);
        return v;
    }
    // Measured from the published value, not a recomputed one, so a new base value shows up in the
    // gap until UpdateValue has run.
    TValue NextIncrease() const { return GetValueGap(Value(), GetValueAtStep(CurrentStep() + 1)); }

    void Initialize() override {
        // The base class registers the step for persistence first, so the value published next
        // uses the step as it stands after that.
        IncrementalDataBase::Initialize();
        UpdateValue();
        if (currentStep) currentStep->AddOnValueChange(this, &IncrementalData::OnStepChangedUpdateValue);
    }
    Boxed GetValue() const override { return Boxed::Of(Value()); }
    Boxed GetNextIncrease() const override { return Boxed::Of(NextIncrease()); }

    // Announces the change even without a value asset, since the step or price shown may still
    // differ.
    virtual void UpdateValue() {
        if (value) value->SetValue(GetValueAtStep(CurrentStep()));
        TriggerUpdated();
    }
    virtual TValue ApplyValueAddStep(TValue v) const = 0;
    virtual TValue ApplyValueMultiplyStep(TValue v) const = 0;
    virtual TValue GetValueGap(TValue current, TValue next) const = 0;
    virtual TValue GetCustomValue(int step) const = 0;

private:
    void OnStepChangedUpdateValue(int) { UpdateValue(); }
};

}  // namespace game
