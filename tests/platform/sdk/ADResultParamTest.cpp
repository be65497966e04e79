/*
 * Pins down how an answer text is read: position, result, ecpm, sid, agentName and openType,
 * separated by '#'. Fields that are present can be read even from a malformed text, but success
 * needs exactly six fields and the word true as the second.
 */
#include <gtest/gtest.h>

#include "platform/sdk/ADResultParam.h"

using engine::ADResultParam;

TEST(ADResultParam, ReadsTheSixFieldsOfAWellFormedText) {
    ADResultParam p("level_win_mfzs#true#12.50#sid-7#agent#video");
    EXPECT_TRUE(p.wellFormed());
    EXPECT_EQ(p.GetPositionName(), "level_win_mfzs");
    EXPECT_TRUE(p.GetResult());
    EXPECT_EQ(p.GetValue("ecpm"), "12.50");
    EXPECT_EQ(p.GetValue("sid"), "sid-7");
    EXPECT_EQ(p.GetValue("agentName"), "agent");
    EXPECT_EQ(p.GetValue("openType"), "video");
    EXPECT_EQ(p.GetValue("positionName"), "level_win_mfzs");
    EXPECT_EQ(p.GetValue("price"), "") << "a key that is not a field";
    // Compose writes the fields in the order the parser reads them.
    EXPECT_EQ(ADResultParam(ADResultParam::Compose("a", false, "1", "s", "g", "plaque")).text(),
              "a#false#1#s#g#plaque");
}

TEST(ADResultParam, OnlyAClearTrueInAWellFormedTextIsASuccess) {
    struct Case {
        const char* text;
        bool result;
        const char* position;
    };
    // Case, and spaces around the word, do not matter, so " TRUE " counts. A closing '#' adds an
    // empty seventh field and spoils the text. In "lvl#win#true#1#s#a" a position containing '#'
    // still gives six fields, but the second is "win", so nothing is granted.
    const Case cases[] = {
        {"v#true#1#s#a#video", true, "v"},
        {"v#True#1#s#a#video", true, "v"},
        {"v# TRUE #1#s#a#video", true, "v"},
        {"v#true#1#s#a#video\r\n", true, "v"},
        {"v#false#1#s#a#video", false, "v"},
        {"v##1#s#a#video", false, "v"},
        {"v#1#1#s#a#video", false, "v"},
        {"v#yes#1#s#a#video", false, "v"},
        {"v#truthy#1#s#a#video", false, "v"},
        // Malformed: the fields that are there are read, but nothing is granted.
        {"v#true", false, "v"},
        {"v#true#1#s#a", false, "v"},
        {"v#true#1#s#a#video#extra", false, "v"},
        {"v#true#1#s#a#video#", false, "v"},
        {"lvl#win#true#1#s#a", false, "lvl"},
        {"", false, ""},
        {"#", false, ""},
        {"#####", false, ""},
        {"no separators at all", false, "no separators at all"},
    };
    for (const Case& c : cases) {
        ADResultParam p(c.text);
        EXPECT_EQ(p.GetResult(), c.result) << "'" << c.text << "'";
        EXPECT_EQ(p.GetPositionName(), c.position) << "'" << c.text << "'";
    }
    EXPECT_EQ(ADResultParam("v#true").GetValue("ecpm"), "") << "a missing field reads empty";
}
