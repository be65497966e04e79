#pragma once
// Log lines may carry rich-text tags ("<color=#00C1FF><b>进入关卡: L_</b></color>5"),
// which a terminal or a phone's system log shows as noise. Colour, bold, italic and size tags go;
// anything else that looks like a tag ("<colour=red>", "a < b", "List<int>") stays.
#include <string>
#include <string_view>

namespace engine {

std::string StripRichTextTags(std::string_view text);

}  // namespace engine
