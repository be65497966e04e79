#pragma once
// The text format of input logs: every pointer and key event a run applied, with its frame, and
// the run's event hash every so many frames, so a replay can tell where it went its own way.
//
//   megastomp input log 1
//   seed 1
//   dt 0.016666666666666666
//   level 1                      (only when the run started at a chosen level)
//   <frame> down|move|up <x> <y>
//   <frame> key <code> 1|0
//   <frame> check <hash, 16 hex digits>
//   <frame> end <hash>           (the last line: the frame the run ended at)
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/Input.h"

namespace engine {

struct InputLogEntry {
    enum class Kind { Down, Move, Up, KeyDown, KeyUp, Check, End } kind = Kind::Down;
    std::int64_t frame = 0;
    Vector2 position{0};
    KeyCode key = KeyCode::None;
    std::uint64_t hash = 0;  // Check and End
};

struct InputLog {
    std::uint64_t seed = 1;
    double frameTime = 1.0 / 60.0;
    std::optional<int> level;
    std::vector<InputLogEntry> entries;  // in frame order; End is the last
};

std::string FormatInputLogHeader(const InputLog& log);
std::string FormatInputLogEntry(const InputLogEntry& entry);
// Strict: every number whole and in range, frames never going back, exactly one End, last.
// On an error returns false and names the line.
bool ParseInputLog(const std::string& text, InputLog& out, std::string& error);

}  // namespace engine
