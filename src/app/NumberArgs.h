#pragma once
// Strict numbers for the command line: the whole text must be the number (no trailing junk,
// no NaN or infinity), and it must lie in the flag's range; the error names the flag, the
// accepted range and what was given.
#include <cstdint>
#include <string>

namespace app {

bool ParseWholeArg(const std::string& flag, const std::string& text, long long min, long long max, long long& out,
                   std::string& error);
bool ParseSeedArg(const std::string& flag, const std::string& text, std::uint64_t& out, std::string& error);
bool ParseRealArg(const std::string& flag, const std::string& text, double min, double max, double& out,
                  std::string& error);
// WIDTHxHEIGHT within the given bounds.
bool ParseSizeArg(const std::string& flag, const std::string& text, int minWidth, int minHeight, int maxSide,
                  int& width, int& height, std::string& error);

}  // namespace app
