// Log lines leave through SDL's log facility (a phone's system log) and reach the console as
// before, without the rich-text tags they carry.
#include <SDL_log.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/LogOutput.h"
#include "platform/core/RichTextTags.h"
#include "support/ExpectLogged.h"

using namespace engine;

namespace {

TEST(RichTextTags, KnownTagsGoAndEverythingElseStays) {
    struct Case {
        const char* logged;
        const char* shown;
    };
    const Case cases[] = {
        {"<color=#00C1FF><b>进入关卡: L_</b></color>5", "进入关卡: L_5"},
        {"<color=#21FF16><b>广告曝光:: </b></color>level_fail_mfzs  False", "广告曝光:: level_fail_mfzs  False"},
        {"<color=#00C1FF><b>level:</b></color>3\n <color=#00C1FF><b>result:</b></color>0", "level:3\n result:0"},
        {"<color=red>x</color> <color=\"#FF000080\">y</color> <i>z</i> <size=40>big</size>", "x y z big"},
        {"<color=#00FF0080>a<color=#0000FF>b</color>c</color>d", "abcd"},
        // Not tags the text renderer knows: left as they are.
        {"<colour=red> <color=> <color=#12 34> <size=big> <br>",
         "<colour=red> <color=> <color=#12 34> <size=big> <br>"},
        {"a < b and b > c, List<int>, 1<2>0", "a < b and b > c, List<int>, 1<2>0"},
        {"unclosed <color=#FFFFFF", "unclosed <color=#FFFFFF"},
        {"<<b>>", "<>"},
        {"", ""},
        {"plain text", "plain text"},
    };
    // The logged text is the failure message, since it identifies the row. In the row with doubled
    // brackets only the three inner characters form a tag, and the outer pair stays.
    for (const Case& c : cases) EXPECT_EQ(StripRichTextTags(c.logged), c.shown) << c.logged;
}

// The message is stored as a string of its own because SDL's pointer is only good during the call.
struct Received {
    int category;
    SDL_LogPriority priority;
    std::string message;
};

// Stands in for the system log: what SDL hands to its output function.
class SystemLog : public testing::Test {
protected:
    // The order matters: the engine's output is installed, then the function in place is saved,
    // and only then is it replaced. Saving after the replacement would make TearDown put the
    // test's own function back.
    void SetUp() override {
        log_output::Install();
        SDL_LogGetOutputFunction(&console_, &consoleData_);
        SDL_LogSetOutputFunction(
            [](void* self, int category, SDL_LogPriority priority, const char* message) {
                static_cast<SystemLog*>(self)->received.push_back({category, priority, message});
            },
            this);
        Debug::SetEcho(true, true);
    }
    // SDL must let go of the fixture here, as its output function holds a pointer to it. Echo goes
    // back to what the environment asks for; the variable counts as set even when it is empty.
    void TearDown() override {
        SDL_LogSetOutputFunction(console_, consoleData_);
        const bool echo = std::getenv("MEGASTOMP_TEST_LOGS") != nullptr;
        Debug::SetEcho(echo, echo);
    }
    std::vector<Received> received;
    SDL_LogOutputFunction console_ = nullptr;
    void* consoleData_ = nullptr;
};

TEST_F(SystemLog, EveryLevelArrivesAtItsPriorityWithoutTags) {
    using testing_support::ExpectLogged;
    // Both lines would otherwise fail the test. The pattern is matched against the text as logged,
    // so it contains the tags that the system log no longer shows.
    ExpectLogged expected(ExpectLogged::kErrorsAndExceptions,
                          ExpectLogged::Pattern("^(broken <color=red>badly</color>|thrown)$"));
    // Earlier tests may have left lines in the history, which is searched at the end.
    Debug::ClearHistory();
    Debug::Log("<color=#00C1FF><b>完成关卡: L_</b></color>4");
    Debug::LogWarning("<b>careful</b>");
    Debug::LogError("broken <color=red>badly</color>");
    Debug::LogException("thrown");
    // Fatal, because the loop below reads four entries by index.
    ASSERT_EQ(received.size(), 4u);
    const Received wanted[] = {{SDL_LOG_CATEGORY_APPLICATION, SDL_LOG_PRIORITY_INFO, "完成关卡: L_4"},
                               {SDL_LOG_CATEGORY_APPLICATION, SDL_LOG_PRIORITY_WARN, "[warning] careful"},
                               {SDL_LOG_CATEGORY_APPLICATION, SDL_LOG_PRIORITY_ERROR, "[error] broken badly"},
                               {SDL_LOG_CATEGORY_APPLICATION, SDL_LOG_PRIORITY_ERROR, "[exception] thrown"}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(received[i].category, wanted[i].category) << i;
        EXPECT_EQ(received[i].priority, wanted[i].priority) << i;
        EXPECT_EQ(received[i].message, wanted[i].message) << i;
    }
    // The history and the subscribers keep the text as logged.
    EXPECT_TRUE(Debug::HistoryContains("<color=#00C1FF><b>完成关卡: L_</b></color>4", LogType::Log));
    EXPECT_EQ(expected.count(), 2);
}

TEST_F(SystemLog, SilencedLinesStayOffTheSystemLogAndLongOnesArriveWhole) {
    // The first switch governs ordinary lines; the second lets warnings through, as the next lines
    // show.
    Debug::SetEcho(false, true);
    Debug::Log("chatter");
    EXPECT_TRUE(received.empty()) << "quiet runs keep ordinary lines out of every log output";
    // Well past the 4096 of SDL_MAX_LOG_MESSAGE, so a cut at that length would show in the
    // comparison.
    const std::string longLine(20000, 'x');
    Debug::LogWarning(longLine);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].message, "[warning] " + longLine);
}

TEST(ConsoleLog, OrdinaryLinesGoToStdoutAndTheRestToStderrWithTheirType) {
    Debug::SetEcho(true, true);
    // Both streams are captured before the first line is logged, and this test uses no SystemLog
    // fixture, so the lines take the real way to the console.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Debug::Log("<color=#00C1FF><b>进入关卡: L_</b></color>2");
    Debug::LogWarning("<b>low</b> gems");
    // SDL's own categories keep SDL's writer.
    SDL_LogCritical(SDL_LOG_CATEGORY_VIDEO, "no display");
    // Taking the captured text also gives the streams back, so failures reported below are visible
    // again.
    const std::string out = testing::internal::GetCapturedStdout(), err = testing::internal::GetCapturedStderr();
    const bool echo = std::getenv("MEGASTOMP_TEST_LOGS") != nullptr;
    Debug::SetEcho(echo, echo);
    // Standard output is compared whole, which also proves that neither the warning nor SDL's line
    // went there. Standard error is only searched, since other text may surround the two lines.
    EXPECT_EQ(out, "进入关卡: L_2\n");
    EXPECT_NE(err.find("[warning] low gems\n"), std::string::npos) << err;
    EXPECT_NE(err.find("CRITICAL: no display"), std::string::npos) << err;
}

}  // namespace
