/*
 * Handles the step, price, availability and captions shared by idle upgrades. Step changes go
 * through SetCurrentStep to the bank value, whose change callback raises the static
 * IncrementalUpdated event. That callback is attached in Initialize, so earlier step changes are
 * not announced from here.
 */
#include "game/meta/IncrementalDataBase.h"

#include <algorithm>

#include "game/persistence/DataBankSaver.h"
#include "platform/core/Log.h"

namespace game {
namespace {
// A broken authored format is logged and shown as it is.
template <class T>
std::string FormatCaption(const std::string& format, const T& value) {
    try {
        // A runtime format string is checked only when it is used, so a bad one throws here.
        // "+{0}" with 5 gives "+5".
        return fmt::format(fmt::runtime(format), value);
    } catch (const fmt::format_error& e) {
        engine::Debug::LogErrorFormat("Bad upgrade text format \"{0}\": {1}", format, e.what());
        return format;
    }
}
}  // namespace

engine::CallbackList<IncrementalDataBase*>& IncrementalDataBase::IncrementalUpdated() {
    static engine::CallbackList<IncrementalDataBase*> event;
    return event;
}

bool IncrementalDataBase::IsAvailable() const {
    int level = 0;
    // An upgrade with no level value, or one that cannot be read, counts as available.
    if (!currentLevel || !currentLevel->TryGetValue(level)) return true;
    return level >= availabilityLevel;
}

int IncrementalDataBase::CurrentStep() const {
    int step = 0;
    return currentStep && currentStep->TryGetValue(step) ? step : 0;
}

void IncrementalDataBase::SetCurrentStep(int value) {
    if (currentStep) currentStep->SetValue(std::max(value, 0));
}

int IncrementalDataBase::Price() const {
    // Without a step or a strategy the price stays at basePrice. Otherwise it is the price of the
    // next purchase, as step 0 means nothing was bought yet.
    return currentStep && _priceStrategy ? _priceStrategy->GetPrice(*this, CurrentStep()) : basePrice;
}

void IncrementalDataBase::Initialize() {
    if (!currentStep) return;
    // Subscribed before the registration, so a step change made during it is heard too.
    currentStep->AddOnValueChange(this, &IncrementalDataBase::OnStepChanged);
    RegisterForPersistence(currentStep);
}

void IncrementalDataBase::Reset() { SetCurrentStep(0); }

void IncrementalDataBase::IncreaseStep() { SetCurrentStep(CurrentStep() + 1); }

std::string IncrementalDataBase::FormatBoxed(const std::string& format, const Boxed& value) {
    // Numbers are passed on as numbers, so a format such as {0:.1f} works for a float. Other types
    // arrive as text and accept text formats only.
    if (value.Is<int>()) return FormatCaption(format, value.As<int>());
    if (value.Is<float>()) return FormatCaption(format, value.As<float>());
    return FormatCaption(format, value.ToString());
}

std::string IncrementalDataBase::GetFormattedValue() const { return FormatBoxed(valueFormat, GetValue()); }

std::string IncrementalDataBase::GetFormattedNextIncrease() const {
    return FormatBoxed(valueIncreaseFormat, GetNextIncrease());
}

void IncrementalDataBase::TriggerUpdated() {
    auto& event = IncrementalUpdated();
    if (!event.empty()) event.Invoke(this);
}

}  // namespace game
