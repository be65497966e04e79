/*
 * Keeps the living expectations in one shared list, which constructors add to and destructors
 * remove from. A log subscriber offers each error or exception logged during a test to that list,
 * and the test fails if none takes it.
 */
#include "support/ExpectLogged.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/Log.h"

namespace testing_support {

namespace {
// The expectations alive now, newest last.
std::vector<ExpectLogged*>& Active() {
    static std::vector<ExpectLogged*> active;
    return active;
}
}  // namespace

ExpectLogged::ExpectLogged(Kinds kinds, std::string fragment) : kinds_(kinds), fragment_(std::move(fragment)) {
    Active().push_back(this);
}

ExpectLogged::ExpectLogged(Kinds kinds, Pattern pattern)
    : kinds_(kinds), fragment_(pattern.regex), isPattern_(true), pattern_(pattern.regex) {
    Active().push_back(this);
}

ExpectLogged::~ExpectLogged() {
    auto& active = Active();
    // Removed by address rather than popped from the end, so expectations may die in any order
    // without leaving a dangling pointer.
    active.erase(std::remove(active.begin(), active.end(), this), active.end());
}

bool ExpectLogged::Take(int kind, const std::string& message) {
    // Kinds are bits: kErrorsAndExceptions (3) & kExceptions (2) is nonzero and passes, while
    // kErrors (1) & 2 is 0 and refuses.
    if (!(kinds_ & kind)) return false;
    // Both forms match anywhere in the message; a pattern must carry its own ^ and $ to fit the
    // whole line.
    const bool fits = isPattern_ ? std::regex_search(message, pattern_) : message.find(fragment_) != std::string::npos;
    if (fits) ++count_;
    return fits;
}

void FailOnUnexpectedLogs() {
    engine::Debug::Subscribe([](const std::string& message, const std::string&, engine::LogType type) {
        if (!::testing::UnitTest::GetInstance()->current_test_info()) return;
        const int kind = type == engine::LogType::Exception ? ExpectLogged::kExceptions
                         : type == engine::LogType::Error   ? ExpectLogged::kErrors
                                                            : 0;
        if (kind == 0) return;
        // The newest expectation first, so a test's own is counted before its fixture's.
        auto& active = Active();
        // The first taker ends the search, so a line adds to one count only.
        for (auto it = active.rbegin(); it != active.rend(); ++it)
            if ((*it)->Take(kind, message)) return;
        ADD_FAILURE() << (kind == ExpectLogged::kExceptions ? "an exception" : "an error")
                      << " was logged that the test did not expect: " << message;
    });
}

}  // namespace testing_support
