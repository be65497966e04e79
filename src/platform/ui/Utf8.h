#pragma once
// UTF-8 decoding and encoding for texts and input fields. Malformed bytes decode as U+FFFD.
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

std::u32string Decode(std::string_view text);
void Append(std::string& out, char32_t codePoint);
std::string Encode(std::u32string_view text);
// Removes the last code point (a backspace); false when the string was empty.
bool PopBack(std::string& text);
size_t Length(std::string_view text);

}  // namespace engine::utf8
