#pragma once
// Where echoed log lines go: SDL's log facility, so a phone writes them to its system log
// (logcat on Android) while the desktop keeps its console output: ordinary lines on stdout,
// warnings and errors on stderr with their "[type] " prefix. Rich-text tags are stripped on the
// way out; the log's history and subscribers keep the text as it was logged.
#include <string_view>

#include "platform/core/Log.h"

namespace engine::log_output {

// On the desktop, puts the console writer in place of SDL's own for the game's lines (SDL's
// other categories keep SDL's writer). Done by the first Write; idempotent.
void Install();

// One line at the priority of its type (log: info, warning: warn, error/assert/exception: error).
void Write(LogType type, std::string_view message);

}  // namespace engine::log_output
