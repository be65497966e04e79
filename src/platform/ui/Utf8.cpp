/*
 * Converts between UTF-8 bytes and code points. Decode is strict and never fails: a bad byte
 * becomes one U+FFFD and decoding resumes at the next byte. Encode is Append over each code point,
 * and Length counts what Decode yields, so the two agree on malformed text.
 */
#include "platform/ui/Utf8.h"

namespace engine::utf8 {

std::u32string Decode(std::string_view s) {
    std::u32string out;
    // There is at most one code point per byte, so this reserve is enough.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        // The lead byte's high bits give the number of continuation bytes; -1 marks a stray
        // continuation or an invalid lead.
        int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        bool ok = extra > 0 && i + static_cast<size_t>(extra) < s.size();
        // The mask keeps the lead's payload: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra bytes.
        char32_t cp = ok ? c & (0x3F >> extra) : 0;
        for (int k = 1; ok && k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        // !ok must be tested first, since extra may be -1 and would index kMin out of bounds.
        if (!ok || cp < kMin[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// U+20AC, for example, takes the three-byte branch and gives E2 82 AC.
void Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Encode(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) Append(out, c);
    return out;
}

bool PopBack(std::string& text) {
    if (text.empty()) return false;
    // Continuation bytes look like 10xxxxxx, so stepping back over them finds the lead byte.
    size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    text.erase(i);
    return true;
}

size_t Length(std::string_view text) { return Decode(text).size(); }

}  // namespace engine::utf8
