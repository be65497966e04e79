#include "platform/core/ParseNumber.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>

namespace engine {

bool ParseWholeDouble(std::string_view text, double& out) {
    if (text.empty()) return false;
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
#else
    // strtod also takes blanks, '+' and hexadecimal: refuse what from_chars would refuse.
    const char c = text.front();
    if (c == '+' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') return false;
    if (text.find_first_of("xX") != std::string_view::npos) return false;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(copy.c_str(), &end);
    // Out of range is no number, as for from_chars.
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
    out = v;
    return true;
#endif
}

}  // namespace engine
