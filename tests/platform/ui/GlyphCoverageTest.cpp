// Every caption the game can show must be drawable with the one face we ship text with:
// string values of the JSON assets and the non-ASCII string literals of content and game code.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/Utf8.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A text to check, with the file it came from and, for JSON, the path inside that file, so a
// failure can be traced to its source.
struct Caption {
    std::string where;
    std::string text;
};

// Reads in binary so the UTF-8 bytes arrive unchanged. A file that cannot be opened gives an empty
// string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Walks the value depth first and extends the path on the way. For a file f holding {"a": {"b":
// ["x"]}} it adds "a" at "f (key)", "b" at "f.a (key)" and "x" at "f.a.b[0]". Numbers, booleans
// and nulls add nothing.
void CollectJsonStrings(const nlohmann::json& j, const std::string& where, std::vector<Caption>& out) {
    if (j.is_string()) {
        out.push_back({where, j.get<std::string>()});
    } else if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            out.push_back({where + " (key)", it.key()});
            CollectJsonStrings(it.value(), where + "." + it.key(), out);
        }
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) CollectJsonStrings(j[i], where + "[" + std::to_string(i) + "]", out);
    }
}

// In UTF-8 every byte of a non-ASCII character is 0x80 or above. The cast is needed because char
// may be signed, and such bytes would then compare as negative.
bool HasNonAscii(const std::string& s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

// String literals of a C++ source (comments, character literals and raw strings handled).
std::vector<std::string> StringLiterals(const std::string& src) {
    std::vector<std::string> out;
    size_t i = 0, n = src.size();
    while (i < n) {
        char c = src[i];
        if (c == '/' && i + 1 < n && src[i + 1] == '/') {
            i = src.find('\n', i);
            if (i == std::string::npos) break;
        } else if (c == '/' && i + 1 < n && src[i + 1] == '*') {
            i = src.find("*/", i + 2);
            if (i == std::string::npos) break;
            i += 2;
        } else if (c == 'R' && i + 1 < n && src[i + 1] == '"') {
            size_t open = src.find('(', i + 2);
            if (open == std::string::npos) break;
            // A raw string ends at its own delimiter: for R"x(...)x" the end mark is )x", so a
            // plain quote inside does not stop it.
            std::string end = ")" + src.substr(i + 2, open - i - 2) + "\"";
            size_t close = src.find(end, open + 1);
            if (close == std::string::npos) break;
            out.push_back(src.substr(open + 1, close - open - 1));
            i = close + end.size();
        } else if (c == '"' || c == '\'') {
            std::string lit;
            ++i;
            // Also stops at a line break, so an unclosed quote affects no more than its own line.
            while (i < n && src[i] != c && src[i] != '\n') {
                if (src[i] == '\\' && i + 1 < n) {
                    char e = src[++i];
                    // The escaped character is taken here together with its backslash, so an
                    // escaped quote is kept in the literal and does not end it.
                    lit.push_back(e == 'n' ? '\n' : e == 't' ? '\t' : e);
                } else {
                    lit.push_back(src[i]);
                }
                ++i;
            }
            // Character literals are scanned only so that a quote inside one, as in '"', does not
            // open a string; their content is dropped.
            if (c == '"') out.push_back(lit);
            ++i;
        } else {
            ++i;
        }
    }
    return out;
}

// Gathers every string and key from the JSON assets, but from the code only literals with
// non-ASCII characters, since most plain ones are not captions. The count covers the files it
// opened, including JSON that fails to parse.
std::vector<Caption> ProjectCaptions(int& filesRead) {
    std::vector<Caption> out;
    const fs::path rootDir = MEGASTOMP_SOURCE_DIR;
    filesRead = 0;
    // The directory iterator throws on a missing directory, so the existence is checked first.
    if (fs::exists(rootDir / "assets")) {
        for (auto& e : fs::recursive_directory_iterator(rootDir / "assets")) {
            if (!e.is_regular_file() || e.path().extension() != ".json") continue;
            ++filesRead;
            std::string rel = fs::relative(e.path(), rootDir).string();
            // With exceptions turned off a broken file comes back as a discarded value. It is
            // reported as a failure and the remaining files are still checked.
            nlohmann::json j = nlohmann::json::parse(ReadFile(e.path()), nullptr, false);
            if (j.is_discarded()) {
                ADD_FAILURE() << rel << " is not valid JSON";
                continue;
            }
            CollectJsonStrings(j, rel, out);
        }
    }
    for (const char* dir : {"src/content", "src/game"}) {
        if (!fs::exists(rootDir / dir)) continue;
        for (auto& e : fs::recursive_directory_iterator(rootDir / dir)) {
            auto ext = e.path().extension();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".hpp" && ext != ".cc")) continue;
            ++filesRead;
            std::string rel = fs::relative(e.path(), rootDir).string();
            for (std::string& lit : StringLiterals(ReadFile(e.path())))
                if (HasNonAscii(lit)) out.push_back({rel, lit});
        }
    }
    return out;
}

// Lists each code point by number and as text: U+4F60 becomes " U+4F60 '你'".
std::string Describe(const std::vector<char32_t>& missing) {
    std::string s;
    for (char32_t c : missing) {
        char buf[16];
        // The longest result, " U+10FFFD", takes 9 characters and the terminator, which fits the
        // 16 bytes.
        std::snprintf(buf, sizeof buf, " U+%04X", static_cast<unsigned>(c));
        s += buf;
        s += " '";
        utf8::Append(s, c);
        s += "'";
    }
    return s;
}

TEST(GlyphCoverage, TheFontDrawsTheKnownCaptions) {
    auto font = Font::Default();
    ASSERT_TRUE(font->valid());
    for (const char* caption :
         {"正在加载中......(5%)", "再来一次", "放 弃", "钻石不足！", "视频广告未加载完成，请稍后再试！",
          "视频广告未观看完整！", "1.5K", "2.0M", "999.9K", "+{0}", "{0}%", "{0}/{1}"})
        EXPECT_TRUE(font->MissingGlyphs(caption).empty())
            << caption << " lacks" << Describe(font->MissingGlyphs(caption));
}

// Guards the two helpers the caption check depends on. If either found nothing, that check would
// pass without proving anything.
TEST(GlyphCoverage, TheCheckFindsWhatTheFontLacks) {
    auto font = Font::Default();
    ASSERT_TRUE(font->valid());
    // Private-use and unassigned code points are in no font.
    std::string s = "ok";
    utf8::Append(s, 0xE000);
    utf8::Append(s, 0x10FFFD);
    utf8::Append(s, 0xE000);
    EXPECT_EQ(font->MissingGlyphs(s), (std::vector<char32_t>{0xE000, 0x10FFFD})) << "each once, in order";
    // Line breaks and tabs have no glyph to draw and must not be reported as missing.
    EXPECT_TRUE(font->MissingGlyphs("line\nbreak\ttab").empty());
    // Both comments and the quote in the character literal are skipped; the escaped quote and the
    // quotes inside the raw string are kept.
    EXPECT_EQ(StringLiterals(
                  "// \"not this\"\nauto a = \"x\\\"y\"; char q = '\"'; /* \"nor this\" */ auto r = R\"(raw \"z\")\";"),
              (std::vector<std::string>{"x\"y", "raw \"z\""}));
}

TEST(GlyphCoverage, EveryCaptionInAssetsContentAndGameCodeIsDrawable) {
    auto font = Font::Default();
    ASSERT_TRUE(font->valid());
    int files = 0;
    std::vector<Caption> captions = ProjectCaptions(files);
    for (const Caption& c : captions) {
        std::vector<char32_t> missing = font->MissingGlyphs(c.text);
        // A failed expectation does not end the loop, so one run lists every caption with missing
        // glyphs.
        EXPECT_TRUE(missing.empty()) << c.where << ": \"" << c.text << "\" lacks" << Describe(missing);
    }
    // The counts go into the test report and show how much a run covered.
    RecordProperty("files", files);
    RecordProperty("captions", static_cast<int>(captions.size()));
}

}  // namespace

// The game's captions are drawn with the copy of the font the build put into the asset bundle,
// not with whatever the machine has installed.
TEST(GlyphCoverage, TheDefaultFaceIsTheBundledCopy) {
    // With the variable set the default face may be another file, so the path checks below would
    // not apply.
    if (std::getenv("MEGASTOMP_FONT")) GTEST_SKIP() << "MEGASTOMP_FONT chooses another face";
    auto font = Font::Default();
    ASSERT_TRUE(font->valid()) << font->path();
    // The path is checked from its end upwards, assets/fonts/wqy-microhei.ttc, so the folder the
    // bundle itself lies in does not matter.
    EXPECT_EQ(fs::path(font->path()).filename(), "wqy-microhei.ttc");
    EXPECT_EQ(fs::path(font->path()).parent_path().filename(), "fonts");
    EXPECT_EQ(fs::path(font->path()).parent_path().parent_path().filename(), "assets");
}
