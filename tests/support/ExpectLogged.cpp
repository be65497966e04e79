#include "support/ExpectLogged.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/Log.h"

namespace testing_support {

namespace {
int& Expected() {
    static int kinds = 0;
    return kinds;
}
}  // namespace

ExpectLogged::ExpectLogged(Kinds kinds) : previous_(Expected()) { Expected() |= kinds; }
ExpectLogged::~ExpectLogged() { Expected() = previous_; }

void FailOnUnexpectedLogs() {
    // Errors count only when asked (MEGASTOMP_TEST_STRICT=errors): the game logs some designed,
    // channel-facing lines at error level (the boot's load time, for one).
    const char* mode = std::getenv("MEGASTOMP_TEST_STRICT");
    const bool errorsToo = mode && std::string(mode) == "errors";
    engine::Debug::Subscribe([errorsToo](const std::string& message, const std::string&, engine::LogType type) {
        if (!::testing::UnitTest::GetInstance()->current_test_info()) return;
        if (type == engine::LogType::Exception && !(Expected() & ExpectLogged::kExceptions))
            ADD_FAILURE() << "an exception was logged that the test did not expect: " << message;
        else if (errorsToo && type == engine::LogType::Error && !(Expected() & ExpectLogged::kErrors))
            ADD_FAILURE() << "an error was logged that the test did not expect: " << message;
    });
}

}  // namespace testing_support
