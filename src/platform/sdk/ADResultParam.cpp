/*
 * Splits an ad's result text into trimmed fields and builds such texts. The constructor does all
 * the parsing; the getters only read the stored fields, and the original text is kept unchanged
 * beside them.
 */
#include "platform/sdk/ADResultParam.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace engine {
namespace {
// The casts matter because std::isspace is undefined for negative values, which bytes beyond ASCII
// can have as plain char.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

const std::array<const char*, ADResultParam::kFieldCount>& ADResultParam::FieldNames() {
    static const std::array<const char*, kFieldCount> names{"positionName", "result",    "ecpm",
                                                            "sid",          "agentName", "openType"};
    return names;
}

ADResultParam::ADResultParam(std::string_view text) : text_(text) {
    // A line break that a transport appended is not part of the message.
    std::string_view body = text;
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.remove_suffix(1);
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Each '#' starts another part even when nothing follows it: "a#b#" gives "a", "b" and an
    // empty part.
    while (true) {
        size_t hash = body.find('#', start);
        parts.push_back(body.substr(start, hash == std::string_view::npos ? std::string_view::npos : hash - start));
        if (hash == std::string_view::npos) break;
        start = hash + 1;
    }
    wellFormed_ = !body.empty() && parts.size() == kFieldCount;
    // Seven parts still fill the six fields, but wellFormed_ stays false. The parts are views into
    // the caller's text, so they are copied.
    for (size_t i = 0; i < parts.size() && i < fields_.size(); ++i) fields_[i] = std::string(Trim(parts[i]));
}

// Values are joined as they are, so a '#' inside one adds a part and the text then parses as
// malformed.
std::string ADResultParam::Compose(std::string_view positionName, bool result, std::string_view ecpm,
                                   std::string_view sid, std::string_view agentName, std::string_view openType) {
    std::string out(positionName);
    for (std::string_view part : {std::string_view(result ? "true" : "false"), ecpm, sid, agentName, openType}) {
        out += '#';
        out += part;
    }
    return out;
}

bool ADResultParam::GetResult() const { return wellFormed_ && EqualsIgnoreCase(fields_[1], "true"); }

std::string ADResultParam::GetValue(std::string_view key) const {
    const auto& names = FieldNames();
    // Keys must match exactly, including case; "SID" finds nothing.
    for (size_t i = 0; i < names.size(); ++i)
        if (key == names[i]) return fields_[i];
    return {};
}

}  // namespace engine
