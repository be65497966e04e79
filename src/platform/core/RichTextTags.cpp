/*
 * Copies text while dropping the tags it recognises. The scan jumps from one '<' to the next and
 * checks what lies before the following '>' as a tag. A match is skipped whole; otherwise only the
 * '<' is copied and the scan resumes right after it.
 */
#include "platform/core/RichTextTags.h"

#include <cctype>

namespace engine {

namespace {
// The value of a colour tag: "#RRGGBB[AA]" or a colour name, possibly quoted.
bool IsColourValue(std::string_view value) {
    // The size check keeps a lone quote from counting as its own closing quote.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    // Quotes around nothing end here, before front() would read an empty view.
    if (value.empty()) return false;
    if (value.front() == '#') value.remove_prefix(1);
    for (char c : value)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return !value.empty();
}

bool IsKnownTag(std::string_view tag) {
    for (std::string_view plain : {"b", "/b", "i", "/i", "/color", "/size"})
        if (tag == plain) return true;
    constexpr std::string_view kColour = "color=", kSize = "size=";
    if (tag.substr(0, kColour.size()) == kColour) return IsColourValue(tag.substr(kColour.size()));
    if (tag.substr(0, kSize.size()) == kSize) {
        std::string_view n = tag.substr(kSize.size());
        if (n.empty()) return false;
        for (char c : n)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        return true;
    }
    return false;
}
}  // namespace

std::string StripRichTextTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('<', at);
        if (open == std::string_view::npos) break;
        out.append(text.substr(at, open - at));
        const size_t close = text.find('>', open + 1);
        if (close != std::string_view::npos && IsKnownTag(text.substr(open + 1, close - open - 1))) {
            at = close + 1;
        } else {
            // Resuming one character on finds a tag behind a false start: "a <<b>x" becomes "a
            // <x".
            out.push_back('<');
            at = open + 1;
        }
    }
    if (at < text.size()) out.append(text.substr(at));
    return out;
}

}  // namespace engine
