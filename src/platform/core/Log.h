#pragma once
// The engine's log stream: typed messages, subscribers, and fmt-formatted texts with
// numbered placeholders ("Unlock {0}").
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

class Debug {
public:
    using Handler = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(std::string_view message);
    static void Write(LogType type, std::string_view message);

    template <class... Args>
    static void LogFormat(fmt::format_string<Args...> f, Args&&... args) {
        Log(fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void LogWarningFormat(fmt::format_string<Args...> f, Args&&... args) {
        LogWarning(fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void LogErrorFormat(fmt::format_string<Args...> f, Args&&... args) {
        LogError(fmt::format(f, std::forward<Args>(args)...));
    }

    // Subscribers see every message (the analytics "Exception" hook subscribes here).
    // Returns a token for Unsubscribe.
    static int Subscribe(Handler handler);
    static void Unsubscribe(int token);

    // Console echo: on by default; tests may silence ordinary lines.
    static void SetEcho(bool echoLogs, bool echoWarnings = true);
    // Lines kept in memory (the newest first dropped beyond the capacity), for tests and the debug sheet.
    static const std::vector<std::pair<LogType, std::string>>& History();
    static void ClearHistory();
    static bool HistoryContains(std::string_view fragment, LogType type);
    static void SetHistoryCapacity(size_t lines);
};

}  // namespace engine
