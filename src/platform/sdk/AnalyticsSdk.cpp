/*
 * Appends named events to a log of JSON lines once initialised, with the flags, counters and log
 * kept in one static state that all callers share.
 */
#include "platform/sdk/AnalyticsSdk.h"

#include "platform/core/Log.h"
#include "platform/sdk/JsonLineLog.h"

namespace engine {
namespace {
struct State {
    bool initialized = false;
    bool sending = false;
    int sent = 0;
    int dropped = 0;
    JsonLineLog log{"analytics.jsonl"};
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void AnalyticsSdk::Initialize() {
    State& s = state();
    if (s.initialized) return;
    s.initialized = true;
    Debug::Log("Analytics SDK initialised");
}

bool AnalyticsSdk::IsInitialized() { return state().initialized; }
// Clears the flag and both counters; the log object and its chosen folder stay as they are.
void AnalyticsSdk::Shutdown() {
    state().initialized = false;
    state().sent = 0;
    state().dropped = 0;
}

void AnalyticsSdk::NewDesignEvent(std::string_view eventName) { Send(eventName, std::nullopt); }
void AnalyticsSdk::NewDesignEvent(std::string_view eventName, float value) { Send(eventName, value); }

// An event without a value gets no "value" field at all, so it can be told from one that sent 0.
void AnalyticsSdk::Send(std::string_view eventName, std::optional<float> value) {
    State& s = state();
    // An event sent from inside a log subscriber must not recurse through a log line of ours.
    if (!s.initialized || s.sending) {
        ++s.dropped;
        return;
    }
    s.sending = true;
    nlohmann::ordered_json record{{"event", std::string(eventName)}};
    if (value) record["value"] = *value;
    // Counts as sent only when Append returns something non-empty; otherwise neither counter
    // moves.
    if (!s.log.Append(record).empty()) ++s.sent;
    s.sending = false;
}

int AnalyticsSdk::EventsSent() { return state().sent; }
int AnalyticsSdk::EventsDropped() { return state().dropped; }
std::string AnalyticsSdk::Path() { return state().log.path(); }
void AnalyticsSdk::SetFolder(std::string folder) { state().log.SetFolder(std::move(folder)); }

}  // namespace engine
