/*
 * Runs a table of texts through ParseWholeDouble, checking the returned flag for each and the
 * parsed value where the text is accepted; infinity is checked apart from the table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "platform/core/ParseNumber.h"

using engine::ParseWholeDouble;

// The same texts are numbers with libstdc++ (std::from_chars) and with libc++ (strtod).
TEST(ParseWholeDouble, AcceptsWhatFromCharsAcceptsAndNothingElse) {
    struct Case {
        std::string_view text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"1.5", true, 1.5}, {"-2", true, -2},  {"1e3", true, 1000}, {".25", true, 0.25}, {"0", true, 0},
        {"", false, 0},     {" 1", false, 0},  {"+1", false, 0},    {"0x10", false, 0},  {"1.5s", false, 0},
        {"1 ", false, 0},   {"1,5", false, 0}, {"e3", false, 0},    {"-", false, 0},     {"1e999", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        // No row expects -99, so a parse that reported success without writing its result would
        // still fail the comparison below.
        double out = -99;
        EXPECT_EQ(ParseWholeDouble(c.text, out), c.ok);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(out, c.value);
        }
    }
    double inf = 0;
    EXPECT_TRUE(ParseWholeDouble("inf", inf));
    EXPECT_TRUE(std::isinf(inf));
}
