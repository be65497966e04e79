/*
 * Sends each message to three places in turn: the console echo, an in-memory history and the
 * subscribed handlers. The typed log calls all funnel into Debug::Write, and the subscription,
 * echo and history calls read or change the same single LogState that Write uses.
 */
#include "platform/core/Log.h"

#include <deque>
#include <utility>

#include "platform/core/LogOutput.h"

namespace engine {
namespace {
struct LogState {
    std::vector<std::pair<int, Debug::Handler>> handlers;
    int nextToken = 1;
    bool echoLogs = true;
    bool echoWarnings = true;
    std::vector<std::pair<LogType, std::string>> history;
    size_t capacity = 4096;
    int depth = 0;
};
// Built on first use, so a log call made while other statics are still being constructed finds it
// ready.
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "error";
        case LogType::Assert: return "assert";
        case LogType::Warning: return "warning";
        case LogType::Log: return "log";
        case LogType::Exception: return "exception";
    }
    return "log";
}

void Debug::Log(std::string_view m) { Write(LogType::Log, m); }
void Debug::LogWarning(std::string_view m) { Write(LogType::Warning, m); }
void Debug::LogError(std::string_view m) { Write(LogType::Error, m); }
void Debug::LogException(std::string_view m) { Write(LogType::Exception, m); }

void Debug::Write(LogType type, std::string_view message) {
    LogState& s = State();
    std::string text(message);
    // Only plain logs and warnings can be silenced; errors, asserts and exceptions are echoed
    // whatever SetEcho chose.
    bool echo = type == LogType::Log ? s.echoLogs : (type == LogType::Warning ? s.echoWarnings : true);
    if (echo) log_output::Write(type, text);
    // A full history loses its older half in one erase, so the cost of shifting is not paid on
    // each line: at 4096 lines, the oldest 2048 go.
    if (s.history.size() >= s.capacity && !s.history.empty())
        s.history.erase(s.history.begin(), s.history.begin() + static_cast<long>(s.history.size() / 2));
    s.history.emplace_back(type, text);
    // A handler that logs again must not recurse without end.
    if (s.depth > 4) return;
    // Handlers run at depths 0 to 4, so one that logs on each call is entered five times; the
    // sixth message is echoed and stored but not delivered.
    ++s.depth;
    // Iterates over a copy because a handler may subscribe or unsubscribe; one removed during the
    // pass still gets this message.
    auto handlers = s.handlers;
    for (auto& [token, h] : handlers) {
        // Swallowing a handler's exception lets the remaining handlers run and the depth count
        // come back down.
        try {
            h(text, std::string(), type);
        } catch (...) {}
    }
    --s.depth;
}

int Debug::Subscribe(Handler handler) {
    LogState& s = State();
    int token = s.nextToken++;
    s.handlers.emplace_back(token, std::move(handler));
    return token;
}

void Debug::Unsubscribe(int token) {
    auto& hs = State().handlers;
    std::erase_if(hs, [token](auto& p) { return p.first == token; });
}

void Debug::SetEcho(bool echoLogs, bool echoWarnings) {
    State().echoLogs = echoLogs;
    State().echoWarnings = echoWarnings;
}

const std::vector<std::pair<LogType, std::string>>& Debug::History() { return State().history; }
void Debug::ClearHistory() { State().history.clear(); }
// Lowering the capacity trims nothing here; later writes halve the history until it fits.
void Debug::SetHistoryCapacity(size_t lines) { State().capacity = std::max<size_t>(lines, 16); }

bool Debug::HistoryContains(std::string_view fragment, LogType type) {
    for (auto& [t, line] : State().history)
        if (t == type && line.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
