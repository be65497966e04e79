#pragma once
// Whole-text number parsing that every standard library supports: libc++ 14 (the phone's) has no
// floating-point std::from_chars.
#include <string_view>

namespace engine {

// True when all of `text` is one decimal floating-point number (as std::from_chars reads it: no
// leading blanks, no '+', no hexadecimal; "inf" and "nan" are numbers, test finiteness yourself).
bool ParseWholeDouble(std::string_view text, double& out);

}  // namespace engine
